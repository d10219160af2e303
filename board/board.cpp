// The grid record, the capture rule and the attack map.
#include "board/board.h"

#include <cstdlib>

// Squares are addressed column first, and only the m_nSize by m_nSize corner is touched.
// ComputeAttackMap clears a map and has MarkAttacked stamp every queen's lines into it, straight
// through other queens. CanCapture tests the same lines for two squares without a board.
void CBoard::Clear() {
    for (int col = 0; col < m_nSize; ++col)
        for (int row = 0; row < m_nSize; ++row)
            m_cells[col][row] = kEmpty;
}

bool CBoard::IsInside(int col, int row) const {
    return col >= 0 && col < m_nSize && row >= 0 && row < m_nSize;
}

void CBoard::MarkAttacked(int col, int row) {
    const int n = m_nSize;
    for (int j = 0; j < n; ++j) {
        m_cells[col][j] = kAttacked;
        m_cells[j][row] = kAttacked;
    }
    for (int i = -n; i < n; ++i) {
        if (IsInside(col + i, row + i))
            m_cells[col + i][row + i] = kAttacked;
        if (IsInside(col + i, row - i))
            m_cells[col + i][row - i] = kAttacked;
    }
}

// A square captures itself, so callers comparing queens must skip that pair.
bool CanCapture(int col1, int row1, int col2, int row2) {
    if (col1 == col2)
        return true;
    if (row1 == row2)
        return true;
    // Differences taken in 64 bits: the rule accepts any integers.
    return std::llabs(static_cast<long long>(col1) - col2) ==
           std::llabs(static_cast<long long>(row1) - row2);
}

void ComputeAttackMap(const CBoard& board, CBoard& attackMap) {
    // The size comes first because Clear loops up to it; board must be another object, or its
    // queens would be wiped before they are read.
    attackMap.m_nSize = board.m_nSize;
    attackMap.Clear();
    for (int row = 0; row < board.m_nSize; ++row)
        for (int col = 0; col < board.m_nSize; ++col)
            if (board.m_cells[col][row] == kQueen)
                attackMap.MarkAttacked(col, row);
}
