// The main frame. The two analysis panes copy the program-wide pane texts at
// every idle update, so they show the most recent analysis of any board.
#include "app/mainfrm.h"

#include "res/resource.h"
#include "view/velmarview.h"

#include <iterator>

namespace {

// Every non-zero id names the string that sets its pane's width.
constexpr UINT kIndicators[] = {
    ID_SEPARATOR,      ID_ERROR_PANE,    ID_POSSIBILITIES_PANE,
    ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL,
};

} // namespace

IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
ON_WM_CREATE()
ON_UPDATE_COMMAND_UI(ID_ERROR_PANE, &CMainFrame::OnUpdateErrorPane)
ON_UPDATE_COMMAND_UI(ID_POSSIBILITIES_PANE, &CMainFrame::OnUpdatePossibilitiesPane)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    return CMDIFrameWnd::PreCreateWindow(cs) ? TRUE : FALSE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;

    if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT,
                            WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS |
                                CBRS_FLYBY | CBRS_SIZE_DYNAMIC,
                            CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
        !m_toolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;

    if (!m_statusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_statusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))))
        return -1;
    // The strings alone could cut the longest messages of the checks; each
    // pane is widened for its own, and no more.
    fw::WidenPaneForText(&m_statusBar, m_statusBar.CommandToIndex(ID_ERROR_PANE),
                         kLongestConflictText);
    fw::WidenPaneForText(&m_statusBar, m_statusBar.CommandToIndex(ID_POSSIBILITIES_PANE),
                         kLongestShortageText);

    m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    // Dock bar 0: the side of the bar's own alignment, the top.
    DockControlBar(&m_toolBar, 0, nullptr);
    return 0;
}

// Enabled, or the pane would not draw its text.
void CMainFrame::OnUpdateErrorPane(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    pCmdUI->SetText(g_szErrorPaneText);
}

void CMainFrame::OnUpdatePossibilitiesPane(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    pCmdUI->SetText(g_szPossibilitiesPaneText);
}
