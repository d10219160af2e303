// The completion search: counts, the order of the store, the start positions
// that end at once, and the number of calls the step-by-step search makes.
#include "board/reference/reference_solve.h"
#include "tests/board/board_fixtures.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Smaller than the 92 completions of an empty 8x8 board, so the default call also covers counting
// on after the store is full.
constexpr int kStore = 50;

struct Result {
    int found = 0;
    int value = 0;
    std::array<CBoard, kStore> store{};
};

// Searches from depth 0 with -1,-1, so no extra square is placed before the search. The array
// holds kStore boards whatever the argument, so a capacity above 50 would let Solve write past its
// end.
Result RunSolve(const CBoard& start, int capacity = kStore) {
    Result r;
    r.value = Solve(start, 0, r.store.data(), capacity, &r.found, -1, -1);
    return r;
}

TEST(Solve, CountsEveryCompletionOfEmptyBoards) {
    const int expected[] = {0, 2, 10, 4, 40, 92, 352, 724}; // n = 3 to 10
    for (int n = 3; n <= 10; ++n)
        EXPECT_EQ(RunSolve(MakeBoard(n)).found, expected[n - 3]) << "n=" << n;
}

TEST(Solve, StoresTheFirstCompletionsInSearchOrder) {
    const Result r = RunSolve(MakeBoard(8));
    EXPECT_EQ(r.found, 92);
    // QueenColumns gives one column per row, both counted from 1: here row 1 has its queen in
    // column 1, row 2 in column 5.
    EXPECT_EQ(QueenColumns(r.store[0]), (std::vector<int>{1, 5, 8, 6, 3, 7, 2, 4}));
    // Index 49 is the last slot of the store, so this is the 50th completion found.
    EXPECT_EQ(QueenColumns(r.store[49]), (std::vector<int>{5, 2, 4, 6, 8, 3, 1, 7}));

    // The 92nd is counted but not stored: see it with a larger store.
    std::array<CBoard, 92> all{};
    int found = 0;
    Solve(MakeBoard(8), 0, all.data(), 92, &found, -1, -1);
    EXPECT_EQ(QueenColumns(all[91]), (std::vector<int>{8, 4, 1, 3, 6, 2, 7, 5}));
    // The capacity may only cut the list short: the 50 stored boards must equal the first 50 of
    // the run that had room for all 92.
    for (int k = 0; k < kStore; ++k)
        EXPECT_TRUE(SameRecord(all[k], r.store[k])) << "entry " << k;
}

struct StartCase {
    const char* name;
    int n;
    std::vector<Square> queens;
    int found;
    std::vector<int> first; // empty when there is none to check
};

// Squares are column, row: the queen on 1,8 stands in the bottom row, so its first completion ends
// in 1, not starts with it.
TEST(Solve, StartPositions) {
    const StartCase cases[] = {
        {"8x8 queen on 1,1", 8, {{1, 1}}, 4, {1, 5, 8, 6, 3, 7, 2, 4}},
        {"8x8 queen on 1,8", 8, {{1, 8}}, 4, {3, 5, 2, 8, 6, 4, 7, 1}},
        {"4x4 queen on 1,1", 4, {{1, 1}}, 0, {}},
        {"4x4 queen on 2,1", 4, {{2, 1}}, 1, {2, 4, 1, 3}},
        {"3x3 middle queen", 3, {{2, 2}}, 0, {}},
        {"capturing pair", 8, {{1, 1}, {2, 3}, {3, 3}}, 0, {}},
        {"two queens in one row", 8, {{1, 1}, {8, 1}}, 0, {}},
    };
    for (const StartCase& c : cases) {
        const Result r = RunSolve(MakeBoard(c.n, c.queens));
        EXPECT_EQ(r.found, c.found) << c.name;
        // Cases with no completions leave store[0] as a default board, which has no queens to
        // compare.
        if (!c.first.empty()) {
            EXPECT_EQ(QueenColumns(r.store[0]), c.first) << c.name;
        }
    }
}

TEST(Solve, AStartThatIsASolutionIsStoredWhole) {
    const CBoard start =
        MakeBoard(8, {{1, 1}, {5, 2}, {8, 3}, {6, 4}, {3, 5}, {7, 6}, {2, 7}, {4, 8}}, '*');
    const Result r = RunSolve(start);
    EXPECT_EQ(r.found, 1);
    EXPECT_EQ(r.value, 2);
    EXPECT_TRUE(SameRecord(r.store[0], start)) << "size and cells outside the area included";
}

TEST(Solve, CapacityZeroStoresNothingButCountsAll) {
    std::array<CBoard, 1> store{};
    // The array has one real entry although the capacity passed is 0, so a stray write would show
    // as a change to this marker board.
    store[0] = MakeBoard(5, {}, '?');
    const CBoard sentinel = store[0];
    int found = 0;
    EXPECT_EQ(Solve(MakeBoard(8), 0, store.data(), 0, &found, -1, -1), 0);
    EXPECT_EQ(found, 92);
    EXPECT_TRUE(SameRecord(store[0], sentinel));
}

TEST(Solve, PlacesTheSquarePassedInAndHonoursTheDepthTest) {
    int found = 0;
    std::array<CBoard, 4> store{};
    // Placing 2,1 (counted from 1) on an empty 4x4 board: one completion.
    Solve(MakeBoard(4), 1, store.data(), 4, &found, 1, 0);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(QueenColumns(store[0]), (std::vector<int>{2, 4, 1, 3}));
    // A depth beyond n returns at once.
    found = 0;
    EXPECT_EQ(Solve(MakeBoard(4), 5, store.data(), 4, &found, -1, -1), 0);
    // The count was set back to 0 before this call; otherwise the 1 from the search above would
    // still be there.
    EXPECT_EQ(found, 0);
}

TEST(ReferenceSolve, MakesTheKnownNumberOfCalls) {
    struct CallCase {
        int n;
        std::vector<Square> queens;
        // Counts the first call too: a centre queen attacks all of a 3x3 board, so that case ends
        // after 1.
        long long calls;
    };
    const CallCase cases[] = {
        {3, {}, 6},         {4, {}, 17},      {5, {}, 52},      {6, {}, 121},
        {7, {}, 450},       {8, {}, 1585},    {9, {}, 6500},    {10, {}, 25329},
        {8, {{1, 1}}, 166}, {4, {{1, 1}}, 4}, {3, {{2, 2}}, 1},
    };
    for (const CallCase& c : cases) {
        // The counter is global and adds up over searches, so each case must start it from 0.
        reference::g_nCalls = 0;
        int found = 0;
        std::array<CBoard, kStore> store{};
        reference::Solve(MakeBoard(c.n, c.queens), 0, store.data(), kStore, &found, -1, -1);
        EXPECT_EQ(reference::g_nCalls, c.calls) << "n=" << c.n;
    }
}

} // namespace
