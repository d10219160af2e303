// The reference reading of a dialog's number; see the header.
#include "tests/fuzz/parse_int_reference.h"

#include <limits>

namespace {

// Vertical tab, form feed and a zero byte are not blanks here, so one beside the number makes the
// text refused.
bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

} // namespace

std::optional<std::int32_t> ReferenceParseInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool bNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        bNegative = text[i] == '-';
        ++i;
    }
    const std::size_t firstDigit = i;
    // One past the largest magnitude: enough to know the value is out of range.
    constexpr std::int64_t kTooBig = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 2;
    std::int64_t magnitude = 0;
    while (i < text.size() && IsDigit(text[i])) {
        // Growth stops at 2147483649 or above, so the largest step is 2147483648 * 10 + 9, far
        // inside 64 bits. Later digits are still passed over, so that only foreign characters stop
        // the scan.
        if (magnitude < kTooBig)
            magnitude = magnitude * 10 + (text[i] - '0');
        ++i;
    }
    // A blank text or a lone sign ends here.
    if (i == firstDigit)
        return std::nullopt;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    if (i != text.size())
        return std::nullopt;
    const std::int64_t value = bNegative ? -magnitude : magnitude;
    // The range is tested after the sign is applied: 2147483648 is refused, but -2147483648 is
    // accepted.
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}
