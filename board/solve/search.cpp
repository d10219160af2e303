// The queens of a position and the counting walk over its empty rows.
#include "board/solve/search.h"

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

int Queens::EmptyRow(int k) const {
    for (int r = 0; r < n; ++r)
        if (colOfRow[r] < 0 && k-- == 0)
            return r;
    return -1;
}

Plan::Plan(const Queens& queens) : n(queens.n) {
    const Mask all = (Mask{1} << queens.n) - 1;
    const int first = queens.EmptyRow(0);
    if (first < 0)
        return;
    // The diagonals of the queens above each row, as the walk carries them
    // down, and of those below it, carried up: each piece of the count makes
    // a plan of its own, so a pass per direction, not a look at every queen
    // from every row.
    std::array<Mask, kMaxBoardSize> attacked{};
    Mask cols = 0;
    Mask left = 0;
    Mask right = 0;
    for (int y = 0; y < queens.n; ++y) {
        attacked[y] = left | right;
        const Mask bit = queens.colOfRow[y] >= 0 ? Mask{1} << queens.colOfRow[y] : 0;
        cols |= bit;
        left = (left | bit) << 1;
        right = (right | bit) >> 1;
    }
    left = 0;
    right = 0;
    int last = -1; // the last empty row
    for (int y = queens.n - 1; y >= first; --y) {
        attacked[y] |= cols | left | right;
        const Mask bit = queens.colOfRow[y] >= 0 ? Mask{1} << queens.colOfRow[y] : 0;
        left = (left | bit) << 1;
        right = (right | bit) >> 1;
        last = bit == 0 && last < 0 ? y : last;
    }
    for (int y = first; y <= last; ++y) {
        row[nRows] = y;
        if (queens.colOfRow[y] >= 0) {
            free[nRows++] = Mask{1} << queens.colOfRow[y];
            continue;
        }
        free[nRows++] = all & ~attacked[y];
        ++nEmpty;
    }
    Settle();
}

Plan::Plan(const Plan& before, const Queens& queens, std::span<const int> rows) : n(before.n) {
    for (int i = 0; i < before.nRows; ++i) {
        const int y = before.row[i];
        const bool bHasQueen = queens.colOfRow[y] >= 0;
        if (y <= rows.back() || (nRows == 0 && bHasQueen))
            continue;
        Mask open = before.free[i];
        if (!bHasQueen) {
            for (const int r : rows) {
                const Mask bit = Mask{1} << queens.colOfRow[r];
                const int d = y - r;
                open &= ~(bit | bit << d | bit >> d);
            }
            ++nEmpty;
        }
        row[nRows] = y;
        free[nRows++] = open;
    }
    Settle();
}

void Plan::Settle() {
    // Watching costs a few steps at every placement: worth it only where the
    // last row has lost many of its squares to what the walk cannot place
    // (as many columns are open as rows are empty).
    const int lastFree = nRows > 0 ? std::popcount(free[nRows - 1]) : 0;
    bWatchLast = nRows > 1 && 4 * lastFree <= 3 * nEmpty;
}

void Plan::Restrict(const std::array<Mask, kMaxBoardSize>& allowed) {
    for (int i = 0; i < nRows; ++i)
        free[i] &= allowed[row[i]];
    Settle();
}

std::optional<std::int64_t> CountCompletions(const Plan& plan, const std::atomic<bool>& stop) {
    if (plan.nRows == 0)
        return 1;
    std::int64_t count = 0;
    if (!Descend(plan, stop, [&count](Mask free, const Trail&) {
            count += std::popcount(free);
            return true;
        }))
        return std::nullopt;
    return count;
}

} // namespace solve
