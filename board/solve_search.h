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
// free, ready for the walk. Built once for a position, never changed.
struct Plan {
    int nRows = 0;                          // empty rows
    std::array<int, kMaxBoardSize> row{};   // the empty rows, from the top
    std::array<Mask, kMaxBoardSize> free{}; // per empty row: columns no queen attacks
    std::array<int, kMaxBoardSize> gap{};   // distance to the next empty row

    explicit Plan(const Queens& queens);
};

// A subtree this many rows high is walked without looking at the stop flag:
// small enough to end in well under a millisecond.
inline constexpr int kUncheckedRows = 6;

// The number of ways to fill the plan's empty rows; nothing when stop was
// raised before the walk ended.
std::optional<std::int64_t> CountCompletions(const Plan& plan, const std::atomic<bool>& stop);

// Calls visit(columns) for every completion in the order of the rows (the
// topmost empty row's column first, columns from the left), with columns[i]
// the column of the queen in plan.row[i]. visit returns false to end the
// walk. The result is false when stop ended the walk before visit did.
template <class Visit>
bool WalkCompletions(const Plan& plan, const std::atomic<bool>& stop, Visit&& visit) {
    std::array<int, kMaxBoardSize> columns{};
    const int last = plan.nRows - 1;
    if (last < 0) {
        visit(columns); // a position without empty rows is its own completion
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
        if (i == last) {
            if (!visit(columns))
                return true;
            continue;
        }
        if (last - i >= kUncheckedRows && stop.load(std::memory_order_relaxed))
            return false;
        stack[i] = {avail, cols, left, right};
        const int g = plan.gap[i];
        cols |= bit;
        left = (left | bit) << g;
        right = (right | bit) >> g;
        ++i;
        avail = plan.free[i] & ~(cols | left | right);
    }
}

} // namespace solve
