// The completion search: judging the start, counting its pieces on several
// threads, and walking in order for the store.
#include "board/solve_engine.h"

#include "board/solve_pieces.h"
#include "board/solve_pool.h"
#include "board/solve_search.h"
#include "board/solve_symmetry.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace solve {

double Control::Progress() const {
    const int total = nPieces.load(std::memory_order_acquire);
    if (total <= 0)
        return 0.0;
    const int done = std::min(nPiecesDone.load(std::memory_order_relaxed), total);
    return 0.99 * done / total;
}

namespace {

// With the thread count left to the engine, the threads grow with the work,
// which grows about five-fold with every empty row: waking a waiting thread
// costs some microseconds, the search of eight empty rows some tens.
constexpr int kInlineEmptyRows = 8;

int ThreadsFor(int nThreads, int nEmptyRows, std::size_t nPieces) {
    if (nThreads <= 0) {
        const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        const int beyond = std::clamp(nEmptyRows - kInlineEmptyRows, 0, 8);
        nThreads = std::min(cores, 1 << beyond);
    }
    const std::size_t useful = nPieces + 1; // the store's walk may be one more
    return static_cast<int>(std::min(static_cast<std::size_t>(nThreads), useful));
}

// The walk that fills the store, when it runs among the count's pieces.
struct StoreWalk {
    const CBoard& start;
    const Queens& queens;
    CBoard* pStore;
    int nCapacity;
    int nFound;
};

// What the threads of one count share. The store's walk, if any, is the
// first piece taken; it learns the number of completions from the count once
// the last piece is done, to end as soon as it has them all.
struct Count {
    const Pieces& all;
    Control& control;
    const StoreWalk* pWalk;
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::atomic<std::int64_t> total{0};
    std::atomic<std::int64_t> known{-1};
    std::atomic<bool> stopped{false};
    WeightCache weights{all};
};

// One thread's part: pieces taken one at a time until none is left.
void CountSome(void* context) {
    Count& count = *static_cast<Count*>(context);
    const std::vector<Piece>& pieces = count.all.pieces;
    const std::size_t first = count.pWalk != nullptr ? 1 : 0;
    for (std::size_t k = count.next.fetch_add(1); k < first + pieces.size();
         k = count.next.fetch_add(1)) {
        if (k < first) {
            const StoreWalk& walk = *count.pWalk;
            if (!FillStore(walk.start, walk.queens, walk.pStore, walk.nCapacity, walk.nFound,
                           count.known, count.control.stop)) {
                count.stopped.store(true);
                break;
            }
            continue;
        }
        const Piece& piece = pieces[k - first];
        const std::optional<std::int64_t> completions =
            CountPiece(count.all, piece, count.weights, count.control.stop);
        if (!completions || count.control.stop.load(std::memory_order_relaxed)) {
            count.stopped.store(true);
            break;
        }
        count.total.fetch_add(*completions);
        count.control.nPiecesDone.fetch_add(1, std::memory_order_relaxed);
        if (count.done.fetch_add(1) + 1 == pieces.size())
            count.known.store(count.total.load());
    }
}

// The pool's threads, or threads of its own when another search holds them.
// The caller's thread works too; threads that cannot be started leave their
// share to the others.
void RunOnThreads(int nThreads, void (*work)(void*), void* context) {
    if (nThreads <= 1) {
        work(context);
        return;
    }
    if (WorkerPool::Shared().TryRun(nThreads, work, context))
        return;
    std::vector<std::thread> helpers;
    try {
        helpers.reserve(static_cast<std::size_t>(nThreads - 1));
        for (int t = 1; t < nThreads; ++t)
            helpers.emplace_back(work, context);
    } catch (const std::exception&) {
        // Fewer threads than asked for: the same result, later.
    }
    work(context);
    for (std::thread& helper : helpers)
        helper.join();
}

// The weighted sum of the pieces' counts, or nothing when stopped; the
// store's walk among them when given.
std::optional<std::int64_t> CountPieces(const Pieces& all, const StoreWalk* pWalk, int nThreads,
                                        Control& control) {
    Count count{all, control, pWalk};
    if (all.pieces.empty())
        count.known.store(0);
    RunOnThreads(nThreads, CountSome, &count);
    if (count.stopped.load())
        return std::nullopt;
    return count.total.load();
}

} // namespace

bool FillStore(const CBoard& start, const Queens& queens, CBoard* pStore, int nCapacity, int nFound,
               const std::atomic<std::int64_t>& completions, const std::atomic<bool>& stop) {
    // Past the store's end, or past the last completion once the count knows it.
    const auto end = [&] {
        const std::int64_t known = completions.load(std::memory_order_relaxed);
        return known < 0 ? std::int64_t{nCapacity}
                         : std::min<std::int64_t>(nCapacity, nFound + known);
    };
    std::int64_t index = nFound;
    if (index >= end())
        return true;
    const Plan plan(queens);
    return WalkCompletions(plan, stop, [&](const std::array<int, kMaxBoardSize>& columns) {
        if (index >= 0) {
            CBoard& entry = pStore[index];
            entry = start;
            for (int i = 0; i < plan.nRows; ++i)
                entry.m_cells[columns[i]][plan.row[i]] = kQueen;
        }
        return ++index < end();
    });
}

Outcome Search(const CBoard& position, int nDepth, CBoard* pStore, int nCapacity, int nFound,
               int col, int row, int nThreads, Control& control, StoreTiming timing) {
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
    const StoreWalk walk{start, queens, pStore, nCapacity, nFound};
    const bool alongside = timing == StoreTiming::WhileCounting;
    const std::optional<std::int64_t> count =
        CountPieces(pieces, alongside ? &walk : nullptr,
                    ThreadsFor(nThreads, nEmptyRows, pieces.pieces.size()), control);
    if (!count)
        return {false, 0, 0};
    if (!alongside && !FillStore(start, queens, pStore, nCapacity, nFound,
                                 std::atomic<std::int64_t>{*count}, control.stop))
        return {false, 0, 0};
    control.nPiecesDone.fetch_add(1, std::memory_order_relaxed);
    return {true, 0, *count};
}

} // namespace solve
