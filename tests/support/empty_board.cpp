// A new board's two boards, square by square, counted from 1 in messages.
#include "tests/support/empty_board.h"

#include "document/velmardoc.h"

#include <gtest/gtest.h>

void ExpectEmptyBoards(const CVelmarDoc& doc, int n) {
    ASSERT_EQ(doc.m_board.m_nSize, n);
    ASSERT_EQ(doc.m_attackMap.m_nSize, n);
    for (int col = 0; col < n; ++col)
        for (int row = 0; row < n; ++row) {
            EXPECT_EQ(doc.m_board.m_cells[col][row], ' ')
                << "board at " << col + 1 << ", " << row + 1;
            EXPECT_EQ(doc.m_attackMap.m_cells[col][row], ' ')
                << "attack map at " << col + 1 << ", " << row + 1;
        }
}
