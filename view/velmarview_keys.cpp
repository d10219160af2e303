// The view's keyboard: a cursor square that the arrows, Home and End move,
// Space or Enter to do there what a left click does, the context-menu key
// or Shift+F10 to do there what a right press does, and P to hear the whole
// position. A frame inside the
// cursor square shows it while the view has the focus.
#include "view/velmarview.h"

#include "document/velmardoc.h"

#include <algorithm>
#include <array>

namespace {

// Light outside and dark inside, so that the frame stands out against the
// white and grey squares and every grid colour. The dark ring is the one a
// glyph's ink may cross on a small square: ink drawn over black keeps the
// weight it has over white, and over yellow it would not.
constexpr COLORREF kCursorOuterColor = RGB(255, 220, 0);
constexpr COLORREF kCursorInnerColor = RGB(0, 0, 0);

// The four sides, nWidth wide, just inside rect (logical units, y upwards:
// top holds the lower y).
std::array<CRect, 4> Sides(const CRect& rect, int nWidth) {
    return {CRect(rect.left, rect.bottom - nWidth, rect.right, rect.bottom),
            CRect(rect.left, rect.top, rect.right, rect.top + nWidth),
            CRect(rect.left, rect.top, rect.left + nWidth, rect.bottom),
            CRect(rect.right - nWidth, rect.top, rect.right, rect.bottom)};
}

} // namespace

// Until the first drawing has measured the board, keys do nothing, as clicks
// find no square then.
void CVelmarView::OnKeyDown(UINT nChar, UINT, UINT nFlags) {
    if (m_bFirstDraw) {
        Default();
        return;
    }
    const int nLast = GetDocument()->m_board.m_nSize - 1;
    const bool bControl = GetKeyState(VK_CONTROL) < 0;
    switch (nChar) {
    case VK_LEFT:
        MoveCursor(std::max(0, m_nCursorCol - 1), m_nCursorRow);
        break;
    case VK_RIGHT:
        MoveCursor(std::min(nLast, m_nCursorCol + 1), m_nCursorRow);
        break;
    case VK_UP:
        MoveCursor(m_nCursorCol, std::max(0, m_nCursorRow - 1));
        break;
    case VK_DOWN:
        MoveCursor(m_nCursorCol, std::min(nLast, m_nCursorRow + 1));
        break;
    case VK_HOME:
        MoveCursor(0, bControl ? 0 : m_nCursorRow);
        break;
    case VK_END:
        MoveCursor(nLast, bControl ? nLast : m_nCursorRow);
        break;
    case VK_SPACE:
    case VK_RETURN:
        // A click: the release clears the marks, toggles and disarms. A key
        // held down toggles once.
        if (!(nFlags & KF_REPEAT)) {
            m_highlight.Clear();
            ToggleSquare(m_nCursorCol, m_nCursorRow);
            m_bLButtonDown = 0;
            AnnounceToggle(m_nCursorCol, m_nCursorRow);
        }
        break;
    case 'P':
        fw::Announce(this, PositionText());
        break;
    default:
        break;
    }
    Default();
}

// The framework sends this for the keyboard only: a right press on the
// cursor square.
void CVelmarView::OnContextMenu(CWnd*, CPoint) {
    if (!m_bFirstDraw) {
        RightPress(true, m_nCursorCol, m_nCursorRow);
        AnnounceMarks(m_nCursorCol, m_nCursorRow);
    }
    Default();
}

void CVelmarView::OnSetFocus(CWnd*) {
    InvalidateCursor();
    Default();
}

void CVelmarView::OnKillFocus(CWnd*) {
    InvalidateCursor();
    Default();
}

void CVelmarView::MoveCursor(int col, int row) {
    if (col == m_nCursorCol && row == m_nCursorRow)
        return;
    InvalidateCursor();
    m_nCursorCol = col;
    m_nCursorRow = row;
    InvalidateCursor();
}

// Two rings just inside the grid line, which stays whole, in the margin that
// a glyph leaves around its ink. On small squares the ink nearly fills the
// square and crosses the dark ring; there the glyph is drawn again over it.
void CVelmarView::CursorFrame(CRect* pRect, int* pWidth) const {
    const int c = m_nCellSize;
    const int nInset = (Clamp(3, c / 30, 100) + 1) / 2;
    // The fewest logical units that always cover a whole device pixel.
    const int nPixel = std::max(1, (1000 + m_scale.x - 1) / std::max(1, m_scale.x));
    *pWidth = std::max(nPixel, c / 30);
    const int left = m_nLeftMargin + m_nCursorCol * c;
    const int top = -(m_nTopMargin + m_nCursorRow * c);
    *pRect = CRect(left + nInset, top - c + nInset, left + c - nInset, top - nInset);
}

void CVelmarView::DrawCursor(CDC* pDC) {
    CRect rect;
    int nWidth = 0;
    CursorFrame(&rect, &nWidth);
    for (const CRect& side : Sides(rect, nWidth))
        pDC->FillSolidRect(&side, kCursorOuterColor);
    rect = CRect(rect.left + nWidth, rect.top + nWidth, rect.right - nWidth, rect.bottom - nWidth);
    for (const CRect& side : Sides(rect, nWidth))
        pDC->FillSolidRect(&side, kCursorInnerColor);
}

// Only the frame's band is erased and drawn anew, so the rest of the picture
// stays as it was, stale or not. Before the board has been measured the
// whole view goes.
void CVelmarView::InvalidateCursor() {
    if (m_scale.x == 0 || m_scale.y == 0 || m_nCellSize == 0) {
        InvalidateRect(nullptr, TRUE);
        return;
    }
    CRect rect;
    int nWidth = 0;
    CursorFrame(&rect, &nWidth);
    for (const CRect& side : Sides(rect, 2 * nWidth)) {
        const CRect device(side.left * m_scale.x / 1000 - 1, -side.bottom * m_scale.y / 1000 - 1,
                           side.right * m_scale.x / 1000 + 2, -side.top * m_scale.y / 1000 + 2);
        InvalidateRect(&device, TRUE);
    }
}
