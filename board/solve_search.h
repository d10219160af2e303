// The core of the completion search: a position reduced to its queens, and
// the bitmask walk that fills its empty rows from the top, either counting
// (any order, fastest) or visiting each completion in the order of the rows.
// Internal to board/: the search engine and its benchmarks use it.
#pragma once

#include "board/board.h"

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <optional>

namespace solve {

using Mask = std::uint32_t; // bit c stands for column c

// A set of queens that attack no one another, at most one to a row.
struct Queens {
    int n = 0;
    std::array<int, kMaxBoardSize> colOfRow{}; // -1 for a row without a queen

    explicit Queens(int nSize);
    // Puts a queen on (col, row); false, and nothing changed, when it would
    // attack a queen already there. A square that holds a queen is accepted.
    bool Add(int col, int row);
    bool Has(int col, int row) const { return colOfRow[row] == col; }
    int EmptyRows() const;
};

// The empty rows of a position, each with the columns that its queens leave
// free, ready for the walk, and what lets the walk give up early on a
// placement: the columns that no later row can take any more, and, when the
// last empty row has few free squares, that row, watched from above.
struct Plan {
    int nRows = 0;                           // empty rows
    std::array<int, kMaxBoardSize> row{};    // the empty rows, from the top
    std::array<Mask, kMaxBoardSize> free{};  // per empty row: columns no queen attacks
    std::array<int, kMaxBoardSize> gap{};    // distance to the next empty row
    std::array<int, kMaxBoardSize> toLast{}; // distance to the last empty row
    std::array<Mask, kMaxBoardSize> owed{};  // columns that must be taken above empty row i
    bool bWatchLast = false;

    explicit Plan(const Queens& queens);
    // Keeps in each empty row r only the columns of allowed[r].
    void Restrict(const std::array<Mask, kMaxBoardSize>& allowed);

private:
    Mask m_open = 0; // columns without a queen of the position
    void Settle();
};

// A subtree this many rows high is walked without looking at the stop flag:
// small enough to end in well under a millisecond.
inline constexpr int kUncheckedRows = 6;

using Columns = std::array<int, kMaxBoardSize>;

// The walk itself, in the order of the rows (topmost empty row first,
// columns from the left). The last empty row gets no level of its own: for
// every placement of the rows above it, lastRow(free, columns) receives the
// last row's free columns, with columns[i] the column of the queen in
// plan.row[i] above it; it returns false to end the walk. The result is false
// when stop ended the walk first. A plan without empty rows never calls it.
template <class LastRow>
bool Descend(const Plan& plan, const std::atomic<bool>& stop, LastRow&& lastRow) {
    const int last = plan.nRows - 1;
    Columns columns{};
    if (last <= 0) {
        if (last == 0)
            lastRow(plan.free[0], columns);
        return true;
    }
    struct Level {
        Mask avail, cols, left, right;
    };
    std::array<Level, kMaxBoardSize> stack{};
    int i = 0;
    Mask cols = 0;
    Mask left = 0;
    Mask right = 0;
    Mask avail = plan.free[0];
    for (;;) {
        if (avail == 0) {
            if (i == 0)
                return true;
            --i;
            avail = stack[i].avail;
            cols = stack[i].cols;
            left = stack[i].left;
            right = stack[i].right;
            continue;
        }
        const Mask bit = avail & (0u - avail);
        avail ^= bit;
        columns[i] = std::countr_zero(bit);
        const int g = plan.gap[i];
        const Mask nextCols = cols | bit;
        const Mask nextLeft = (left | bit) << g;
        const Mask nextRight = (right | bit) >> g;
        if (i + 1 == last) {
            if (!lastRow(plan.free[last] & ~(nextCols | nextLeft | nextRight), columns))
                return true;
            continue;
        }
        // Every column needs a queen, the last row needs a free square.
        if ((nextCols & plan.owed[i + 1]) != plan.owed[i + 1])
            continue;
        if (plan.bWatchLast) {
            const int d = plan.toLast[i + 1];
            if ((plan.free[last] & ~(nextCols | nextLeft << d | nextRight >> d)) == 0)
                continue;
        }
        if (last - i >= kUncheckedRows && stop.load(std::memory_order_relaxed))
            return false;
        stack[i] = {avail, cols, left, right};
        cols = nextCols;
        left = nextLeft;
        right = nextRight;
        ++i;
        avail = plan.free[i] & ~(cols | left | right);
    }
}

// The number of ways to fill the plan's empty rows; nothing when stop was
// raised before the walk ended.
std::optional<std::int64_t> CountCompletions(const Plan& plan, const std::atomic<bool>& stop);

// Calls visit(columns) for every completion in the order of the rows, with
// columns[i] the column of the queen in plan.row[i]. visit returns false to
// end the walk. The result is false when stop ended the walk before visit did.
template <class Visit>
bool WalkCompletions(const Plan& plan, const std::atomic<bool>& stop, Visit&& visit) {
    if (plan.nRows == 0) {
        visit(Columns{}); // a position without empty rows is its own completion
        return true;
    }
    const int last = plan.nRows - 1;
    return Descend(plan, stop, [&](Mask free, Columns& columns) {
        for (; free != 0; free &= free - 1) {
            columns[last] = std::countr_zero(free);
            if (!visit(columns))
                return false;
        }
        return true;
    });
}

} // namespace solve
