// The parts of a count and the search of one part.
#include "board/solve/pieces.h"

#include "board/solve/symmetry.h"

#include <algorithm>
#include <span>
#include <utility>

namespace solve {

WeightCache::WeightCache(const Pieces& all)
    : m_all(all), m_n(all.tops.empty() ? 0 : all.tops.front().queens.n),
      m_weight(all.weights.get()) {}

int WeightCache::Weight(int top, int bottom, int left, int right) {
    const int n = m_n;
    const Top& t = m_all.tops[static_cast<std::size_t>(top)];
    std::atomic<std::uint8_t>& known =
        m_weight[static_cast<std::size_t>(((t.col * n + bottom) * n + left) * n + right)];
    const int stored = known.load(std::memory_order_relaxed);
    if (stored != 0)
        return stored - 1;
    const int w = OrbitWeight(Frame{t.col, bottom, left, right}, n, m_all.symmetries);
    known.store(static_cast<std::uint8_t>(w + 1), std::memory_order_relaxed);
    return w;
}

namespace {

// Once the top row is placed, this many empty rows are worth splitting
// further by the queens of the next two, and kSplitThreeEmptyRows by those
// of the next three: a count of many threads, each walking dozens of pieces
// side by side, needs far more pieces than it has threads and lanes, or most
// lanes idle at its end while the last pieces run. A piece costs well under
// a microsecond to prepare.
constexpr int kSplitEmptyRows = 8;
constexpr int kSplitThreeEmptyRows = 12;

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

// Splits a Top by the queens of its next empty rows, each a piece.
void Split(Pieces& all, int topIndex) {
    Top& top = all.tops[static_cast<std::size_t>(topIndex)];
    const int empty = top.queens.EmptyRows();
    Piece piece{topIndex, {-1, -1, -1}};
    if (empty < kSplitEmptyRows) {
        all.pieces.push_back(piece);
        return;
    }
    top.nSplit = empty >= kSplitThreeEmptyRows ? 3 : 2;
    for (int k = 0; k < top.nSplit; ++k)
        top.splitRows[static_cast<std::size_t>(k)] = top.queens.EmptyRow(k);
    // The restricted plan's first level is the first split row.
    top.plan = Plan(top.queens);
    top.plan.Restrict(top.allowed);
    const Plan& plan = top.plan;
    const std::array<int, kMaxSplitRows>& rows = top.splitRows;
    const auto place = [&](const auto& self, std::size_t k) -> void {
        if (k == static_cast<std::size_t>(top.nSplit)) {
            all.pieces.push_back(piece);
            return;
        }
        Mask open = plan.free[rows[k] - rows[0]];
        for (std::size_t j = 0; j < k; ++j) {
            const Mask bit = Mask{1} << piece.cols[j];
            const int d = rows[k] - rows[j];
            open &= ~(bit | bit << d | bit >> d);
        }
        for (; open != 0; open &= open - 1) {
            piece.cols[k] = std::countr_zero(open);
            self(self, k + 1);
        }
    };
    place(place, 0);
}

} // namespace

Pieces PiecesOf(const Queens& start) {
    const int n = start.n;
    Pieces all;
    all.weights =
        std::make_unique<std::atomic<std::uint8_t>[]>(static_cast<std::size_t>(n * n * n * n));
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

namespace {

// A framed piece's completions weigh their frames' orbits unless the start
// has no symmetry: the border queens that the piece already holds.
void Weigh(const Top& top, PieceWalk& walk) {
    if (top.bUniform)
        return;
    const Queens& queens = walk.queens;
    const int n = queens.n;
    walk.nUniform = 0;
    walk.fixedBottom = queens.colOfRow[n - 1];
    for (int r = 0; r < n; ++r) {
        walk.fixedLeft = queens.colOfRow[r] == 0 ? r : walk.fixedLeft;
        walk.fixedRight = queens.colOfRow[r] == n - 1 ? r : walk.fixedRight;
    }
}

} // namespace

std::optional<PieceWalk> PrepareWalk(const Pieces& all, const Piece& piece) {
    const Top& top = all.tops[static_cast<std::size_t>(piece.top)];
    if (piece.cols[0] < 0) {
        PieceWalk walk{top.queens, Plan(top.queens), piece.top};
        if (top.bFramed) {
            walk.plan.Restrict(top.allowed);
            Weigh(top, walk);
        }
        return walk;
    }
    Queens queens = top.queens;
    const std::span<const int> rows(top.splitRows.data(), static_cast<std::size_t>(top.nSplit));
    // Split took each piece's queens from the squares that the Top and the
    // ones above leave free: placed without a second look, and planned from
    // the Top's plan, which is restricted already.
    for (std::size_t k = 0; k < rows.size(); ++k)
        queens.colOfRow[static_cast<std::size_t>(rows[k])] = piece.cols[k];
    PieceWalk walk{queens, Plan(top.plan, queens, rows), piece.top};
    if (!top.bFramed)
        return walk;
    if (top.bCornerRule && rows[0] == 1) {
        // The queen in column 1 may stand in any split row below row 1.
        for (std::size_t k = 1; k < rows.size(); ++k)
            if (piece.cols[k] == 1 && rows[k] <= piece.cols[0])
                return std::nullopt;
        std::array<Mask, kMaxBoardSize> allowed = top.allowed;
        for (int row = 0; row <= piece.cols[0]; ++row)
            allowed[row] &= ~Mask{2};
        walk.plan.Restrict(allowed);
        walk.nUniform = top.nCornerWeight;
        return walk;
    }
    Weigh(top, walk);
    return walk;
}

std::int64_t LeafWeight(const PieceWalk& walk, Mask lastFree, int leftLevel, int rightLevel,
                        WeightCache& cache) {
    if (walk.nUniform > 0)
        return std::int64_t{walk.nUniform} * std::popcount(lastFree);
    const Plan& plan = walk.plan;
    const int n = walk.plan.n;
    const int lastRow = plan.row[plan.nRows - 1];
    const int left = leftLevel >= 0 ? plan.row[leftLevel] : walk.fixedLeft;
    const int right = rightLevel >= 0 ? plan.row[rightLevel] : walk.fixedRight;
    std::int64_t count = 0;
    for (; lastFree != 0; lastFree &= lastFree - 1) {
        const int col = std::countr_zero(lastFree);
        const int bottom = lastRow == n - 1 ? col : walk.fixedBottom;
        count += cache.Weight(walk.top, bottom, col == 0 ? lastRow : left,
                              col == n - 1 ? lastRow : right);
    }
    return count;
}

std::optional<std::int64_t> CountWalk(const PieceWalk& walk, WeightCache& cache,
                                      const std::atomic<bool>& stop) {
    const Plan& plan = walk.plan;
    if (walk.nUniform > 0) {
        const std::optional<std::int64_t> count = CountCompletions(plan, stop);
        if (!count)
            return std::nullopt;
        return *count * walk.nUniform;
    }
    if (plan.nRows == 0)
        return cache.Weight(walk.top, walk.fixedBottom, walk.fixedLeft, walk.fixedRight);
    const int last = plan.nRows - 1;
    const int n = plan.n;
    std::int64_t count = 0;
    const bool finished = Descend(plan, stop, [&](Mask free, const Trail& trail) {
        int left = -1;
        int right = -1;
        for (int i = 0; i < last; ++i) {
            const int col = trail.Column(i);
            left = col == 0 ? i : left;
            right = col == n - 1 ? i : right;
        }
        count += LeafWeight(walk, free, left, right, cache);
        return true;
    });
    if (!finished)
        return std::nullopt;
    return count;
}

std::optional<std::int64_t> CountPiece(const Pieces& all, const Piece& piece, WeightCache& cache,
                                       const std::atomic<bool>& stop) {
    const std::optional<PieceWalk> walk = PrepareWalk(all, piece);
    if (!walk)
        return 0;
    return CountWalk(*walk, cache, stop);
}

} // namespace solve
