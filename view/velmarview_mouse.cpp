// The view's input: a left click puts a queen on a square or takes it away,
// a right click marks the queens that attack a square, and Clear Board
// empties the board. Points arrive in device units of the client area.
#include "view/velmarview.h"

#include "document/velmardoc.h"

// A point on the board's left edge belongs to the margin, one on its top
// edge to row 0; a point on a grid line belongs to the square to its right
// or below it. Before the first screen drawing there is no scale, and a
// drawing area too small for a square of one unit leaves a cell size of 0:
// either way there is nothing to divide by, and no square is taken.
bool CVelmarView::SquareAt(CPoint point, int* pCol, int* pRow) const {
    if (m_scale.x == 0 || m_scale.y == 0 || m_nCellSize == 0)
        return false;
    const int x = point.x * 1000 / m_scale.x;
    const int y = point.y * 1000 / m_scale.y;
    const int dx = x - m_nLeftMargin;
    const int dy = y - m_nTopMargin;
    if (dx <= 0 || dy < 0)
        return false;
    const int col = dx / m_nCellSize;
    const int row = dy / m_nCellSize;
    if (!GetDocument()->m_board.IsInside(col, row))
        return false;
    *pCol = col;
    *pRow = row;
    return true;
}

void CVelmarView::OnLButtonDown(UINT, CPoint) {
    m_bLButtonDown = 1;
    Default();
}

// Every release clears the marks; only a release after a press in this view
// toggles. The marks' queens stay red on the screen until the next repaint.
void CVelmarView::OnLButtonUp(UINT, CPoint point) {
    m_highlight.Clear();
    if (m_bLButtonDown) {
        int col = 0;
        int row = 0;
        if (SquareAt(point, &col, &row))
            ToggleSquare(col, row);
        m_bLButtonDown = 0;
    }
    Default();
}

void CVelmarView::ToggleSquare(int col, int row) {
    CVelmarDoc* pDoc = GetDocument();
    char& cell = pDoc->m_board.m_cells[col][row];
    cell = cell == kQueen ? kEmpty : kQueen;
    AnalyzeAndRepaint(pDoc);
    MoveCursor(col, row);
}

// A second right press on the remembered square forgets it and marks
// nothing; a press outside the board clears the marks but keeps the square.
// The repaint draws over the old picture: each glyph's opaque box takes its
// new colour.
void CVelmarView::OnRButtonDown(UINT, CPoint point) {
    int col = 0;
    int row = 0;
    const bool bOnSquare = SquareAt(point, &col, &row);
    RightPress(bOnSquare, col, row);
    Default();
}

void CVelmarView::RightPress(bool bOnSquare, int col, int row) {
    m_highlight.Clear();
    if (bOnSquare) {
        if (col == g_nLastRightCol && row == g_nLastRightRow) {
            g_nLastRightCol = -1;
            g_nLastRightRow = -1;
        } else {
            g_nLastRightCol = col;
            g_nLastRightRow = row;
            const CBoard& board = GetDocument()->m_board;
            for (int r = 0; r < board.m_nSize; ++r)
                for (int k = 0; k < board.m_nSize; ++k)
                    if (board.m_cells[k][r] == kQueen && CanCapture(k, r, col, row))
                        m_highlight.m_cells[k][r] = kMarked;
        }
    }
    InvalidateRect(nullptr, FALSE);
}

// The marks, the remembered square and the armed button are left as they
// are.
void CVelmarView::OnToolsClearBoard() {
    CVelmarDoc* pDoc = GetDocument();
    pDoc->m_board.Clear();
    AnalyzeAndRepaint(pDoc);
    fw::Announce(this, CString("board cleared. ") + AccessibleDescription());
}
