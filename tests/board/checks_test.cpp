// The position checks, alone and in the two sequences their callers run.
#include "board_fixtures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The view's sequence: conflicts, columns, rows on one count, two messages.
struct Analysis {
    int count = 0;
    // Both buffers must start empty, since a message is written only into a buffer that holds no
    // text yet.
    char error[100] = {};
    char possibilities[100] = {};
    bool complete = false;
};

// The order matters: the column and row checks read the attack map, so it is computed first, and
// CountConflicts resets the count, so it must run before the two checks that add to it. Columns
// and rows share one buffer, so a column message keeps a row message out.
Analysis Analyse(const CBoard& board) {
    CBoard map;
    ComputeAttackMap(board, map);
    Analysis a;
    board.CountConflicts(&a.count, a.error);
    CheckColumns(board, map, &a.count, a.possibilities);
    CheckRows(board, map, &a.count, a.possibilities);
    a.complete = board.IsComplete();
    return a;
}

// The expected count is the sum over the three checks: two for each pair of queens that can
// capture each other, one for each dead column or row.
struct AnalysisCase {
    const char* name;
    int n;
    std::vector<Square> queens;
    int count;
    const char* error;
    const char* possibilities;
    bool complete;
};

TEST(Analysis, CountsAndFirstMessages) {
    // With three queens in row 1, 3 pairs give 6 and the dead row 2 makes 7; row 1 is fully
    // attacked too, but it holds queens and is not counted. The middle queen on 3x3 leaves columns
    // 1 and 3 and rows 1 and 3 dead, hence 4, and only the first of them is named. The queen in
    // the upper row leads a message: 4,1 comes before 1,4.
    const AnalysisCase cases[] = {
        {"empty", 8, {}, 0, "", "", false},
        {"diagonal pair", 8, {{1, 1}, {2, 2}}, 2, "Q 1, 1 vs Q 2, 2", "", false},
        {"upper queen named first", 8, {{4, 1}, {1, 4}}, 2, "Q 4, 1 vs Q 1, 4", "", false},
        {"three in a row, row 2 dead",
         8,
         {{1, 1}, {4, 1}, {7, 1}},
         7,
         "Q 1, 1 vs Q 4, 1",
         "Error: too few possibilities. horizontal: 2",
         false},
        {"3x3 middle queen", 3, {{2, 2}}, 4, "", "Error: too few possibilities vertical: 1", false},
        // Complete by rows, yet two pairs capture and column 2 is dead.
        {"one per row, two in a column",
         4,
         {{1, 1}, {3, 2}, {1, 3}, {4, 4}},
         5,
         "Q 1, 1 vs Q 1, 3",
         "Error: too few possibilities vertical: 2",
         true},
        {"solution",
         8,
         {{1, 1}, {5, 2}, {8, 3}, {6, 4}, {3, 5}, {7, 6}, {2, 7}, {4, 8}},
         0,
         "",
         "",
         true},
        // A 16x16 message of each kind fits the 45-byte rule.
        {"long numbers", 16, {{16, 15}, {15, 16}}, 2, "Q 16, 15 vs Q 15, 16", "", false},
    };
    for (const AnalysisCase& c : cases) {
        const Analysis a = Analyse(MakeBoard(c.n, c.queens));
        EXPECT_EQ(a.count, c.count) << c.name;
        EXPECT_STREQ(a.error, c.error) << c.name;
        EXPECT_STREQ(a.possibilities, c.possibilities) << c.name;
        EXPECT_EQ(a.complete, c.complete) << c.name;
    }
}

TEST(CheckColumns, ALineWithOneFreeSquareIsNotDead) {
    // On 4x4, queens on 1,1 and 4,4 leave columns 2 and 3 and rows 2 and 3
    // with exactly one free square each (2,3 / 3,2).
    const CBoard board = MakeBoard(4, {{1, 1}, {4, 4}});
    CBoard map;
    ComputeAttackMap(board, map);
    ASSERT_EQ(CountCells(map, kEmpty), 2);
    int count = 0;
    char message[kMessageBufferSize] = {};
    // Columns and rows 1 and 4 have no free square at all, yet they are not dead, because each
    // holds a queen.
    EXPECT_FALSE(CheckColumns(board, map, &count, message));
    EXPECT_FALSE(CheckRows(board, map, &count, message));
    EXPECT_EQ(count, 0);
    EXPECT_STREQ(message, "");
}

TEST(CheckColumns, ResultTellsOnlyOfThisCallsFindings) {
    const CBoard alive = MakeBoard(8);
    CBoard map;
    ComputeAttackMap(alive, map);
    // Starting from 5 shows that the checks add without resetting, and that their result is not
    // merely a test for a nonzero count.
    int count = 5;
    char message[kMessageBufferSize] = {};
    EXPECT_FALSE(CheckColumns(alive, map, &count, message));
    EXPECT_FALSE(CheckRows(alive, map, &count, message));
    EXPECT_EQ(count, 5);

    const CBoard dead = MakeBoard(3, {{2, 2}});
    ComputeAttackMap(dead, map);
    EXPECT_TRUE(CheckColumns(dead, map, &count, message));
    EXPECT_EQ(count, 7);
    EXPECT_STREQ(message, "Error: too few possibilities vertical: 1");
    // True although no message is written: the result follows the two dead rows found, which take
    // the count from 7 to 9.
    EXPECT_TRUE(CheckRows(dead, map, &count, message));
    EXPECT_EQ(count, 9);
    EXPECT_STREQ(message, "Error: too few possibilities vertical: 1") << "first message stays";
}

TEST(FirstMessageRule, ABufferHoldingTextIsNeverWritten) {
    const CBoard board = MakeBoard(3, {{1, 1}, {2, 2}, {3, 3}});
    CBoard map;
    ComputeAttackMap(board, map);
    char message[kMessageBufferSize] = "--";
    int count = 0;
    EXPECT_TRUE(board.CountConflicts(&count, message));
    // Three queens on one diagonal make 3 pairs, each counted twice.
    EXPECT_EQ(count, 6);
    CheckColumns(board, map, &count, message);
    CheckRows(board, map, &count, message);
    EXPECT_STREQ(message, "--");
    EXPECT_EQ(std::memcmp(message, "--\0", 3), 0);
}

TEST(CountConflicts, ResetsTheCountAndCountsEachPairTwice) {
    const CBoard board = MakeBoard(8, {{1, 1}, {1, 4}, {1, 8}, {8, 8}});
    int count = 99;
    char message[kMessageBufferSize] = {};
    EXPECT_TRUE(board.CountConflicts(&count, message));
    // Column 1 holds 3 queens (3 pairs); 1,8 and 8,8 share row 8; 1,1 and 8,8
    // share the diagonal: 5 pairs.
    EXPECT_EQ(count, 10);
    // The queen on 1,1 also captures 1,8 and 8,8; 1,4 is named because its row comes first.
    EXPECT_STREQ(message, "Q 1, 1 vs Q 1, 4");
}

TEST(Checks, CellsOutsideTheActiveAreaAreNotRead) {
    // Junk queens and attack marks outside a 4x4 area change nothing.
    const CBoard board = MakeBoard(4, {{2, 1}, {4, 2}, {1, 3}, {3, 4}}, kQueen);
    CBoard map = FilledBoard(16, kAttacked);
    ComputeAttackMap(board, map);
    // The four queens solve 4x4, so a stray cell would show: a queen read at 5,1 would capture 2,1
    // along row 1 and raise the count.
    const Analysis a = Analyse(board);
    EXPECT_EQ(a.count, 0);
    EXPECT_TRUE(a.complete);
    EXPECT_STREQ(a.possibilities, "");
}

} // namespace
