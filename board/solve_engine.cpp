// The completion search: judging the start, counting by frames on several
// threads, and walking in order for the store.
#include "board/solve_engine.h"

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

// With the thread count left to the engine, a search with this few empty
// rows ends in milliseconds: starting threads would cost more than it saves.
constexpr int kInlineEmptyRows = 8;

// One independent part of the count: the completions with this frame, each
// standing for weight frames of its orbit. Boards too small for four distinct
// border lines are one piece without a frame.
struct Piece {
    Frame frame;
    int weight;
    bool bFramed;
};

Queens QueensOf(const Queens& start, const Piece& piece) {
    Queens queens = start;
    if (piece.bFramed)
        for (const Square& s : piece.frame.Squares(start.n))
            queens.Add(s.col, s.row); // the frame was checked against them when listed
    return queens;
}

std::vector<Piece> PiecesOf(const Queens& start) {
    const int n = start.n;
    std::vector<Piece> pieces;
    if (n < 4) {
        pieces.push_back({Frame{}, 1, false});
        return pieces;
    }
    const unsigned symmetries = SymmetriesOf(start);
    for (int top = 0; top < n; ++top) {
        Queens withTop = start;
        if (!withTop.Add(top, 0))
            continue;
        for (int bottom = 0; bottom < n; ++bottom) {
            Queens withBottom = withTop;
            if (!withBottom.Add(bottom, n - 1))
                continue;
            for (int left = 0; left < n; ++left) {
                Queens withLeft = withBottom;
                if (!withLeft.Add(0, left))
                    continue;
                for (int right = 0; right < n; ++right) {
                    Queens withRight = withLeft;
                    if (!withRight.Add(n - 1, right))
                        continue;
                    const Frame frame{top, bottom, left, right};
                    if (const int weight = OrbitWeight(frame, n, symmetries); weight > 0)
                        pieces.push_back({frame, weight, true});
                }
            }
        }
    }
    return pieces;
}

int ThreadsFor(int nThreads, int nEmptyRows, std::size_t nPieces) {
    if (nThreads <= 0)
        nThreads = nEmptyRows <= kInlineEmptyRows
                       ? 1
                       : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const std::size_t useful = std::max<std::size_t>(1, nPieces);
    return static_cast<int>(std::min(static_cast<std::size_t>(nThreads), useful));
}

// The weighted sum of the pieces' counts, or nothing when stopped. The
// caller's thread works too; threads that cannot be started leave their share
// to the others.
std::optional<std::int64_t> CountPieces(const Queens& start, const std::vector<Piece>& pieces,
                                        int nThreads, Control& control) {
    std::atomic<std::size_t> next{0};
    std::atomic<std::int64_t> total{0};
    std::atomic<bool> stopped{false};
    auto work = [&] {
        std::int64_t sum = 0;
        for (std::size_t k = next.fetch_add(1); k < pieces.size(); k = next.fetch_add(1)) {
            const std::optional<std::int64_t> count =
                CountCompletions(Plan(QueensOf(start, pieces[k])), control.stop);
            if (!count) {
                stopped.store(true);
                break;
            }
            sum += *count * pieces[k].weight;
            control.nPiecesDone.fetch_add(1, std::memory_order_relaxed);
            if (control.stop.load(std::memory_order_relaxed)) {
                stopped.store(true);
                break;
            }
        }
        total.fetch_add(sum);
    };
    std::vector<std::thread> helpers;
    try {
        helpers.reserve(static_cast<std::size_t>(nThreads - 1));
        for (int t = 1; t < nThreads; ++t)
            helpers.emplace_back(work);
    } catch (const std::exception&) {
        // Fewer threads than asked for: the same result, later.
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
    if (stopped.load())
        return std::nullopt;
    return total.load();
}

// Writes the completions whose store index (nFound plus their rank) lies
// below nCapacity; false when stopped first.
bool FillStore(const CBoard& start, const Queens& queens, CBoard* pStore, int nCapacity, int nFound,
               std::int64_t nCompletions, const std::atomic<bool>& stop) {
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

} // namespace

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

    const std::vector<Piece> pieces = PiecesOf(queens);
    control.nPieces.store(static_cast<int>(pieces.size()) + 1, std::memory_order_release);
    const std::optional<std::int64_t> count =
        CountPieces(queens, pieces, ThreadsFor(nThreads, nEmptyRows, pieces.size()), control);
    if (!count)
        return {false, 0, 0};
    if (!FillStore(start, queens, pStore, nCapacity, nFound, *count, control.stop))
        return {false, 0, 0};
    control.nPiecesDone.fetch_add(1, std::memory_order_relaxed);
    return {true, 0, *count};
}

} // namespace solve
