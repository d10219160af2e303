// What a screen reader reads of the view: the board as a table named after
// its window, one cell a square with its state, the cursor square as the
// focused cell, and the grid's verdict as the table's description.
#include "view/velmarview.h"

#include "document/velmardoc.h"
#include "framework/frame.h"

#include <cstdio>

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
// conflict, else its first shortage, else whether it is complete.
CString CVelmarView::AccessibleDescription() const {
    CVelmarDoc* pDoc = GetDocument();
    int nCount = 0;
    char szConflict[kPaneTextSize] = "";
    char szShortage[kPaneTextSize] = "";
    pDoc->CountConflicts(&nCount, szConflict);
    pDoc->CheckColumns(&nCount, szShortage);
    pDoc->CheckRows(&nCount, szShortage);
    if (szConflict[0])
        return CString(std::string("error: ") + szConflict);
    if (szShortage[0])
        return CString(szShortage);
    return CString(pDoc->IsComplete() ? "solved" : "no conflict");
}

int CVelmarView::ColumnCount() const {
    return GetDocument()->m_board.m_nSize;
}

int CVelmarView::RowCount() const {
    return GetDocument()->m_board.m_nSize;
}

CString CVelmarView::CellName(int col, int row) const {
    char szName[48];
    std::snprintf(szName, sizeof szName, "column %i, row %i", col + 1, row + 1);
    return CString(szName);
}

// A queen is marked when it attacks the square of the last right click.
CString CVelmarView::CellState(int col, int row) const {
    const CVelmarDoc* pDoc = GetDocument();
    if (pDoc->m_board.m_cells[col][row] == kQueen)
        return CString(m_highlight.m_cells[col][row] == kMarked ? "queen, attacks the marked square"
                                                                : "queen");
    return CString(pDoc->m_attackMap.m_cells[col][row] == kAttacked ? "attacked" : "free");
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
