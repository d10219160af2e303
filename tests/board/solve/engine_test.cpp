// The fast completion search against the step-by-step oracle: exhaustive
// tables of small starts, random starts with junk in and around the active
// area, symmetric starts, the depth and placement arguments, thread counts,
// and the known numbers of completions of empty boards.
#include "solve_compare.h"

#include <array>
#include <cstdint>
#include <random>

namespace {

constexpr int kCapacities[] = {0, 1, 50};

TEST(SolveEngine, MatchesTheStepsOnEveryOneQueenStart) {
    for (int n = 4; n <= 9; ++n)
        for (int col = 1; col <= n; ++col)
            for (int row = 1; row <= n; ++row) {
                // A stray marker where completions put queens: they overwrite it.
                CBoard start = MakeBoard(n, {{col, row}});
                start.m_cells[n - 1][0] = start.m_cells[n - 1][0] == kQueen ? kQueen : 'x';
                const SolveRun steps = RunSteps({start, 0, 50});
                for (int capacity : kCapacities) {
                    const SolveCall call{start, 0, capacity};
                    EXPECT_TRUE(SameRun(WithCapacity(steps, call), RunSolve(call)))
                        << Describe(call);
                }
                // The same queen passed as the square to place, one level down.
                const SolveCall placed{MakeBoard(n), 1, 50, 0, col - 1, row - 1};
                EXPECT_TRUE(SameRun(RunSteps(placed), RunSolve(placed))) << Describe(placed);
            }
}

TEST(SolveEngine, MatchesTheStepsOnEveryTwoQueenStart) {
    for (int n = 5; n <= 7; ++n)
        for (int a = 0; a < n * n; ++a)
            for (int b = a + 1; b < n * n; ++b) {
                const CBoard start = MakeBoard(n, {{a % n + 1, a / n + 1}, {b % n + 1, b / n + 1}});
                const SolveRun steps = RunSteps({start, 0, 50});
                for (int capacity : {3, 50}) {
                    const SolveCall call{start, 0, capacity};
                    EXPECT_TRUE(SameRun(WithCapacity(steps, call), RunSolve(call)))
                        << Describe(call);
                }
            }
}

// Junk that must count as empty inside the area and be carried along outside it.
constexpr char kJunk[] = {'x', 'g', '#', 'q', '\0', '\x7f', ' ', '*'};

char RandomJunk(std::mt19937& rng, bool queenToo) {
    const int pick = std::uniform_int_distribution<int>(0, queenToo ? 8 : 7)(rng);
    return pick == 8 ? kQueen : kJunk[pick];
}

// Queens on random free squares (conflict-free), or anywhere (conflicts, two
// in a row); the search cost of the oracle keeps larger boards more crowded.
CBoard RandomStart(std::mt19937& rng) {
    const int n = std::uniform_int_distribution<int>(4, 11)(rng);
    CBoard start;
    for (auto& column : start.m_cells)
        for (char& cell : column)
            cell = RandomJunk(rng, true); // a "Q" outside the area is no queen
    start.m_nSize = n;
    start.Clear();
    const int strays = std::uniform_int_distribution<int>(0, 6)(rng);
    std::uniform_int_distribution<int> coord(0, n - 1);
    for (int k = 0; k < strays; ++k)
        start.m_cells[coord(rng)][coord(rng)] = RandomJunk(rng, false);
    const int fewest = n >= 10 ? 4 : n == 9 ? 2 : 0;
    const int queens = std::uniform_int_distribution<int>(fewest, n)(rng);
    const bool anywhere = std::uniform_int_distribution<int>(0, 3)(rng) == 0;
    for (int k = 0, tries = 0; k < queens && tries < 200; ++tries) {
        const int col = coord(rng);
        const int row = coord(rng);
        CBoard map;
        ComputeAttackMap(start, map);
        if (anywhere || map.m_cells[col][row] != kAttacked) {
            start.m_cells[col][row] = kQueen;
            ++k;
        }
    }
    return start;
}

SolveCall RandomCall(std::mt19937& rng) {
    SolveCall call{RandomStart(rng)};
    const int n = call.start.m_nSize;
    const int capacities[] = {0, 1, 2, 7, 50, 50};
    call.capacity = capacities[std::uniform_int_distribution<int>(0, 5)(rng)];
    call.found = std::uniform_int_distribution<int>(0, 5)(rng) == 0 ? 3 : 0;
    const int shape = std::uniform_int_distribution<int>(0, 9)(rng);
    if (shape == 0)
        call.depth = std::uniform_int_distribution<int>(-2, n + 1)(rng);
    if (shape == 1 || shape == 2) {
        call.col = std::uniform_int_distribution<int>(-1, n)(rng);
        call.row = std::uniform_int_distribution<int>(-1, n)(rng);
    }
    return call;
}

TEST(SolveEngine, MatchesTheStepsOnRandomStarts) {
    std::mt19937 rng(20261218);
    for (int k = 0; k < 3000; ++k) {
        const SolveCall call = RandomCall(rng);
        EXPECT_TRUE(SameRun(RunSteps(call), RunSolve(call))) << "start " << k << "\n"
                                                             << Describe(call);
    }
}

// Queens closed under a quarter turn, a half turn or a reflection across a
// diagonal: the starts whose symmetries the count may use.
TEST(SolveEngine, MatchesTheStepsOnSymmetricStarts) {
    std::mt19937 rng(7);
    int searched = 0;
    for (int k = 0; k < 1500; ++k) {
        const int n = std::uniform_int_distribution<int>(5, 11)(rng);
        std::uniform_int_distribution<int> coord(0, n - 1);
        const int kind = std::uniform_int_distribution<int>(0, 2)(rng);
        const int seeds = std::uniform_int_distribution<int>(n >= 10 ? 2 : 1, 2)(rng);
        CBoard start = MakeBoard(n);
        for (int s = 0; s < seeds; ++s) {
            const int c = coord(rng);
            const int r = coord(rng);
            const int m = n - 1;
            const Square images[4] = {
                {c, r},
                kind == 2 ? Square{r, c} : Square{m - c, m - r},
                kind == 0 ? Square{m - r, c} : Square{c, r},
                kind == 0 ? Square{r, m - c} : Square{c, r},
            };
            for (const Square& q : images)
                start.m_cells[q.col][q.row] = kQueen;
        }
        int conflicts = 0;
        char message[] = "--";
        if (start.CountConflicts(&conflicts, message))
            continue;
        ++searched;
        const SolveCall call{start, 0, 50};
        EXPECT_TRUE(SameRun(RunSteps(call), RunSolve(call))) << Describe(call);
    }
    EXPECT_GT(searched, 200) << "too few conflict-free symmetric starts were tried";
}

TEST(SolveEngine, MatchesTheStepsOnTheDepthAndSquareArguments) {
    const CBoard empty6 = MakeBoard(6);
    CBoard junk6 = MakeBoard(6, {{2, 1}});
    junk6.m_cells[3][1] = 'g';
    const CBoard solved4 = MakeBoard(4, {{2, 1}, {4, 2}, {1, 3}});
    const SolveCall calls[] = {
        {empty6, 7},               // deeper than n: nothing
        {empty6, 6},               // every row still to fill is one level too many
        {empty6, -3},              // a depth below 0 is no limit
        {junk6, 1},                // five rows to fill from depth 1: just enough
        {junk6, 2},                // one too deep
        {junk6, 0, 50, 0, 3, 1},   // the square over a stray marker
        {junk6, 0, 50, 0, 1, 0},   // the square on the queen already there
        {junk6, 0, 50, 0, 2, 0},   // the square makes two queens in a row
        {junk6, 0, 50, 0, 6, 0},   // outside: nothing placed
        {junk6, 0, 50, 0, -1, 4},  // outside
        {solved4, 0, 50, 0, 2, 3}, // the square completes the board
        {solved4, 3, 50, 0, 2, 3}, // a complete board at depth n still counts
        {solved4, 0, 0, 0, 2, 3},  // complete, but no room in the store
        {empty6, 0, 5, 3},         // the found count places the entries
        {empty6, 0, 3, 3},         // no room left at all
        {MakeBoard(0)},            // no rows: complete as it is
        {MakeBoard(-1), -5},       // the same, reached below the depth test
        {MakeBoard(1)},            // one square, one completion
        {MakeBoard(2)},
        {MakeBoard(3), 0, 50, 0, 1, 1},
        {MakeBoard(4), 0, 50, 0, 3, 0},
    };
    for (const SolveCall& call : calls)
        EXPECT_TRUE(SameRun(RunSteps(call), RunSolve(call))) << Describe(call);
}

TEST(SolveEngine, GivesTheSameResultsOnAnyNumberOfThreads) {
    const CBoard starts[] = {
        MakeBoard(11),                          // all eight symmetries
        MakeBoard(11, {{6, 6}}),                // the middle queen keeps them all
        MakeBoard(12, {{5, 5}}),                // a reflection across the diagonal
        MakeBoard(12, {{2, 4}, {11, 9}}),       // a half turn
        MakeBoard(12, {{3, 7}}),                // none
        MakeBoard(12, {{1, 1}, {12, 12}}, 'Q'), // two corners on one diagonal: none
    };
    for (const CBoard& start : starts) {
        const SolveCall call{start, 0, 50};
        const SolveRun one = RunEngine(call, 1);
        EXPECT_TRUE(SameRun(one, RunSolve(call))) << Describe(call);
        for (int threads : {2, 3, 8})
            EXPECT_TRUE(SameRun(one, RunEngine(call, threads))) << threads << " threads\n"
                                                                << Describe(call);
    }
}

// With helpers, the store's walk runs beside the count and keeps its entries
// until the count is done: they must land where one thread puts them, on
// whatever part of the store is left, including one larger than the count.
TEST(SolveEngine, FillsTheStoreAlikeOnAnyNumberOfThreads) {
    const CBoard starts[] = {
        MakeBoard(8),            // 92 completions
        MakeBoard(10, {{3, 7}}), // no symmetry
    };
    const int stores[][2] = {{50, 0}, {5, 2}, {10, -3}, {4, 7}, {400, 0}, {400, 30}};
    for (const CBoard& start : starts)
        for (const auto& [capacity, found] : stores) {
            const SolveCall call{start, 0, capacity, found};
            const SolveRun one = RunEngine(call, 1);
            for (int threads : {2, 4})
                EXPECT_TRUE(SameRun(one, RunEngine(call, threads))) << threads << " threads\n"
                                                                    << Describe(call);
        }
}

// The completions of a start counted row by row with plain masks, each row
// with a queen taking that queen's column alone: an oracle for boards too
// large for the step-by-step search.
std::int64_t BitmaskCount(const CBoard& start) {
    const int n = start.m_nSize;
    std::array<int, kMaxBoardSize> fixed{};
    fixed.fill(-1);
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r)
            if (start.m_cells[c][r] == kQueen)
                fixed[static_cast<std::size_t>(r)] = c;
    const std::uint32_t all = (1u << n) - 1;
    const auto place = [&](const auto& self, int row, std::uint32_t cols, std::uint32_t left,
                           std::uint32_t right) -> std::int64_t {
        if (row == n)
            return 1;
        std::uint32_t avail = all & ~(cols | left | right);
        if (fixed[static_cast<std::size_t>(row)] >= 0)
            avail &= 1u << fixed[static_cast<std::size_t>(row)];
        std::int64_t count = 0;
        for (; avail != 0; avail &= avail - 1) {
            const std::uint32_t bit = avail & (0u - avail);
            count += self(self, row + 1, cols | bit, (left | bit) << 1, (right | bit) >> 1);
        }
        return count;
    };
    return place(place, 0, 0, 0, 0);
}

// Boards of 13 rows and more split each Top three rows deep: starts whose
// symmetries, corner rule and queens among the split rows that split must
// heed, against the plain count.
TEST(SolveEngine, CountsAsThePlainMasksWhereTopsSplitThreeRowsDeep) {
    const CBoard starts[] = {
        MakeBoard(13, {{7, 7}}),                             // the centre: all eight symmetries
        MakeBoard(13, {{1, 1}}),                             // a corner: the corner rule
        MakeBoard(13, {{13, 13}}),                           // raised to the top left corner
        MakeBoard(13, {{2, 2}}),                             // a reflection across the diagonal
        MakeBoard(13, {{4, 6}, {10, 8}}),                    // a half turn
        MakeBoard(13, {{3, 1}, {13, 3}, {11, 13}, {1, 11}}), // a quarter turn, on the border
        MakeBoard(13, {{2, 3}}),                             // a queen in a split row, no symmetry
        MakeBoard(13, {{6, 2}, {1, 4}}),                     // queens among the split rows
        MakeBoard(14, {{2, 1}, {13, 14}}),                   // a half turn, queens on the border
    };
    for (const CBoard& start : starts) {
        const SolveCall call{start, 0, 0};
        const std::int64_t plain = BitmaskCount(start);
        EXPECT_GT(plain, 0) << Describe(call);
        EXPECT_EQ(RunSolve(call).found, plain) << Describe(call);
    }
}

TEST(SolveEngine, CountsTheKnownNumberOfCompletionsOfEmptyBoards) {
    const int expected[] = {0,   2,    10,    4,     40,     92,      352,
                            724, 2680, 14200, 73712, 365596, 2279184, 14772512};
    for (int n = 3; n <= 16; ++n) {
        const SolveCall call{MakeBoard(n), 0, 50};
        const SolveRun run = RunSolve(call);
        EXPECT_EQ(run.found, expected[n - 3]) << "n=" << n;
        if (n <= 10) {
            EXPECT_TRUE(SameRun(RunSteps(call), run)) << "n=" << n;
        }
    }
}

} // namespace
