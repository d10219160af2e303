// Decimal text to int, refusing anything that is not a whole number that
// fits: no wrapping, no partial reads.
#include "framework/internal/ddx_parse.h"

#include <climits>

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
} // namespace

bool fw::ParseInt(const char* text, int* pValue) {
    if (!text)
        return false;
    const char* p = text;
    while (IsBlank(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    // Accumulated as a negative number, whose range holds INT_MIN too.
    long long value = 0;
    const char* digits = p;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 - (*p - '0');
        if (value < static_cast<long long>(INT_MIN))
            return false;
    }
    if (p == digits)
        return false;
    while (IsBlank(*p))
        ++p;
    if (*p != '\0')
        return false;
    if (!negative) {
        if (-value > INT_MAX)
            return false;
        value = -value;
    }
    *pValue = static_cast<int>(value);
    return true;
}
