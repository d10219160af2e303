// Small helpers shared by the board tests: boards built from queen squares
// counted from 1, as the program's messages count them.
#pragma once

#include "board/board.h"

#include <string>
#include <utility>
#include <vector>

struct Square {
    int col; // counted from 1
    int row; // counted from 1
};

// Every cell of the whole grid set to fill.
inline CBoard FilledBoard(int n, char fill) {
    CBoard board;
    for (auto& column : board.m_cells)
        for (char& cell : column)
            cell = fill;
    board.m_nSize = n;
    return board;
}

// A board of size n whose cells outside the active area hold fill, with the
// active area cleared and the queens placed.
inline CBoard MakeBoard(int n, const std::vector<Square>& queens = {}, char fill = '#') {
    CBoard board = FilledBoard(n, fill);
    board.Clear();
    for (const Square& q : queens)
        board.m_cells[q.col - 1][q.row - 1] = kQueen;
    return board;
}

// The columns (from 1) of each row's queen, rows from the top; 0 for a row
// without a queen.
inline std::vector<int> QueenColumns(const CBoard& board) {
    std::vector<int> columns;
    for (int row = 0; row < board.m_nSize; ++row) {
        int found = 0;
        for (int col = 0; col < board.m_nSize; ++col)
            if (board.m_cells[col][row] == kQueen)
                found = col + 1;
        columns.push_back(found);
    }
    return columns;
}

inline int CountCells(const CBoard& board, char marker) {
    int count = 0;
    for (int col = 0; col < board.m_nSize; ++col)
        for (int row = 0; row < board.m_nSize; ++row)
            if (board.m_cells[col][row] == marker)
                ++count;
    return count;
}

inline bool SameRecord(const CBoard& a, const CBoard& b) {
    if (a.m_nSize != b.m_nSize)
        return false;
    for (int col = 0; col < kMaxBoardSize; ++col)
        for (int row = 0; row < kMaxBoardSize; ++row)
            if (a.m_cells[col][row] != b.m_cells[col][row])
                return false;
    return true;
}
