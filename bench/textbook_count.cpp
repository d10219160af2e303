// The textbook counter, as it is usually written.
#include "textbook_count.h"

#include <cstdint>

namespace {

// Counts recursively, one row per call: the masks block the columns and diagonals of earlier
// queens, and a full column mask is one solution.
std::int64_t Place(std::uint32_t all, std::uint32_t cols, std::uint32_t left, std::uint32_t right) {
    if (cols == all)
        return 1;
    std::int64_t count = 0;
    for (std::uint32_t avail = all & ~(cols | left | right); avail != 0;) {
        const std::uint32_t bit = avail & (0u - avail);
        avail ^= bit;
        count += Place(all, cols | bit, (left | bit) << 1, (right | bit) >> 1);
    }
    return count;
}

} // namespace

std::int64_t TextbookCount(int n, int topCol) {
    const std::uint32_t all = (std::uint32_t{1} << n) - 1;
    if (topCol < 0)
        return Place(all, 0, 0, 0);
    // For n = 4 and topCol = 1 the masks are 2, 4 and 1, leaving only column 3 to the next row.
    const std::uint32_t bit = std::uint32_t{1} << topCol;
    return Place(all, bit, bit << 1, bit >> 1);
}
