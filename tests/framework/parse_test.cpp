// Decimal text to int for the data exchange: whole numbers that fit, and
// nothing else, never a wrapped value.
#include "framework/internal/ddx_parse.h"

#include <gtest/gtest.h>

#include <string>

// Runs fw::ParseInt over a table of texts and checks both its verdict and what it leaves in the
// caller's int.
TEST(ParseInt, AcceptsWholeNumbersThatFitAndRefusesTheRest) {
    struct Case {
        std::string text;
        bool ok;
        int value;
    };
    // The lowest int is written -2147483647 - 1 because 2147483648, before its minus applies, does
    // not fit an int.
    const std::vector<Case> cases = {
        {"8", true, 8},
        {"  16 ", true, 16},
        {"-3", true, -3},
        {"+7", true, 7},
        {"0003", true, 3},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"4294967304", false, 0}, // 2^32 + 8: would wrap to 8
        {std::string(5000, '9'), false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {"abc", false, 0},
        {"12abc", false, 0},
        {"1 2", false, 0},
        {"3.5", false, 0},
    };
    for (const Case& c : cases) {
        // No case expects 12345, so finding it afterwards shows that a refused text left the int
        // alone.
        int value = 12345;
        EXPECT_EQ(fw::ParseInt(c.text.c_str(), &value), c.ok) << '"' << c.text.substr(0, 20) << '"';
        EXPECT_EQ(value, c.ok ? c.value : 12345) << '"' << c.text.substr(0, 20) << '"';
    }
    int value = 1;
    // A null text is refused like an empty one.
    EXPECT_FALSE(fw::ParseInt(nullptr, &value));
}
