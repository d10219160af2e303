// Drawing and printing the board: one OnDraw for the screen, the printer and
// print preview, in hundredths of an inch with y upwards, sized to whatever
// area it is given. The first drawing also measures the screen for clicks.
#include "view/velmarview.h"

#include "document/velmardoc.h"

#include <cstdio>

namespace {

constexpr COLORREF kErrorGridColor = RGB(255, 50, 50);
constexpr COLORREF kSolvedGridColor = RGB(50, 255, 50);
constexpr COLORREF kGridColor = RGB(0, 0, 0);
constexpr COLORREF kAttackedSquareColor = RGB(200, 200, 200);
constexpr COLORREF kQueenColor = RGB(0, 0, 200);
constexpr COLORREF kMarkedQueenColor = RGB(200, 0, 0);
constexpr COLORREF kTextBackground = RGB(255, 255, 255);

} // namespace

int Clamp(int lo, int value, int hi) {
    if (value < lo)
        return lo;
    if (value > hi)
        return hi;
    return value;
}

CFont* SelectBoardFont(CDC* pDC, int nHeight, CFont* pFont) {
    LOGFONT logFont;
    pDC->GetCurrentFont()->GetLogFont(&logFont);
    logFont.lfHeight = nHeight;
    logFont.lfWidth = 0;
    logFont.lfItalic = 0;
    logFont.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
    std::snprintf(logFont.lfFaceName, sizeof logFont.lfFaceName, "%s", "Times New Roman");
    pFont->CreateFontIndirect(&logFont);
    return pDC->SelectObject(pFont);
}

void CVelmarView::TakeScale(CDC* pDC) {
    m_scale = CPoint(1000, -1000);
    pDC->LPtoDP(&m_scale);
}

void CVelmarView::OnDraw(CDC* pDC) {
    CVelmarDoc* pDoc = GetDocument();
    pDC->SetMapMode(MM_LOENGLISH);

    CRect area;
    if (pDC->IsPrinting())
        area = m_rectPrint;
    else
        GetClientRect(&area);
    CPoint corner(area.right, area.bottom);
    pDC->DPtoLP(&corner);

    const int n = pDoc->m_board.m_nSize;
    const int side = corner.x < -corner.y ? corner.x : -corner.y;
    // Clicks always map with the screen's cell size: a page keeps its own
    // for its own drawing only, and the screen's comes back at the end.
    const int nScreenCellSize = m_nCellSize;
    m_nCellSize = side / (n + 1);

    // The scale comes from the screen only: a printer's or a preview page's
    // resolution and origin say nothing about where the mouse points. When
    // a view is printed before it was ever shown, the first screen drawing
    // takes the scale instead.
    if (!pDC->IsPrinting() && m_scale == CPoint())
        TakeScale(pDC);
    if (m_bFirstDraw) {
        m_bFirstDraw = 0;
        Analyze(pDoc);
        m_highlight.m_nSize = n;
        m_highlight.Clear();
    }

    const int c = m_nCellSize;
    const int L = m_nLeftMargin;
    const int T = m_nTopMargin;

    CFont boardFont;
    CFont* pOldFont = SelectBoardFont(pDC, Clamp(5, c * 8 / 10, 5000), &boardFont);
    const int h = pDC->GetTextExtent("0", 1).cx / 2;

    const COLORREF gridColor = m_nErrorCount > 0 ? kErrorGridColor
                               : m_bSolved       ? kSolvedGridColor
                                                 : kGridColor;
    CPen gridPen(PS_SOLID, Clamp(3, c / 30, 100), gridColor);
    CPen* pOldPen = pDC->SelectObject(&gridPen);

    for (int i = 0; i <= n; ++i) {
        pDC->MoveTo(L, -T - i * c);
        pDC->LineTo(L + n * c, -T - i * c);
    }
    for (int j = 0; j <= n; ++j) {
        pDC->MoveTo(L + j * c, -T);
        pDC->LineTo(L + j * c, -T - n * c);
    }

    const int e = c / 10;
    const int s = c * 8 / 10;
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col)
            if (pDoc->m_board.m_cells[col][row] != kQueen &&
                pDoc->m_attackMap.m_cells[col][row] == kAttacked) {
                const int left = L + col * c + e;
                const int bottom = -(T + row * c + e);
                const CRect grey(left, bottom - s, left + s, bottom);
                pDC->FillSolidRect(&grey, kAttackedSquareColor);
            }

    // Marked queens are drawn in a pass of their own, after the others, so
    // that the text colour changes once. The background mode stays opaque:
    // every glyph sits on a white box.
    const auto drawQueens = [&](bool bMarked) {
        for (int row = 0; row < n; ++row)
            for (int col = 0; col < n; ++col)
                if ((m_highlight.m_cells[col][row] == kMarked) == bMarked &&
                    pDoc->m_board.m_cells[col][row] == kQueen)
                    DrawCellText(pDC, col, row, kQueen, h);
    };
    pDC->SetTextColor(kQueenColor);
    pDC->SetBkColor(kTextBackground);
    drawQueens(false);
    pDC->SetTextColor(kMarkedQueenColor);
    drawQueens(true);

    // The keyboard's square is the screen's business: pages never show it.
    // The frame goes under the ink of a queen there: the glyph is drawn
    // again over it, without its box, so that the queen shows whole.
    if (!pDC->IsPrinting() && CWnd::GetFocus() == this) {
        DrawCursor(pDC);
        const int col = m_nCursorCol;
        const int row = m_nCursorRow;
        if (pDoc->m_board.m_cells[col][row] == kQueen) {
            pDC->SetTextColor(m_highlight.m_cells[col][row] == kMarked ? kMarkedQueenColor
                                                                       : kQueenColor);
            const int nOldMode = pDC->SetBkMode(TRANSPARENT);
            DrawCellText(pDC, col, row, kQueen, h);
            pDC->SetBkMode(nOldMode);
        }
    }

    pDC->SelectObject(pOldPen);
    gridPen.DeleteObject();
    pDC->SelectObject(pOldFont);
    boardFont.DeleteObject();

    if (pDC->IsPrinting())
        m_nCellSize = nScreenCellSize;
}

void CVelmarView::DrawCellText(CDC* pDC, int col, int row, char ch, int h) {
    char text[2] = {ch, 0};
    const int x = col * m_nCellSize + m_nLeftMargin + h;
    const int y = -(row * m_nCellSize + m_nTopMargin + h / 2);
    // Not clipped, so only the top-left corner places the text.
    CRect rect(x, y, x + m_nCellSize, y - m_nCellSize);
    pDC->DrawText(text, 1, &rect, DT_NOCLIP);
}

BOOL CVelmarView::OnPreparePrinting(CPrintInfo* pInfo) {
    return DoPreparePrinting(pInfo);
}

void CVelmarView::OnBeginPrinting(CDC*, CPrintInfo*) {}

// The page's drawing rectangle is kept for OnDraw, which draws into it as
// into the client area.
void CVelmarView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    m_rectPrint = pInfo->m_rectDraw;
    CView::OnPrint(pDC, pInfo);
}

void CVelmarView::OnEndPrinting(CDC*, CPrintInfo*) {}
