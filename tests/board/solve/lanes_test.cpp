// The lockstep walk against the plain one, piece by piece summed, in every
// form of its lanes that this processor has (the log shows each form's
// test as run or skipped): the same count for empty boards, for queens in
// the top rows, for queens among the walked rows and below them (the lanes'
// table of free columns), and for starts with symmetries to weigh.
#include "tests/board/board_fixtures.h"

#include "board/solve/lanes.h"
#include "board/solve/symmetry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <random>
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

LockstepRun RunLockstep(const solve::Pieces& all, bool bStopAtOnce, solve::LaneForm form) {
    const std::atomic<bool> stop{bStopAtOnce};
    std::atomic<int> done{0};
    solve::Count count{all, stop, done};
    solve::WeightCache weights(all);
    solve::CountInLockstep(count, weights, form);
    return {count.total.load(), count.stopped.load(), done.load()};
}

struct Start {
    int n;
    std::vector<Square> queens;
};

std::string Describe(const Start& start) {
    std::ostringstream name;
    name << start.n << "x" << start.n;
    for (const Square& q : start.queens)
        name << " queen " << q.col << "," << q.row;
    return name.str();
}

// Queens on random free squares of a 12x12 or 13x13 board, one to four.
std::vector<Start> RandomStarts(int count) {
    std::mt19937 rng(25);
    std::vector<Start> starts;
    while (static_cast<int>(starts.size()) < count) {
        const int n = std::uniform_int_distribution<int>(12, 13)(rng);
        const int nQueens = std::uniform_int_distribution<int>(1, 4)(rng);
        std::uniform_int_distribution<int> coord(1, n);
        solve::Queens queens(n);
        Start start{n, {}};
        for (int k = 0; k < nQueens; ++k) {
            const Square q{coord(rng), coord(rng)};
            if (queens.colOfRow[q.row - 1] < 0 && queens.Add(q.col - 1, q.row - 1))
                start.queens.push_back(q);
        }
        starts.push_back(start);
    }
    return starts;
}

// Every form, with the name of its test and what the processor needs for it.
struct FormCase {
    solve::LaneForm form;
    const char* name;
    const char* what;
};
constexpr FormCase kForms[] = {
    {solve::LaneForm::k512, "Lanes512", "512-bit lanes"},
    {solve::LaneForm::k256, "Lanes256", "256-bit lanes"},
    {solve::LaneForm::kPlain, "Plain", "plain lanes"},
};

// A failing form's test names it.
void PrintTo(const FormCase& form, std::ostream* os) {
    *os << form.what;
}

class Lockstep : public testing::TestWithParam<FormCase> {
protected:
    void SetUp() override {
        if (!solve::CanWalkInLockstep(GetParam().form))
            GTEST_SKIP() << "this processor has no " << GetParam().what;
    }
};

TEST_P(Lockstep, CountsAsThePlainWalk) {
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
        {13, {{7, 7}}},                   // the centre: every symmetry, a queen mid-walk
        {14, {{6, 7}}},                   // a central queen, no symmetry
        {13, {{2, 6}, {9, 8}}},           // two queens below the walk's first rows
    };
    for (int col = 1; col <= 10; ++col)
        for (int row = 1; row <= 10; ++row)
            starts.push_back({10, {{col, row}}});
    for (const Start& start : RandomStarts(40))
        starts.push_back(start);
    for (const Start& start : starts) {
        const solve::Pieces all = solve::PiecesOf(QueensOf(start.n, start.queens));
        const LockstepRun run = RunLockstep(all, false, GetParam().form);
        EXPECT_FALSE(run.stopped) << Describe(start);
        EXPECT_EQ(run.total, PlainCount(all)) << Describe(start);
        EXPECT_EQ(run.piecesDone, static_cast<int>(all.pieces.size())) << Describe(start);
    }
}

// A stop ends the lockstep walk of a large count long before its end.
TEST_P(Lockstep, EndsOnAStop) {
    for (const Start& start : {Start{16, {}}, Start{16, {{6, 7}}}}) {
        const solve::Pieces all = solve::PiecesOf(QueensOf(start.n, start.queens));
        const LockstepRun run = RunLockstep(all, true, GetParam().form);
        EXPECT_TRUE(run.stopped) << Describe(start);
        EXPECT_LT(run.piecesDone, static_cast<int>(all.pieces.size()) / 2) << Describe(start);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, Lockstep, testing::ValuesIn(kForms),
                         [](const testing::TestParamInfo<FormCase>& form) {
                             return std::string(form.param.name);
                         });

} // namespace
