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
#include <span>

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
    // The k-th empty row from the top (k from 0), -1 when there are fewer.
    int EmptyRow(int k) const;
};

// The rows of a position from its first empty row to its last, ready for the
// walk: each empty row with the columns that the queens leave free, each row
// between them that holds a queen with just that queen's column, which no
// placement can attack (every free square is free of that queen), so that
// the walk passes it with its one move and every level lies one row below
// the one before. When the last row has few free squares, the walk watches
// it from above and gives up early on a placement that leaves it none.
struct Plan {
    int n = 0;                              // the board's size
    int nRows = 0;                          // rows walked
    int nEmpty = 0;                         // of them empty
    std::array<int, kMaxBoardSize> row{};   // the rows walked, from the top
    std::array<Mask, kMaxBoardSize> free{}; // per row: the columns it may take
    bool bWatchLast = false;

    explicit Plan(const Queens& queens);
    // The plan of queens that hold more than before's: in its first empty
    // rows (rows, from the top), on squares that it leaves free, with some
    // empty row below them. Its levels are before's below the last of rows,
    // from the first empty one, their columns narrowed by those queens'
    // lines.
    Plan(const Plan& before, const Queens& queens, std::span<const int> rows);
    // Keeps in each row r only the columns of allowed[r].
    void Restrict(const std::array<Mask, kMaxBoardSize>& allowed);

private:
    void Settle();
};

// A subtree this many rows high is walked without looking at the stop flag:
// small enough to end in well under a millisecond.
inline constexpr int kUncheckedRows = 6;

using Columns = std::array<int, kMaxBoardSize>;

// The columns taken above each level of the walk, kept from the last row up:
// fromLast[k] before the row k rows above the last was placed, so that its
// queen stands where fromLast[k - 1] adds one.
struct Trail {
    const Mask* fromLast;
    int last;
    int Column(int level) const {
        return std::countr_zero(fromLast[last - level - 1] ^ fromLast[last - level]);
    }
};

namespace detail {

// The walk with the level fixed at compile time, counted from the last row:
// the distance to the last row is a constant (a shift by a variable count
// costs several steps on common processors) and so is where a level's masks
// lie. Recursive: the masks of a level live in registers. The walk's stores
// go to places fixed at compile time, so that the compiler sees they leave
// the free columns alone and keeps those in registers too.
template <bool kWatchLast, class LastRow> class Walker {
public:
    enum class Result { Going, Ended, Stopped };

    Walker(const Plan& plan, const std::atomic<bool>& stop, LastRow& lastRow)
        : m_stop(stop), m_lastRow(lastRow), m_last(plan.nRows - 1) {
        for (int k = 0; k <= m_last; ++k)
            m_fromLast[static_cast<std::size_t>(k)] =
                plan.free[static_cast<std::size_t>(m_last - k)];
    }

    // The level kAbove rows above the last one.
    template <int kAbove> Result Level(Mask cols, Mask left, Mask right) {
        m_taken[kAbove] = cols;
        Mask avail = m_fromLast[kAbove] & ~(cols | left | right);
        const Mask lastFree = m_fromLast[0];
        if constexpr (kAbove == 1) {
            // The last two rows: each placement of the first leaves the
            // second its free squares, each a completion.
            for (; avail != 0; avail &= avail - 1) {
                const Mask bit = avail & (0u - avail);
                const Mask free = lastFree & ~(cols | bit | (left | bit) << 1 | (right | bit) >> 1);
                if (free == 0)
                    continue;
                m_taken[0] = cols | bit;
                if (!m_lastRow(free, Trail{m_taken.data(), m_last}))
                    return Result::Ended;
            }
            return Result::Going;
        } else {
            if (kAbove > kUncheckedRows && m_stop.load(std::memory_order_relaxed))
                return Result::Stopped;
            for (; avail != 0; avail &= avail - 1) {
                const Mask bit = avail & (0u - avail);
                const Mask nextCols = cols | bit;
                const Mask nextLeft = (left | bit) << 1;
                const Mask nextRight = (right | bit) >> 1;
                if constexpr (kWatchLast) {
                    constexpr int d = kAbove - 1;
                    if ((lastFree & ~(nextCols | nextLeft << d | nextRight >> d)) == 0)
                        continue;
                }
                if (const Result r = Level<kAbove - 1>(nextCols, nextLeft, nextRight);
                    r != Result::Going)
                    return r;
            }
            return Result::Going;
        }
    }

    // Enters the walk at its first row, kAbove rows above the last.
    template <int kAbove = 1> Result Walk() {
        if constexpr (kAbove < kMaxBoardSize) {
            if (kAbove < m_last)
                return Walk<kAbove + 1>();
        }
        return Level<kAbove>(0, 0, 0);
    }

private:
    const std::atomic<bool>& m_stop;
    LastRow& m_lastRow;
    const int m_last;
    std::array<Mask, kMaxBoardSize> m_fromLast{}; // the rows' free columns, the last row first
    std::array<Mask, kMaxBoardSize> m_taken{}; // the columns taken above each row, the last first
};

} // namespace detail

// The walk itself, in the order of the rows (topmost row first, columns from
// the left). The last row gets no level of its own: for every placement of
// the rows above it that leaves it a free square, lastRow(free, trail)
// receives the last row's free columns and the trail of the rows above; it
// returns false to end the walk. The result is false when stop ended the walk
// first. A plan without rows never calls it.
template <class LastRow>
bool Descend(const Plan& plan, const std::atomic<bool>& stop, LastRow&& lastRow) {
    if (plan.nRows <= 1) {
        const Mask none = 0;
        if (plan.nRows == 1 && plan.free[0] != 0)
            lastRow(plan.free[0], Trail{&none, 0});
        return true;
    }
    if (plan.bWatchLast) {
        detail::Walker<true, LastRow> walker(plan, stop, lastRow);
        return walker.Walk() != decltype(walker)::Result::Stopped;
    }
    detail::Walker<false, LastRow> walker(plan, stop, lastRow);
    return walker.Walk() != decltype(walker)::Result::Stopped;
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
