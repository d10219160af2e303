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
// free, ready for the walk; when the last empty row has few free squares, the
// walk watches it from above and gives up early on a placement that leaves it
// none.
struct Plan {
    int nRows = 0;                           // empty rows
    std::array<int, kMaxBoardSize> row{};    // the empty rows, from the top
    std::array<Mask, kMaxBoardSize> free{};  // per empty row: columns no queen attacks
    std::array<int, kMaxBoardSize> gap{};    // distance to the next empty row
    std::array<int, kMaxBoardSize> toLast{}; // distance to the last empty row
    std::array<Mask, kMaxBoardSize> owed{};  // columns that must be taken above empty row i
    bool bWatchLast = false;
    bool bUnitGaps = true; // the empty rows follow one another

    explicit Plan(const Queens& queens);
    // Keeps in each empty row r only the columns of allowed[r].
    void Restrict(const std::array<Mask, kMaxBoardSize>& allowed);

private:
    void Settle();
};

// A subtree this many rows high is walked without looking at the stop flag:
// small enough to end in well under a millisecond.
inline constexpr int kUncheckedRows = 6;

using Columns = std::array<int, kMaxBoardSize>;

// The columns taken above each level of the walk: taken[k] before empty row
// k was placed, so that the queen of row k stands where taken[k + 1] adds one.
struct Trail {
    const Mask* taken;
    int Column(int level) const { return std::countr_zero(taken[level + 1] ^ taken[level]); }
};

namespace detail {

// The walk with its options fixed at compile time: consecutive empty rows
// shift the diagonals by a constant (a shift by a variable count costs
// several steps on common processors), and the watch on the last row.
// Recursive: the masks of a level live in registers, not in a stack array.
template <bool kUnitGaps, bool kWatchLast, class LastRow> class Walker {
public:
    Walker(const Plan& plan, const std::atomic<bool>& stop, LastRow& lastRow)
        : m_free(plan.free), m_gap(plan.gap), m_toLast(plan.toLast), m_stop(stop),
          m_lastRow(lastRow), m_last(plan.nRows - 1),
          m_firstUnchecked(plan.nRows - 1 - kUncheckedRows), m_lastFree(plan.free[m_last]) {}

    enum class Result { Going, Ended, Stopped };

    Result Level(int i, Mask cols, Mask left, Mask right) {
        m_taken[i] = cols;
        Mask avail = m_free[i] & ~(cols | left | right);
        const int g = kUnitGaps ? 1 : m_gap[i];
        if (i + 1 == m_last) {
            for (; avail != 0; avail &= avail - 1) {
                const Mask bit = avail & (0u - avail);
                const Mask free =
                    m_lastFree & ~(cols | bit | (left | bit) << g | (right | bit) >> g);
                if (free == 0)
                    continue;
                m_taken[i + 1] = cols | bit;
                if (!m_lastRow(free, Trail{m_taken.data()}))
                    return Result::Ended;
            }
            return Result::Going;
        }
        if (i < m_firstUnchecked && m_stop.load(std::memory_order_relaxed))
            return Result::Stopped;
        for (; avail != 0; avail &= avail - 1) {
            const Mask bit = avail & (0u - avail);
            const Mask nextCols = cols | bit;
            const Mask nextLeft = (left | bit) << g;
            const Mask nextRight = (right | bit) >> g;
            if constexpr (kWatchLast) {
                const int d = m_toLast[i + 1];
                if ((m_lastFree & ~(nextCols | nextLeft << d | nextRight >> d)) == 0)
                    continue;
            }
            if (const Result r = Level(i + 1, nextCols, nextLeft, nextRight); r != Result::Going)
                return r;
        }
        return Result::Going;
    }

private:
    // Copies: the compiler then knows that nothing else writes them.
    const std::array<Mask, kMaxBoardSize> m_free;
    const std::array<int, kMaxBoardSize> m_gap;
    const std::array<int, kMaxBoardSize> m_toLast;
    const std::atomic<bool>& m_stop;
    LastRow& m_lastRow;
    const int m_last;
    const int m_firstUnchecked;
    const Mask m_lastFree;
    std::array<Mask, kMaxBoardSize + 1> m_taken{};
};

template <bool kUnitGaps, bool kWatchLast, class LastRow>
bool Descend(const Plan& plan, const std::atomic<bool>& stop, LastRow& lastRow) {
    Walker<kUnitGaps, kWatchLast, LastRow> walker(plan, stop, lastRow);
    using Result = typename Walker<kUnitGaps, kWatchLast, LastRow>::Result;
    return walker.Level(0, 0, 0, 0) != Result::Stopped;
}

} // namespace detail

// The walk itself, in the order of the rows (topmost empty row first,
// columns from the left). The last empty row gets no level of its own: for
// every placement of the rows above it that leaves it a free square,
// lastRow(free, trail) receives the last row's free columns and the trail of
// the rows above; it returns false to end the walk. The result is false when
// stop ended the walk first. A plan without empty rows never calls it.
template <class LastRow>
bool Descend(const Plan& plan, const std::atomic<bool>& stop, LastRow&& lastRow) {
    const int last = plan.nRows - 1;
    if (last <= 0) {
        const Mask none = 0;
        if (last == 0 && plan.free[0] != 0)
            lastRow(plan.free[0], Trail{&none});
        return true;
    }
    if (plan.bUnitGaps)
        return plan.bWatchLast ? detail::Descend<true, true>(plan, stop, lastRow)
                               : detail::Descend<true, false>(plan, stop, lastRow);
    return plan.bWatchLast ? detail::Descend<false, true>(plan, stop, lastRow)
                           : detail::Descend<false, false>(plan, stop, lastRow);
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
    return Descend(plan, stop, [&](Mask free, const Trail& trail) {
        Columns columns{};
        for (int i = 0; i < last; ++i)
            columns[i] = trail.Column(i);
        for (; free != 0; free &= free - 1) {
            columns[last] = std::countr_zero(free);
            if (!visit(columns))
                return false;
        }
        return true;
    });
}

} // namespace solve
