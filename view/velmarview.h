// The window on one board document: it keeps the result of its last
// analysis, draws and prints the board, turns mouse clicks and keys into
// moves and marks, runs the Clear Board and Solve commands, and shows a
// screen reader the board as a table of squares. The queen board itself
// belongs to the document.
#pragma once

#include "board/board.h"
#include "framework/accessible.h"
#include "framework/view.h"

class CVelmarDoc;

// The two status texts of the most recent analysis of any board, shared by
// every view; the main frame's panes only read them.
inline constexpr int kPaneTextSize = 100;
extern char g_szErrorPaneText[kPaneTextSize];
extern char g_szPossibilitiesPaneText[kPaneTextSize];
// The longest texts the analysis writes into each pane: a conflict between
// two squares whose numbers all have two digits, and a dead row 16.
inline constexpr char kLongestConflictText[] = "Q 16, 16 vs Q 16, 15";
inline constexpr char kLongestShortageText[] = "Error: too few possibilities. horizontal: 16";

// The square of the last right click that set marks, shared by every view of
// every board; (-1, -1) when none is remembered.
extern int g_nLastRightCol;
extern int g_nLastRightRow;

// lo when value < lo, hi when value > hi, else value.
int Clamp(int lo, int value, int hi);

// Fills font with the board's face at nHeight logical units, built from the
// font now selected in pDC, and selects it; returns the font it replaced.
CFont* SelectBoardFont(CDC* pDC, int nHeight, CFont* pFont);

class CVelmarView : public CView, public fw::AccessibleTable {
    DECLARE_DYNCREATE(CVelmarView)
protected:
    CVelmarView();

public:
    ~CVelmarView() override;

    CVelmarDoc* GetDocument() const;

    // How many completions Tools > Solve keeps to show; it counts them all.
    static constexpr int kStoreCapacity = 50;

    // Rebuilds the document's attack map, runs the checks into the error
    // count and the pane texts, and records whether the board is complete.
    void Analyze(CVelmarDoc* pDoc);

    void OnDraw(CDC* pDC) override;
    // Another view changed the board: analyse it here too and repaint, so
    // that this view's grid colour describes the board it draws.
    void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;
    // Draws one character at the glyph position of square (col, row).
    void DrawCellText(CDC* pDC, int col, int row, char ch, int h);

    CRect m_rectPrint;
    CPoint m_scale;
    BYTE m_bFirstDraw;
    BYTE m_bLButtonDown;
    int m_nCellSize;
    int m_nTopMargin;
    int m_nLeftMargin;
    CBoard m_highlight;
    int m_nErrorCount;
    BYTE m_bSolved;
    // The square the keyboard is on, counted from 0.
    int m_nCursorCol = 0;
    int m_nCursorRow = 0;

protected:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnToolsSolve();
    afx_msg void OnToolsClearBoard();
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);

    CString AccessibleName() const override;
    CString AccessibleDescription() const override;
    int ColumnCount() const override;
    int RowCount() const override;
    CString CellName(int col, int row) const override;
    void CurrentCell(int* pCol, int* pRow) const override;
    CRect CellRect(int col, int row) const override;

private:
    // The square under a client point in device units, with the scale of
    // the first screen drawing and the screen's last cell size; false when
    // the point is on no square or nothing has been measured yet.
    bool SquareAt(CPoint point, int* pCol, int* pRow) const;
    // The device units of 1000 logical units along x and y on this screen.
    void TakeScale(CDC* pDC);
    // After every change of the board through this view: analyse it, and
    // repaint the whole view with its background erased; the document's
    // other views follow.
    void AnalyzeAndRepaint(CVelmarDoc* pDoc);
    // What a left click on square (col, row) does after the release has
    // cleared the marks: the queen goes on or off, and the keyboard follows.
    void ToggleSquare(int col, int row);
    // What a right press does: on a square it marks the square's attackers
    // or forgets the remembered square; anywhere it clears the marks.
    void RightPress(bool bOnSquare, int col, int row);
    // The keyboard goes to square (col, row), which is inside the board.
    void MoveCursor(int col, int row);
    // What a screen reader is told: the whole position (the queens row by
    // row, the rows without one, the verdict); a toggle of square (col,
    // row) and the verdict after it; the marks a right press on (col, row)
    // left.
    CString PositionText() const;
    void AnnounceToggle(int col, int row);
    void AnnounceMarks(int col, int row);
    // The focus frame inside the cursor square, on the screen only: where
    // it lies (its outer edge, logical units) and how wide each of its two
    // rings is; drawing it; repainting where it lies.
    void CursorFrame(CRect* pRect, int* pWidth) const;
    void DrawCursor(CDC* pDC);
    void InvalidateCursor();

    DECLARE_MESSAGE_MAP()
};
