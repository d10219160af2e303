// What a screen reader reads of the view: the board as a table named after
// its window, one cell a square named with its state, the cursor square as
// the focused cell, and the grid's verdict as the table's description; and
// the sentences it is told as the board changes.
#include "view/velmarview.h"

#include "document/velmardoc.h"
#include "framework/frame.h"

#include <cstdio>
#include <string>

namespace {

std::string Square(int col, int row) {
    return "column " + std::to_string(col + 1) + ", row " + std::to_string(row + 1);
}

} // namespace

CString CVelmarView::AccessibleName() const {
    const CFrameWnd* pFrame = GetParentFrame();
    const CString title = pFrame ? pFrame->GetWindowText() : CString();
    const int n = GetDocument()->m_board.m_nSize;
    char szName[kPaneTextSize + 32];
    std::snprintf(szName, sizeof szName, "%s, %i by %i board", static_cast<const char*>(title), n,
                  n);
    return CString(szName);
}

// The board as it stands, worded as the analysis words it: its first
// conflict and its first shortage, else whether it is complete.
CString CVelmarView::AccessibleDescription() const {
    CVelmarDoc* pDoc = GetDocument();
    int nCount = 0;
    char szConflict[kPaneTextSize] = "";
    char szShortage[kPaneTextSize] = "";
    pDoc->CountConflicts(&nCount, szConflict);
    pDoc->CheckColumns(&nCount, szShortage);
    pDoc->CheckRows(&nCount, szShortage);
    std::string verdict;
    if (szConflict[0])
        verdict = std::string("error: ") + szConflict;
    if (szConflict[0] && szShortage[0])
        verdict += "; ";
    verdict += szShortage;
    if (verdict.empty())
        verdict = pDoc->IsComplete() ? "solved" : "no conflict";
    return CString(verdict);
}

int CVelmarView::ColumnCount() const {
    return GetDocument()->m_board.m_nSize;
}

int CVelmarView::RowCount() const {
    return GetDocument()->m_board.m_nSize;
}

// A queen is marked when it attacks the square of the last right click.
CString CVelmarView::CellName(int col, int row) const {
    const CVelmarDoc* pDoc = GetDocument();
    const char* pszState = "free";
    if (pDoc->m_board.m_cells[col][row] == kQueen)
        pszState =
            m_highlight.m_cells[col][row] == kMarked ? "queen, attacks the marked square" : "queen";
    else if (pDoc->m_attackMap.m_cells[col][row] == kAttacked)
        pszState = "attacked";
    return CString(Square(col, row) + ": " + pszState);
}

void CVelmarView::CurrentCell(int* pCol, int* pRow) const {
    *pCol = m_nCursorCol;
    *pRow = m_nCursorRow;
}

// Rounded outwards to whole pixels; empty until the first drawing has
// measured the screen.
CRect CVelmarView::CellRect(int col, int row) const {
    const int c = m_nCellSize;
    if (m_scale.x == 0 || m_scale.y == 0 || c == 0)
        return CRect();
    const int left = m_nLeftMargin + col * c;
    const int top = m_nTopMargin + row * c;
    return CRect(left * m_scale.x / 1000, top * m_scale.y / 1000, (left + c) * m_scale.x / 1000 + 1,
                 (top + c) * m_scale.y / 1000 + 1);
}

// The queens row by row, the rows that have none, and the verdict.
CString CVelmarView::PositionText() const {
    const CBoard& board = GetDocument()->m_board;
    std::string queens;
    std::string empty;
    int nQueens = 0;
    for (int row = 0; row < board.m_nSize; ++row) {
        bool bAny = false;
        for (int col = 0; col < board.m_nSize; ++col)
            if (board.m_cells[col][row] == kQueen) {
                queens += (nQueens ? ", row " : "row ") + std::to_string(row + 1) + " column " +
                          std::to_string(col + 1);
                ++nQueens;
                bAny = true;
            }
        if (!bAny)
            empty += (empty.empty() ? "" : ", ") + std::to_string(row + 1);
    }
    std::string text = std::to_string(nQueens) + (nQueens == 1 ? " queen" : " queens");
    if (nQueens)
        text += ": " + queens;
    text += empty.empty() ? "; no row empty" : "; rows still empty: " + empty;
    return CString(text + ". " + static_cast<const char*>(AccessibleDescription()));
}

void CVelmarView::AnnounceToggle(int col, int row) {
    const bool bQueen = GetDocument()->m_board.m_cells[col][row] == kQueen;
    const std::string what = bQueen ? "queen placed on " : "queen removed from ";
    fw::Announce(this, CString(what + Square(col, row) + ". " +
                               static_cast<const char*>(AccessibleDescription())));
}

// The marks just set, read from the highlight board, leaving out a queen
// on the square itself; or that the remembered square was forgotten.
void CVelmarView::AnnounceMarks(int col, int row) {
    if (g_nLastRightCol != col || g_nLastRightRow != row) {
        fw::Announce(this, CString("marks removed"));
        return;
    }
    const CBoard& board = GetDocument()->m_board;
    std::string attackers;
    int nAttackers = 0;
    for (int r = 0; r < board.m_nSize; ++r)
        for (int k = 0; k < board.m_nSize; ++k)
            if (m_highlight.m_cells[k][r] == kMarked && (k != col || r != row)) {
                attackers += (nAttackers ? " and Q " : "Q ") + std::to_string(k + 1) + ", " +
                             std::to_string(r + 1);
                ++nAttackers;
            }
    const std::string square =
        (board.m_cells[col][row] == kQueen ? "the queen on " : "") + Square(col, row);
    fw::Announce(this, CString(nAttackers ? square + " is attacked by " + attackers
                                          : "no queen attacks " + square));
}
