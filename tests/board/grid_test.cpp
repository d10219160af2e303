// The grid record, the capture rule and the attack map.
#include "board_fixtures.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Checks the geometry under the board code with tables of cases and full scans of the grid: which
// squares a queen reaches, where the active area ends, and which cells Clear and ComputeAttackMap
// may touch. CanCapture is first tested on bare coordinates and later serves as the yardstick for
// the attack map. Squares in the queen lists count from 1, cells and CanCapture's arguments from
// 0.
struct CaptureCase {
    int col1, row1, col2, row2; // counted from 0
    bool expected;
};

TEST(CanCapture, FollowsLinesAndDiagonalsAndIgnoresBlockers) {
    // The last case spans the whole int range: its column distance is 2^32 - 1, which would wrap
    // to -1 in 32 bits and pass for a diagonal beside the row distance of 1.
    const CaptureCase cases[] = {
        {3, 3, 3, 3, true},  // a square with itself
        {0, 0, 7, 7, true},  // diagonal (a queen on 3,3 in between does not matter)
        {2, 5, 5, 2, true},  // the other diagonal
        {0, 0, 1, 2, false}, // knight's move
        {4, 0, 4, 7, true},  // same column
        {0, 6, 7, 6, true},  // same row
        {1, 0, 3, 1, false},
        {-5, -5, 5, 5, true}, // any integers
        {INT_MIN, 0, INT_MAX, 1, false},
    };
    for (const CaptureCase& c : cases) {
        EXPECT_EQ(CanCapture(c.col1, c.row1, c.col2, c.row2), c.expected)
            << c.col1 << "," << c.row1 << " vs " << c.col2 << "," << c.row2;
        EXPECT_EQ(CanCapture(c.col2, c.row2, c.col1, c.row1), c.expected) << "symmetry";
    }
}

TEST(IsInside, BoundsAreTheActiveSize) {
    const CBoard board = MakeBoard(8);
    EXPECT_FALSE(board.IsInside(-1, -1));
    EXPECT_FALSE(board.IsInside(8, 0));
    EXPECT_FALSE(board.IsInside(0, 8));
    EXPECT_TRUE(board.IsInside(7, 7));
    EXPECT_TRUE(board.IsInside(0, 0));
}

TEST(Clear, LeavesCellsOutsideTheActiveAreaAlone) {
    CBoard board = FilledBoard(5, kQueen);
    board.Clear();
    for (int col = 0; col < kMaxBoardSize; ++col)
        for (int row = 0; row < kMaxBoardSize; ++row) {
            const char expected = (col < 5 && row < 5) ? kEmpty : kQueen;
            EXPECT_EQ(board.m_cells[col][row], expected) << "cell " << col << "," << row;
        }
}

struct AttackCase {
    int n;
    std::vector<Square> queens;
    int attacked;
};

TEST(ComputeAttackMap, MarksEverySquareAQueenReaches) {
    // A queen's own square counts as attacked. From the corner of 8x8 that is 15 squares for
    // column and row together and 7 more on the diagonal, 22 in all.
    const AttackCase cases[] = {
        {8, {{1, 1}}, 22},
        {8, {{4, 4}}, 28},
        {16, {{8, 8}}, 60},
        {3, {{2, 2}}, 9},
        {8, {}, 0},
        {8, {{1, 1}, {8, 8}}, 22 + 22 - 10}, // they share the diagonal and two corners
    };
    for (const AttackCase& c : cases) {
        const CBoard board = MakeBoard(c.n, c.queens);
        CBoard map = FilledBoard(16, '?');
        ComputeAttackMap(board, map);
        EXPECT_EQ(map.m_nSize, c.n);
        EXPECT_EQ(CountCells(map, kAttacked), c.attacked) << "n=" << c.n;
        // Together the two counts make n * n, so no '?' can remain inside the active area.
        EXPECT_EQ(CountCells(map, kEmpty), c.n * c.n - c.attacked) << "n=" << c.n;
        // Cells outside the map's new active area keep what they held.
        if (c.n < 16) {
            EXPECT_EQ(map.m_cells[15][15], '?');
        }
    }
}

TEST(ComputeAttackMap, CoversTheQueensLinesExactly) {
    const CBoard board = MakeBoard(8, {{3, 5}});
    CBoard map;
    ComputeAttackMap(board, map);
    for (int col = 0; col < 8; ++col)
        for (int row = 0; row < 8; ++row) {
            // The queen on 3,5 is cell 2,4 when counted from 0.
            const bool reached = CanCapture(2, 4, col, row);
            EXPECT_EQ(map.m_cells[col][row], reached ? kAttacked : kEmpty)
                << "square " << col + 1 << "," << row + 1;
        }
    EXPECT_EQ(board.m_cells[2][4], kQueen) << "the queen board is unchanged";
}

} // namespace
