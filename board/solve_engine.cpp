// The completion search: judging the start, counting its pieces on threads
// of its own, and walking in order for the store.
#include "board/solve_engine.h"

#include "board/solve_lanes.h"
#include "board/solve_pieces.h"
#include "board/solve_search.h"
#include "board/solve_symmetry.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <thread>
#include <vector>

#include <sched.h>

namespace solve {

double Control::Progress() const {
    const int total = nPieces.load(std::memory_order_acquire);
    if (total <= 0)
        return 0.0;
    const int done = std::min(nPiecesDone.load(std::memory_order_relaxed), total);
    return 0.99 * done / total;
}

namespace {

// With the thread count left to the engine, a search of up to
// kInlineEmptyRows empty rows (some milliseconds) stays on one thread: a
// helper costs tens of microseconds to start, and on a busy machine it may
// wait far longer for a CPU while the search waits to join it, the pieces it
// took with it. Beyond, the threads grow four-fold with every empty row, a
// little slower than the work grows.
constexpr int kInlineEmptyRows = 13;

// The CPUs that this thread, and so the threads it starts, may run on: a
// process held to a few CPUs gains nothing from more threads than that.
int UsableCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::max(1, CPU_COUNT(&set));
}

int ThreadsFor(int nThreads, int nEmptyRows, std::size_t nPieces) {
    if (nThreads <= 0) {
        const int beyond = std::clamp(nEmptyRows - kInlineEmptyRows, 0, 4);
        nThreads = std::min(UsableCpus(), 1 << (2 * beyond));
    }
    return static_cast<int>(std::min(static_cast<std::size_t>(nThreads), nPieces));
}

// One thread's part: pieces taken one at a time until none is left, several
// at once in lockstep where the processor can.
void CountSome(Count& count) {
    if (CanWalkInLockstep()) {
        CountInLockstep(count);
        return;
    }
    const std::vector<Piece>& pieces = count.all.pieces;
    for (std::size_t k = count.next.fetch_add(1); k < pieces.size(); k = count.next.fetch_add(1)) {
        const std::optional<std::int64_t> completions =
            CountPiece(count.all, pieces[k], count.weights, count.stop);
        if (!completions || count.stop.load(std::memory_order_relaxed)) {
            count.stopped.store(true);
            break;
        }
        count.Add(*completions);
    }
}

// The weighted sum of the pieces' counts, or nothing when stopped. The
// caller's thread works too, and every thread started here is joined before
// the count returns; threads that cannot be started leave their share to
// the others.
std::optional<std::int64_t> CountPieces(const Pieces& all, int nThreads, Control& control) {
    Count count{all, control.stop, control.nPiecesDone};
    std::vector<std::thread> helpers;
    try {
        helpers.reserve(static_cast<std::size_t>(std::max(nThreads - 1, 0)));
        for (int t = 1; t < nThreads; ++t)
            helpers.emplace_back(CountSome, std::ref(count));
    } catch (const std::exception&) {
        // Fewer threads than asked for: the same result, later.
    }
    CountSome(count);
    for (std::thread& helper : helpers)
        helper.join();
    if (count.stopped.load())
        return std::nullopt;
    return count.total.load();
}

} // namespace

bool FillStore(const CBoard& start, const Queens& queens, CBoard* pStore, int nCapacity, int nFound,
               std::int64_t nCompletions, const std::atomic<bool>& stop) {
    // Past the store's end, or past the last completion.
    const std::int64_t end = std::min<std::int64_t>(nCapacity, nFound + nCompletions);
    std::int64_t index = nFound;
    if (index >= end)
        return true;
    const Plan plan(queens);
    return WalkCompletions(plan, stop, [&](const std::array<int, kMaxBoardSize>& columns) {
        if (index >= 0) {
            CBoard& entry = pStore[index];
            entry = start;
            for (int i = 0; i < plan.nRows; ++i)
                entry.m_cells[columns[i]][plan.row[i]] = kQueen;
        }
        return ++index < end;
    });
}

Outcome Search(const CBoard& position, int nDepth, CBoard* pStore, int nCapacity, int nFound,
               int col, int row, int nThreads, Control& control) {
    const int n = position.m_nSize;
    // A size beyond the grid has no cells to search.
    if (nDepth > n || n > kMaxBoardSize)
        return {};
    CBoard start = position;
    if (start.IsInside(col, row))
        start.m_cells[col][row] = kQueen;
    Queens queens(std::max(n, 0));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            if (start.m_cells[c][r] == kQueen && !queens.Add(c, r))
                return {}; // a conflict, two queens in a row among them
    const int nEmptyRows = queens.EmptyRows();
    if (nEmptyRows == 0) {
        if (nFound >= 0 && nFound < nCapacity)
            pStore[nFound] = start;
        return {true, 2, 1};
    }
    // Each level below fills one row and goes one deeper.
    if (nDepth + nEmptyRows > n)
        return {};

    const Pieces pieces = PiecesOf(RaisedHigh(queens));
    control.nPieces.store(static_cast<int>(pieces.pieces.size()) + 1, std::memory_order_release);
    const std::optional<std::int64_t> count =
        CountPieces(pieces, ThreadsFor(nThreads, nEmptyRows, pieces.pieces.size()), control);
    if (!count || !FillStore(start, queens, pStore, nCapacity, nFound, *count, control.stop))
        return {false, 0, 0};
    control.nPiecesDone.fetch_add(1, std::memory_order_relaxed);
    return {true, 0, *count};
}

} // namespace solve
