// The board view as a class: its fields, its creation by the framework, its
// message map, and the analysis that every change of the board ends in.
#include "view/velmarview.h"

#include "document/velmardoc.h"
#include "res/resource.h"

char g_szErrorPaneText[kPaneTextSize];
char g_szPossibilitiesPaneText[kPaneTextSize];

int g_nLastRightCol = -1;
int g_nLastRightRow = -1;

IMPLEMENT_DYNCREATE(CVelmarView, CView)

BEGIN_MESSAGE_MAP(CVelmarView, CView)
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDOWN()
ON_COMMAND(ID_TOOLS_SOLVE, &CVelmarView::OnToolsSolve)
ON_COMMAND(ID_TOOLS_CLEARBOARD, &CVelmarView::OnToolsClearBoard)
ON_WM_RBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_CONTEXTMENU()
ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

// The scale and the cell size start at zero and the highlight board at size
// 0: until the first drawing has measured the screen, a click finds no square
// and clearing the marks touches no cell.
CVelmarView::CVelmarView()
    : m_rectPrint(), m_scale(), m_bFirstDraw(1), m_bLButtonDown(0), m_nCellSize(0),
      m_nTopMargin(10), m_nLeftMargin(10), m_highlight(), m_nErrorCount(0), m_bSolved(0) {
    g_szErrorPaneText[0] = 0;
    g_szPossibilitiesPaneText[0] = 0;
}

CVelmarView::~CVelmarView() = default;

CVelmarDoc* CVelmarView::GetDocument() const {
    return static_cast<CVelmarDoc*>(m_pDocument);
}

// The attack map is rebuilt first: the column and row checks read it. The
// dead-column message, when there is one, keeps the dead-row message out of
// its pane, since a check writes only into an empty buffer.
void CVelmarView::Analyze(CVelmarDoc* pDoc) {
    pDoc->UpdateAttackMap();
    g_szErrorPaneText[0] = 0;
    g_szPossibilitiesPaneText[0] = 0;
    m_nErrorCount = 0;
    pDoc->CountConflicts(&m_nErrorCount, g_szErrorPaneText);
    pDoc->CheckColumns(&m_nErrorCount, g_szPossibilitiesPaneText);
    pDoc->CheckRows(&m_nErrorCount, g_szPossibilitiesPaneText);
    m_bSolved = pDoc->IsComplete() ? 1 : 0;
}

// The other views analyse the same board, so the pane texts they leave are
// the ones this view's analysis wrote.
void CVelmarView::AnalyzeAndRepaint(CVelmarDoc* pDoc) {
    Analyze(pDoc);
    InvalidateRect(nullptr, TRUE);
    pDoc->UpdateAllViews(this);
}

// A view not drawn yet analyses at its first drawing.
void CVelmarView::OnUpdate(CView*, long, CObject*) {
    if (!m_bFirstDraw)
        Analyze(GetDocument());
    InvalidateRect(nullptr, TRUE);
}
