// The textbook counter, as it is usually written.
#include "textbook_count.h"

#include <cstdint>

namespace {

// Counts solutions by recursion, one queen per row, so a full column mask means a full board. The
// diagonal masks describe the current row and shift one column per row; bits pushed past the
// board's edge are masked off by all.
std::int64_t Place(std::uint32_t all, std::uint32_t cols, std::uint32_t left, std::uint32_t right) {
    if (cols == all)
        return 1;
    std::int64_t count = 0;
    for (std::uint32_t avail = all & ~(cols | left | right); avail != 0;) {
        // Isolates the lowest set bit: 0b0110 gives 0b0010.
        const std::uint32_t bit = avail & (0u - avail);
        avail ^= bit;
        count += Place(all, cols | bit, (left | bit) << 1, (right | bit) >> 1);
    }
    return count;
}

// The same with the row's queen fixed: row counts down to the fixed one.
std::int64_t PlaceWith(std::uint32_t all, std::uint32_t cols, std::uint32_t left,
                       std::uint32_t right, int row, std::uint32_t fixed) {
    std::uint32_t avail = all & ~(cols | left | right);
    // Earlier rows may attack the fixed square; such branches end here with 0.
    if (row == 0)
        return (avail & fixed) == 0
                   ? 0
                   : Place(all, cols | fixed, (left | fixed) << 1, (right | fixed) >> 1);
    std::int64_t count = 0;
    while (avail != 0) {
        const std::uint32_t bit = avail & (0u - avail);
        avail ^= bit;
        count += PlaceWith(all, cols | bit, (left | bit) << 1, (right | bit) >> 1, row - 1, fixed);
    }
    return count;
}

} // namespace

std::int64_t TextbookCount(int n, int topCol) {
    // n must stay below 32, the width of the shifted type.
    const std::uint32_t all = (std::uint32_t{1} << n) - 1;
    if (topCol < 0)
        return Place(all, 0, 0, 0);
    const std::uint32_t bit = std::uint32_t{1} << topCol;
    // For n 4 and topCol 1 the masks are 2, 4 and 1, leaving only column 3 open next.
    return Place(all, bit, bit << 1, bit >> 1);
}

std::int64_t TextbookCountWithQueen(int n, int col, int row) {
    return PlaceWith((std::uint32_t{1} << n) - 1, 0, 0, 0, row, std::uint32_t{1} << col);
}
