// The parts of a count: the positions with the top row's queen placed (and
// the next two or three rows, to give every thread and lane enough to do),
// each searched on
// its own, with the start's symmetries heeded so that every orbit of
// completions is counted once, at its full size. Internal to board/.
#pragma once

#include "board/solve/search.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace solve {

// The most empty rows below the top row whose queens a piece holds.
inline constexpr int kMaxSplitRows = 3;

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
    // Of a Top split into pieces: its first nSplit empty rows, and the plan
    // of its queens restricted to allowed, which each piece's plan starts
    // from.
    std::array<int, kMaxSplitRows> splitRows{-1, -1, -1};
    int nSplit = 0;
    Plan plan{Queens(0)};

    explicit Top(const Queens& q) : queens(q) { allowed.fill(~Mask{0}); }
};

// One independent part of the count: a Top and the queens of its split
// rows (-1 where the part has none).
struct Piece {
    int top;
    std::array<int, kMaxSplitRows> cols;
};

// The weight of each frame (one more than it, 0 where not yet known; the
// frames with the top row's queen in column c at c * n^3), worked out when
// first needed and kept for the rest of the count. It belongs to the count:
// nothing that its workers read is a static that the exit handlers could
// tear down beneath them, should the program end while a search runs.
// Workers that meet a weight at the same time both work it out and store
// the same value.
using WeightTable = std::unique_ptr<std::atomic<std::uint8_t>[]>;

struct Pieces {
    unsigned symmetries = 1;
    std::vector<Top> tops;
    std::vector<Piece> pieces;
    WeightTable weights;
};

// A count's frame weights, as one thread reads them.
class WeightCache {
public:
    explicit WeightCache(const Pieces& all);
    int Weight(int top, int bottom, int left, int right);

private:
    const Pieces& m_all;
    int m_n;
    std::atomic<std::uint8_t>* m_weight;
};

// The parts of the count of a position's completions.
Pieces PiecesOf(const Queens& start);

// A piece made ready for its walk: the plan of its empty rows, and how each
// completion found weighs.
struct PieceWalk {
    Queens queens; // the start's, the top row's and the piece's
    Plan plan;
    int top = 0;
    // Every completion weighs this much; 0: each weighs its frame's orbit.
    int nUniform = 1;
    // The border queens that the start or the piece already holds, -1 for
    // none: the queen of the bottom row (its column) and of the left and
    // the right column (their rows).
    int fixedBottom = -1;
    int fixedLeft = -1;
    int fixedRight = -1;
};

// The walk of one piece; nothing when the piece can have no completion that
// counts.
std::optional<PieceWalk> PrepareWalk(const Pieces& all, const Piece& piece);

// The weight of the completions that a placement of every row above the
// plan's last one leaves, where the last row has the columns lastFree and
// left and right are the levels of the walk that took the first and the
// last column (-1 for none).
std::int64_t LeafWeight(const PieceWalk& walk, Mask lastFree, int leftLevel, int rightLevel,
                        WeightCache& cache);

// What the threads of one count share: the pieces, taken one at a time by
// their index, and the sum of their counts. Each thread weighs through a
// WeightCache of its own: the table is shared anyway, and the cache's
// fields then never sit in a line that the others keep writing. The index
// and the sum have a line each, for the same reason.
struct Count {
    const Pieces& all;
    const std::atomic<bool>& stop;
    std::atomic<int>& nPiecesDone;
    alignas(64) std::atomic<std::size_t> next{0};
    alignas(64) std::atomic<std::int64_t> total{0};
    std::atomic<bool> stopped{false};
};

// One thread's sums of a count, handed to the shared ones every few pieces
// and when it ends: threads that all add to the same atomics after each
// piece, some microseconds of work, keep moving their line between the
// processors.
class Tally {
public:
    explicit Tally(Count& count) : m_count(count) {}
    ~Tally() { Flush(); }
    Tally(const Tally&) = delete;
    Tally& operator=(const Tally&) = delete;

    Count& Shared() { return m_count; }
    void Add(std::int64_t completions) {
        m_total += completions;
        if (++m_nPieces == kBatch)
            Flush();
    }
    void Flush() {
        if (m_nPieces == 0)
            return;
        m_count.total.fetch_add(m_total);
        m_count.nPiecesDone.fetch_add(m_nPieces, std::memory_order_relaxed);
        m_total = 0;
        m_nPieces = 0;
    }

private:
    static constexpr int kBatch = 8;
    Count& m_count;
    std::int64_t m_total = 0;
    int m_nPieces = 0;
};

// The completions of a piece's walk, each counted with its weight; nothing
// when stopped first.
std::optional<std::int64_t> CountWalk(const PieceWalk& walk, WeightCache& cache,
                                      const std::atomic<bool>& stop);

// The completions of one piece, each counted with its weight; nothing when
// stopped first.
std::optional<std::int64_t> CountPiece(const Pieces& all, const Piece& piece, WeightCache& cache,
                                       const std::atomic<bool>& stop);

} // namespace solve
