// The completion search: judging the start, counting its pieces on threads
// of its own, and walking in order for the store.
#include "board/solve/engine.h"

#include "board/solve/lanes.h"
#include "board/solve/pieces.h"
#include "board/solve/search.h"
#include "board/solve/symmetry.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <thread>
#include <vector>

#include <pthread.h>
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
// kInlineEmptyRows empty rows (well under a millisecond) stays on one
// thread: a helper costs tens of microseconds to start and as much to join,
// and on a busy machine it may wait far longer for a CPU while the search
// waits to join it. Beyond, four threads, doubling with every further empty
// row, a little slower than the work grows; the store's walk, which would
// follow the count on one thread, goes beside it.
constexpr int kInlineEmptyRows = 12;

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
        // A search that stays on one thread asks the system nothing.
        const int beyond = std::clamp(nEmptyRows - kInlineEmptyRows, 0, 7);
        nThreads = beyond == 0 ? 1 : std::min(UsableCpus(), 2 << beyond);
    }
    return static_cast<int>(std::min(static_cast<std::size_t>(nThreads), nPieces));
}

// One thread's part: pieces taken one at a time until none is left, several
// at once in lockstep where the processor can.
void CountSome(Count& count) {
    WeightCache weights(count.all);
    if (const std::optional<LaneForm> form = WidestLanes()) {
        CountInLockstep(count, weights, *form);
        return;
    }
    Tally tally(count);
    const std::vector<Piece>& pieces = count.all.pieces;
    for (std::size_t k = count.next.fetch_add(1); k < pieces.size(); k = count.next.fetch_add(1)) {
        const std::optional<std::int64_t> completions =
            CountPiece(count.all, pieces[k], weights, count.stop);
        if (!completions || count.stop.load(std::memory_order_relaxed)) {
            count.stopped.store(true);
            break;
        }
        tally.Add(*completions);
    }
}

// Walks the completions of the position (start, with its queens) in the
// order of the rows and hands put(index, entry) each whose index, nFound
// plus its rank, lies in [0, end). False when stopped first.
template <class Put>
bool WalkStore(const CBoard& start, const Queens& queens, int nFound, std::int64_t end,
               const std::atomic<bool>& stop, Put&& put) {
    std::int64_t index = nFound;
    if (index >= end)
        return true;
    const Plan plan(queens);
    return WalkCompletions(plan, stop, [&](const Columns& columns) {
        if (index >= 0) {
            CBoard entry = start;
            for (int i = 0; i < plan.nRows; ++i)
                entry.m_cells[columns[i]][plan.row[i]] = kQueen;
            put(static_cast<int>(index), entry);
        }
        return ++index < end;
    });
}

// The store's ordered walk, run beside the count when the count has helpers:
// it takes no longer than the walk after the count would, since it ends at
// the same entry, but it no longer waits for the count. Its entries wait
// here until the count is done, so that a stop leaves the store untouched.
// The first thread of the count to get to work walks it: usually the first
// helper, but on a busy machine a helper may wait long for a CPU.
struct StoreFill {
    const CBoard& start;
    const Queens& queens;
    int nCapacity;
    int nFound;
    std::vector<CBoard> entries; // from index max(nFound, 0) on
    std::atomic<bool> bTaken{false};
    bool bFinished = false; // written by the thread that took it, read after the join

    // The entries' room is taken here, on the caller's thread: a helper's
    // first allocation would set up a heap of its own for the thread.
    StoreFill(const CBoard& s, const Queens& q, int capacity, int found)
        : start(s), queens(q), nCapacity(capacity), nFound(found) {
        entries.reserve(static_cast<std::size_t>(capacity - std::max(found, 0)));
    }

    void Take(const std::atomic<bool>& stop) {
        if (bTaken.exchange(true))
            return;
        bFinished = WalkStore(start, queens, nFound, nCapacity, stop,
                              [this](int, const CBoard& entry) { entries.push_back(entry); });
    }
};

// A helper's stack: far more than its work takes (tens of kilobytes, more
// under the sanitizers), and small enough that the C library keeps the
// stacks of a search's helpers for the next search instead of mapping
// fresh ones at every thread start (a fifth of an empty 14x14's time on
// thirteen threads).
constexpr std::size_t kHelperStack = std::size_t{2} << 20;

template <class Work> void* RunWork(void* work) {
    (*static_cast<const Work*>(work))();
    return nullptr;
}

// The weighted sum of the pieces' counts, or nothing when stopped. The
// caller's thread works too, after it has started the helpers: a helper
// made by another helper often waits for a CPU until its maker blocks, so
// the caller makes them all. Every thread started here is joined before the
// count returns; threads that cannot be started leave their share to the
// others. With a fill, the first thread to get to work walks it before it
// joins the count: usually the first helper, while the caller starts the
// rest.
std::optional<std::int64_t> CountPieces(const Pieces& all, int nThreads, Control& control,
                                        StoreFill* fill) {
    Count count{all, control.stop, control.nPiecesDone};
    auto work = [&count, fill] {
        if (fill != nullptr)
            fill->Take(count.stop);
        CountSome(count);
    };
    std::vector<pthread_t> helpers;
    try {
        helpers.reserve(static_cast<std::size_t>(std::max(nThreads - 1, 0)));
    } catch (const std::exception&) {
        nThreads = 1; // no room to note the helpers: the same result, later
    }
    pthread_attr_t attr;
    const bool bSmallStacks =
        pthread_attr_init(&attr) == 0 && pthread_attr_setstacksize(&attr, kHelperStack) == 0;
    for (int t = 1; t < nThreads; ++t) {
        pthread_t helper;
        // Fewer threads than asked for: the same result, later.
        if (pthread_create(&helper, bSmallStacks ? &attr : nullptr, RunWork<decltype(work)>,
                           &work) != 0)
            break;
        helpers.push_back(helper);
    }
    if (bSmallStacks)
        pthread_attr_destroy(&attr);
    work();
    for (const pthread_t helper : helpers)
        pthread_join(helper, nullptr);
    if (count.stopped.load() || (fill != nullptr && !fill->bFinished))
        return std::nullopt;
    return count.total.load();
}

} // namespace

bool FillStore(const CBoard& start, const Queens& queens, CBoard* pStore, int nCapacity, int nFound,
               std::int64_t nCompletions, const std::atomic<bool>& stop) {
    // Past the store's end, or past the last completion.
    const std::int64_t end = std::min<std::int64_t>(nCapacity, nFound + nCompletions);
    return WalkStore(start, queens, nFound, end, stop,
                     [pStore](int index, const CBoard& entry) { pStore[index] = entry; });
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
    const int threads = ThreadsFor(nThreads, nEmptyRows, pieces.pieces.size());
    // With helpers, the store's walk need not wait for the count.
    std::optional<StoreFill> fill;
    if (threads > 1 && nFound < nCapacity)
        fill.emplace(start, queens, nCapacity, nFound);
    const std::optional<std::int64_t> count =
        CountPieces(pieces, threads, control, fill ? &*fill : nullptr);
    if (!count)
        return {false, 0, 0};
    if (fill)
        std::copy(fill->entries.begin(), fill->entries.end(), pStore + std::max(nFound, 0));
    else if (!FillStore(start, queens, pStore, nCapacity, nFound, *count, control.stop))
        return {false, 0, 0};
    control.nPiecesDone.fetch_add(1, std::memory_order_relaxed);
    return {true, 0, *count};
}

} // namespace solve
