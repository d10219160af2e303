// The lockstep walk against the plain one, piece by piece summed: the same
// count for starts whose pieces the lanes take (empty boards, queens in the
// top rows), for those they hand back (queens among the walked rows), and
// for those with symmetries to weigh.
#include "tests/board/board_fixtures.h"

#include "board/solve/lanes.h"
#include "board/solve/symmetry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>

namespace {

solve::Queens QueensOf(int n, const std::vector<Square>& squares) {
    solve::Queens queens(n);
    for (const Square& q : squares)
        EXPECT_TRUE(queens.Add(q.col - 1, q.row - 1)) << "queen " << q.col << "," << q.row;
    return solve::RaisedHigh(queens);
}

std::int64_t PlainCount(const solve::Pieces& all) {
    solve::WeightCache cache(all);
    const std::atomic<bool> stop{false};
    std::int64_t total = 0;
    for (const solve::Piece& piece : all.pieces)
        total += *solve::CountPiece(all, piece, cache, stop);
    return total;
}

// What one lockstep walk of a count, on this thread, leaves behind.
struct LockstepRun {
    std::int64_t total;
    bool stopped;
    int piecesDone;
};

// The lane widths that this processor can walk; a test of them skips where
// there is none.
std::vector<solve::LaneWidth> Widths() {
    std::vector<solve::LaneWidth> widths;
    for (const solve::LaneWidth width : {solve::LaneWidth::k512, solve::LaneWidth::k256})
        if (solve::CanWalkInLockstep(width))
            widths.push_back(width);
    return widths;
}

const char* NameOf(solve::LaneWidth width) {
    return width == solve::LaneWidth::k512 ? "512-bit lanes" : "256-bit lanes";
}

LockstepRun RunLockstep(const solve::Pieces& all, bool bStopAtOnce, solve::LaneWidth width) {
    const std::atomic<bool> stop{bStopAtOnce};
    std::atomic<int> done{0};
    solve::Count count{all, stop, done};
    solve::WeightCache weights(all);
    solve::CountInLockstep(count, weights, width);
    return {count.total.load(), count.stopped.load(), done.load()};
}

std::int64_t LockstepCount(const solve::Pieces& all, solve::LaneWidth width, int* pPiecesDone) {
    const LockstepRun run = RunLockstep(all, false, width);
    EXPECT_FALSE(run.stopped);
    *pPiecesDone = run.piecesDone;
    return run.total;
}

TEST(Lockstep, CountsAsThePlainWalk) {
    if (Widths().empty())
        GTEST_SKIP() << "no AVX2 or AVX-512 on this processor";
    struct Start {
        int n;
        std::vector<Square> queens;
    };
    std::vector<Start> starts = {
        {4, {}},
        {5, {}},
        {8, {}},
        {11, {}},
        {13, {}},
        {14, {}},                         // walks of more than ten rows
        {14, {{4, 1}}},                   // the same without symmetries: no bars
        {12, {{6, 6}}},                   // a reflection, a queen among the walked rows
        {12, {{5, 4}, {8, 9}}},           // a half turn, queens among the walked rows
        {12, {{2, 4}, {11, 9}}},          // a half turn
        {11, {{1, 1}}},                   // a corner and the diagonal reflection
        {12, {{3, 1}, {5, 12}, {12, 6}}}, // queens on three border lines
    };
    for (int col = 1; col <= 10; ++col)
        for (int row = 1; row <= 10; ++row)
            starts.push_back({10, {{col, row}}});
    for (const Start& start : starts) {
        const solve::Pieces all = solve::PiecesOf(QueensOf(start.n, start.queens));
        const std::int64_t plain = PlainCount(all);
        for (const solve::LaneWidth width : Widths()) {
            int done = 0;
            std::ostringstream name;
            name << start.n << "x" << start.n;
            for (const Square& q : start.queens)
                name << " queen " << q.col << "," << q.row;
            name << ", " << NameOf(width);
            EXPECT_EQ(LockstepCount(all, width, &done), plain) << name.str();
            EXPECT_EQ(done, static_cast<int>(all.pieces.size())) << name.str();
        }
    }
}

// A stop ends the lockstep walk of a large count long before its end.
TEST(Lockstep, EndsOnAStop) {
    if (Widths().empty())
        GTEST_SKIP() << "no AVX2 or AVX-512 on this processor";
    const solve::Pieces all = solve::PiecesOf(QueensOf(16, {}));
    for (const solve::LaneWidth width : Widths()) {
        const LockstepRun run = RunLockstep(all, true, width);
        EXPECT_TRUE(run.stopped) << NameOf(width);
        EXPECT_LT(run.piecesDone, static_cast<int>(all.pieces.size()) / 2) << NameOf(width);
    }
}

} // namespace
