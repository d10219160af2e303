// The position checks. Each finding raises the caller's count; the message of
// a finding is written only while the buffer's first byte is 0, so the first
// finding of a sequence stays in the buffer.
#include "board/board.h"

#include <cstdarg>
#include <cstdio>

namespace {

// Formats a finding into a buffer whose first byte is 0; such a buffer holds
// at least kMessageBufferSize bytes, and the text is cut to fit.
[[gnu::format(printf, 2, 3)]] void WriteMessage(char* pszMessage, const char* pszFormat, ...) {
    std::va_list args;
    va_start(args, pszFormat);
    std::vsnprintf(pszMessage, kMessageBufferSize, pszFormat, args);
    va_end(args);
}

enum class Line { Column, Row };

bool CheckLines(Line line, const CBoard& board, const CBoard& attackMap, int* pCount,
                char* pszMessage) {
    const int n = board.m_nSize;
    bool found = false;
    for (int a = 0; a < n; ++a) {
        bool hasQueen = false;
        bool hasFree = false;
        for (int b = 0; b < n; ++b) {
            const int col = line == Line::Column ? a : b;
            const int row = line == Line::Column ? b : a;
            hasQueen = hasQueen || board.m_cells[col][row] == kQueen;
            hasFree = hasFree || attackMap.m_cells[col][row] != kAttacked;
        }
        if (hasQueen || hasFree)
            continue;
        ++*pCount;
        found = true;
        if (pszMessage[0] == 0)
            WriteMessage(pszMessage,
                         line == Line::Column ? "Error: too few possibilities vertical: %i"
                                              : "Error: too few possibilities. horizontal: %i",
                         a + 1);
    }
    return found;
}

} // namespace

bool CBoard::CountConflicts(int* pCount, char* pszMessage) const {
    *pCount = 0;
    const int n = m_nSize;
    for (int row1 = 0; row1 < n; ++row1)
        for (int col1 = 0; col1 < n; ++col1) {
            if (m_cells[col1][row1] != kQueen)
                continue;
            for (int row2 = 0; row2 < n; ++row2)
                for (int col2 = 0; col2 < n; ++col2) {
                    if ((col2 == col1 && row2 == row1) || m_cells[col2][row2] != kQueen ||
                        !CanCapture(col1, row1, col2, row2))
                        continue;
                    ++*pCount;
                    if (pszMessage[0] == 0)
                        WriteMessage(pszMessage, "Q %i, %i vs Q %i, %i", col1 + 1, row1 + 1,
                                     col2 + 1, row2 + 1);
                }
        }
    return *pCount > 0;
}

bool CheckColumns(const CBoard& board, const CBoard& attackMap, int* pCount, char* pszMessage) {
    return CheckLines(Line::Column, board, attackMap, pCount, pszMessage);
}

bool CheckRows(const CBoard& board, const CBoard& attackMap, int* pCount, char* pszMessage) {
    return CheckLines(Line::Row, board, attackMap, pCount, pszMessage);
}

bool CBoard::IsComplete() const {
    for (int row = 0; row < m_nSize; ++row) {
        int queens = 0;
        for (int col = 0; col < m_nSize; ++col)
            if (m_cells[col][row] == kQueen)
                ++queens;
        if (queens != 1)
            return false;
    }
    return true;
}
