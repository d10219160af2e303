// The queens of a position and the counting walk over its empty rows.
#include "board/solve_search.h"

#include <cstdlib>

namespace solve {

Queens::Queens(int nSize) : n(nSize) {
    colOfRow.fill(-1);
}

bool Queens::Add(int col, int row) {
    if (Has(col, row))
        return true;
    for (int r = 0; r < n; ++r) {
        const int c = colOfRow[r];
        if (c >= 0 && CanCapture(c, r, col, row))
            return false;
    }
    colOfRow[row] = col;
    return true;
}

int Queens::EmptyRows() const {
    int empty = 0;
    for (int r = 0; r < n; ++r)
        empty += colOfRow[r] < 0 ? 1 : 0;
    return empty;
}

Plan::Plan(const Queens& queens) {
    // The shift needs n below 32, the width of Mask.
    const Mask all = (Mask{1} << queens.n) - 1;
    for (int y = 0; y < queens.n; ++y) {
        if (queens.colOfRow[y] >= 0)
            continue;
        Mask attacked = 0;
        for (int r = 0; r < queens.n; ++r) {
            const int c = queens.colOfRow[r];
            if (c < 0)
                continue;
            // A queen d rows away, above or below, takes its own column and the two d columns to
            // its sides: from column 2 at distance 2, columns 0, 2 and 4.
            const int d = std::abs(y - r);
            attacked |= Mask{1} << c;
            if (c + d < queens.n)
                attacked |= Mask{1} << (c + d);
            if (c - d >= 0)
                attacked |= Mask{1} << (c - d);
        }
        // A gap is known only once the next empty row turns up, so the last row's gap stays 0.
        if (nRows > 0)
            gap[nRows - 1] = y - row[nRows - 1];
        row[nRows] = y;
        free[nRows] = all & ~attacked;
        ++nRows;
    }
}

std::optional<std::int64_t> CountCompletions(const Plan& plan, const std::atomic<bool>& stop) {
    const int last = plan.nRows - 1;
    // With no row to fill, the position itself is the one completion.
    if (last < 0)
        return 1;
    if (last == 0)
        return std::popcount(plan.free[0]);
    struct Level {
        Mask avail, cols, left, right;
    };
    std::array<Level, kMaxBoardSize> stack{};
    std::int64_t count = 0;
    int i = 0;
    Mask cols = 0;
    Mask left = 0;
    Mask right = 0;
    Mask avail = plan.free[0];
    for (;;) {
        if (avail == 0) {
            if (i == 0)
                return count;
            --i;
            avail = stack[i].avail;
            cols = stack[i].cols;
            left = stack[i].left;
            right = stack[i].right;
            continue;
        }
        const Mask bit = avail & (0u - avail);
        avail ^= bit;
        const int g = plan.gap[i];
        const Mask nextCols = cols | bit;
        // Rows between two empty ones already hold queens, so diagonals move g columns in one
        // step: column 3 with a gap of 2 reaches columns 5 and 1. Bits pushed beyond the board's
        // edge do no harm, as free has none there.
        const Mask nextLeft = (left | bit) << g;
        const Mask nextRight = (right | bit) >> g;
        // The last row needs no level of its own: its free squares are its completions.
        if (i + 1 == last) {
            count += std::popcount(plan.free[last] & ~(nextCols | nextLeft | nextRight));
            continue;
        }
        // Tested only with kUncheckedRows or more rows still below, which keeps the atomic load
        // out of the small subtrees; a partial count is dropped.
        if (last - i >= kUncheckedRows && stop.load(std::memory_order_relaxed))
            return std::nullopt;
        // The saved avail already lacks bit, so climbing back goes on with the next column.
        stack[i] = {avail, cols, left, right};
        cols = nextCols;
        left = nextLeft;
        right = nextRight;
        ++i;
        avail = plan.free[i] & ~(cols | left | right);
    }
}

} // namespace solve
