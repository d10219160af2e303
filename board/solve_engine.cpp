// The completion search: judging the start, counting by frames on several
// threads, and walking in order for the store.
#include "board/solve_engine.h"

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

// Once the top row is placed, this many empty rows are worth splitting
// further by the queens of the next two.
constexpr int kSplitEmptyRows = 8;

// The completions with a given queen in the top row. Under the start's
// symmetries each stands for the size of its frame's orbit, or for none when
// another frame of the orbit is counted instead; before the search starts,
// the rows and columns that no counted frame can use are taken from it.
// Boards too small for four distinct border lines have one Top, unframed.
struct Top {
    Queens queens;
    int col = -1;
    bool bFramed = false;
    bool bUniform = true; // no symmetry to heed: every completion weighs 1
    // A corner queen in the top left with the diagonal reflection among the
    // symmetries: of each completion and its reflection only the one whose
    // queen in column 1 stands below the queen in row 1 is counted, weighing
    // the whole orbit. Decided as soon as row 1 is placed.
    bool bCornerRule = false;
    int nCornerWeight = 0;
    std::array<Mask, kMaxBoardSize> allowed{}; // per row: the columns it may use

    explicit Top(const Queens& q) : queens(q) { allowed.fill(~Mask{0}); }
};

// One independent part of the count: a Top and the queens of its next two
// empty rows (-1 where the part has none).
struct Piece {
    int top;
    std::array<int, 2> cols;
};

struct Pieces {
    unsigned symmetries = 1;
    std::vector<Top> tops;
    std::vector<Piece> pieces;
};

// The weights of the frames of one Top, worked out when first needed: one
// for each worker, kept while it works on pieces of the same Top.
class WeightCache {
public:
    int Weight(const Top& top, unsigned symmetries, int bottom, int left, int right) {
        if (m_top != top.col) {
            m_top = top.col;
            m_weight.fill(kUnknown);
        }
        const int n = top.queens.n;
        std::uint8_t& w = m_weight[static_cast<std::size_t>((bottom * n + left) * n + right)];
        if (w == kUnknown)
            w = static_cast<std::uint8_t>(
                OrbitWeight(Frame{top.col, bottom, left, right}, n, symmetries));
        return w;
    }

private:
    static constexpr std::uint8_t kUnknown = 0xff;
    int m_top = -1;
    std::array<std::uint8_t, kMaxBoardSize * kMaxBoardSize * kMaxBoardSize> m_weight{};
};

// The top row's queen must be the closest to a corner of the four border
// queens, as every image of the frame shows it, or the frame is not the
// smallest of its orbit: this bounds the other three lines' queens. False
// when the Top itself is out of bounds.
bool Bound(Top& top, unsigned symmetries) {
    const int n = top.queens.n;
    const int m = n - 1;
    top.bFramed = true;
    top.bUniform = symmetries == 1;
    const Mask all = (Mask{1} << n) - 1;
    Mask bottoms = all;
    Mask lefts = all;
    Mask rights = all;
    for (int g = 1; g < kSymmetries; ++g) {
        if ((symmetries & (1u << g)) == 0)
            continue;
        const LineImage image = LineOntoTop(g, n);
        Mask within = 0; // the positions x on that line with the top's queen no further than x
        for (int x = 0; x < n; ++x)
            if (top.col <= (image.bReversed ? m - x : x))
                within |= Mask{1} << x;
        switch (image.line) {
        case Line::Top:
            if ((within & (Mask{1} << top.col)) == 0)
                return false;
            break;
        case Line::Bottom:
            bottoms &= within;
            break;
        case Line::Left:
            lefts &= within;
            break;
        case Line::Right:
            rights &= within;
            break;
        }
    }
    for (int row = 0; row < n; ++row) {
        if ((lefts & (Mask{1} << row)) == 0)
            top.allowed[row] &= ~Mask{1};
        if ((rights & (Mask{1} << row)) == 0)
            top.allowed[row] &= ~(Mask{1} << m);
    }
    top.allowed[m] &= bottoms;
    // The corner rule needs row 1 and column 1 to be the search's own.
    bool ownRowAndColumn = top.queens.colOfRow[1] < 0;
    for (int row = 0; row < n; ++row)
        ownRowAndColumn = ownRowAndColumn && top.queens.colOfRow[row] != 1;
    if (top.col == 0 && (symmetries & (1u << 6)) != 0 && ownRowAndColumn) {
        top.bCornerRule = true;
        top.nCornerWeight = std::popcount(symmetries);
    }
    return true;
}

bool Allows(const Top& top, int col, int row) {
    return (top.allowed[row] & (Mask{1} << col)) != 0;
}

// Splits a Top by the queens of its next two empty rows, each a piece.
void Split(Pieces& all, int topIndex) {
    const Top& top = all.tops[static_cast<std::size_t>(topIndex)];
    if (top.queens.EmptyRows() < kSplitEmptyRows) {
        all.pieces.push_back({topIndex, {-1, -1}});
        return;
    }
    const int row1 = top.queens.EmptyRow(0);
    const int row2 = top.queens.EmptyRow(1);
    for (int c1 = 0; c1 < top.queens.n; ++c1) {
        Queens one = top.queens;
        if (!Allows(top, c1, row1) || !one.Add(c1, row1))
            continue;
        for (int c2 = 0; c2 < top.queens.n; ++c2) {
            Queens two = one;
            if (Allows(top, c2, row2) && two.Add(c2, row2))
                all.pieces.push_back({topIndex, {c1, c2}});
        }
    }
}

Pieces PiecesOf(const Queens& start) {
    const int n = start.n;
    Pieces all;
    if (n < 4) {
        all.tops.emplace_back(start);
        all.pieces.push_back({0, {-1, -1}});
        return all;
    }
    all.symmetries = SymmetriesOf(start);
    for (int col = 0; col < n; ++col) {
        Top top(start);
        top.col = col;
        if (!top.queens.Add(col, 0) || !Bound(top, all.symmetries))
            continue;
        all.tops.push_back(top);
        Split(all, static_cast<int>(all.tops.size()) - 1);
    }
    return all;
}

// The completions of one piece, each counted with its weight.
std::optional<std::int64_t> CountPiece(const Top& top, const Piece& piece, unsigned symmetries,
                                       WeightCache& cache, const std::atomic<bool>& stop) {
    Queens queens = top.queens;
    const int n = queens.n;
    const std::array<int, 2> rows{top.queens.EmptyRow(0), top.queens.EmptyRow(1)};
    for (std::size_t k = 0; k < piece.cols.size(); ++k)
        if (piece.cols[k] >= 0)
            queens.Add(piece.cols[k], rows[k]);
    Plan plan(queens);
    if (!top.bFramed)
        return CountCompletions(plan, stop);
    std::array<Mask, kMaxBoardSize> allowed = top.allowed;
    if (top.bCornerRule && piece.cols[0] >= 0 && rows[0] == 1) {
        if (piece.cols[1] == 1 && rows[1] <= piece.cols[0])
            return 0;
        for (int row = 0; row <= piece.cols[0]; ++row)
            allowed[row] &= ~Mask{2};
        plan.Restrict(allowed);
        const std::optional<std::int64_t> count = CountCompletions(plan, stop);
        if (!count)
            return std::nullopt;
        return *count * top.nCornerWeight;
    }
    plan.Restrict(allowed);
    if (top.bUniform)
        return CountCompletions(plan, stop);
    // The border queens that the start or the piece already holds.
    int fixedBottom = queens.colOfRow[n - 1];
    int fixedLeft = -1;
    int fixedRight = -1;
    for (int r = 0; r < n; ++r) {
        fixedLeft = queens.colOfRow[r] == 0 ? r : fixedLeft;
        fixedRight = queens.colOfRow[r] == n - 1 ? r : fixedRight;
    }
    if (plan.nRows == 0)
        return cache.Weight(top, symmetries, fixedBottom, fixedLeft, fixedRight);
    const int last = plan.nRows - 1;
    const int lastRow = plan.row[last];
    std::int64_t count = 0;
    const bool finished = Descend(plan, stop, [&](Mask free, const Trail& trail) {
        int left = fixedLeft;
        int right = fixedRight;
        for (int i = 0; i < last; ++i) {
            const int col = trail.Column(i);
            left = col == 0 ? plan.row[i] : left;
            right = col == n - 1 ? plan.row[i] : right;
        }
        for (; free != 0; free &= free - 1) {
            const int col = std::countr_zero(free);
            const int bottom = lastRow == n - 1 ? col : fixedBottom;
            count += cache.Weight(top, symmetries, bottom, col == 0 ? lastRow : left,
                                  col == n - 1 ? lastRow : right);
        }
        return true;
    });
    if (!finished)
        return std::nullopt;
    return count;
}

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
};

// One thread's part: pieces taken one at a time until none is left.
void CountSome(void* context) {
    Count& count = *static_cast<Count*>(context);
    const std::vector<Piece>& pieces = count.all.pieces;
    const std::size_t first = count.pWalk != nullptr ? 1 : 0;
    WeightCache cache;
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
            CountPiece(count.all.tops[static_cast<std::size_t>(piece.top)], piece,
                       count.all.symmetries, cache, count.control.stop);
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
