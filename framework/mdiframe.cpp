// CMDIFrameWnd: the main window with its MDI client. The active child
// decides the menu bar (its document type's menu, or the frame's own when no
// child is open), the title, and where commands go first.
#include "framework/frame.h"

#include "framework/app.h"
#include "framework/doc.h"
#include "framework/qt/frame_state.h"
#include "framework/qt/menus.h"
#include "framework/view.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

// Keeps the frame's record of the active child, m_pState->activeChild, in step with the QMdiArea.
// Both directions meet in MDIActivate: a change made in the area arrives through the signal
// connected in OnCreateClient, and a change made by code is passed on to the area from there.
// Command routing, titles and the search for the active view read the record through MDIGetActive
// and do not ask the area. Until OnCreateClient has stored the area, the arranging commands find
// none and do nothing.
IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
ON_COMMAND(ID_WINDOW_NEW, &CMDIFrameWnd::OnWindowNew)
ON_COMMAND(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnWindowCascade)
ON_COMMAND(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnWindowTile)
ON_COMMAND(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnWindowTile)
ON_COMMAND(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnWindowArrange)
ON_UPDATE_COMMAND_UI_RANGE(ID_WINDOW_NEW, ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
ON_COMMAND_RANGE(AFX_IDM_FIRST_MDICHILD, AFX_IDM_LAST_MDICHILD, &CMDIFrameWnd::OnWindowActivate)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() = default;
CMDIFrameWnd::~CMDIFrameWnd() = default;

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext) {
    return CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

// Fails when the frame's widget is no QMainWindow, since only that can hold the area as its
// central widget. The main window owns the area from then on; m_pState only refers to it.
BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*) {
    auto* window = qobject_cast<QMainWindow*>(m_hWnd);
    if (!window)
        return FALSE;
    auto* area = new QMdiArea(window);
    window->setCentralWidget(area);
    m_pState->mdiArea = area;
    // The lambda holds a guarded pointer to the widget and looks the frame up at each signal, so a
    // signal that comes when the frame is gone finds nothing and returns.
    QPointer<QWidget> self = m_hWnd;
    QObject::connect(area, &QMdiArea::subWindowActivated, window, [self](QMdiSubWindow* sub) {
        auto* pFrame = fw::WndOf<CMDIFrameWnd>(self);
        // Losing the application's focus (a dialog opening) is no change of child.
        if (!pFrame || (!sub && pFrame->State().mdiArea->currentSubWindow()))
            return;
        // A null sub gets this far only when the area has no current child left;
        // MDIActivate(nullptr) then clears the record and brings back the frame's own menu.
        pFrame->MDIActivate(sub ? CWnd::FromHandle(sub) : nullptr);
    });
    return TRUE;
}

// Null while no child is active, and *pbMaximized is then FALSE. The pointer may be null when the
// caller does not need that answer.
CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
    auto* pChild = fw::WndOf<CMDIChildWnd>(m_pState->activeChild);
    if (pbMaximized)
        *pbMaximized = pChild && pChild->m_hWnd->isMaximized();
    return pChild;
}

// Anything but a CMDIChildWnd, null included, counts as "no child".
void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
    auto* pChild = dynamic_cast<CMDIChildWnd*>(pWndActivate);
    QMdiArea* area = m_pState->mdiArea;
    if (pChild && area && area->currentSubWindow() != pChild->m_hWnd)
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(pChild->m_hWnd));
    // Read only after setActiveSubWindow, which can emit subWindowActivated and so enter this
    // method a second time. The inner call has then switched the record and told the views, and
    // pOld equals pChild here, so that no view is told twice.
    CMDIChildWnd* pOld = MDIGetActive();
    if (pOld != pChild) {
        // Set before the views are told, so that a view asking for the active child from
        // OnActivateView gets the new one.
        m_pState->activeChild = pChild ? pChild->m_hWnd : nullptr;
        if (pOld)
            if (CView* pView = pOld->GetActiveView())
                pView->OnActivateView(FALSE, nullptr, pView);
        if (pChild)
            if (CView* pView = pChild->GetActiveView())
                pView->OnActivateView(TRUE, pView, nullptr);
    }
    // The menu follows also when the old child went without telling anyone.
    const UINT menuId = pChild ? pChild->GetResourceID() : m_pState->nIDResource;
    // The menu bar is built anew only when the resource id differs; going between two children of
    // the same document type keeps the one that is there.
    if (auto* window = qobject_cast<QMainWindow*>(m_hWnd);
        window && menuId != m_pState->menu.menuId)
        fw::BuildMenuBar(this, window, menuId);
    UpdateCommandUI();
}

void CMDIFrameWnd::MDINext() {
    if (m_pState->mdiArea)
        m_pState->mdiArea->activateNextSubWindow();
}

void CMDIFrameWnd::MDIPrev() {
    if (m_pState->mdiArea)
        m_pState->mdiArea->activatePreviousSubWindow();
}

void CMDIFrameWnd::MDICascade() {
    if (m_pState->mdiArea)
        m_pState->mdiArea->cascadeSubWindows();
}

void CMDIFrameWnd::MDITile() {
    if (m_pState->mdiArea)
        m_pState->mdiArea->tileSubWindows();
}

void CMDIFrameWnd::MDIIconArrange() {
    // Minimised children line up along the bottom edge of the client area.
    QMdiArea* area = m_pState->mdiArea;
    if (!area)
        return;
    // Children that are not minimised take up no room in the row. Two minimised ones 160 wide and
    // 30 high in a viewport 600 high go to (0, 570) and (160, 570).
    int x = 0;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized())
            continue;
        sub->move(x, area->viewport()->height() - sub->height());
        x += sub->width();
    }
}

// The frame stands in for a missing child, so the result is never null.
CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
    CMDIChildWnd* pChild = MDIGetActive();
    return pChild ? static_cast<CFrameWnd*>(pChild) : this;
}

CView* CMDIFrameWnd::GetActiveView() const {
    CMDIChildWnd* pChild = MDIGetActive();
    return pChild ? pChild->GetActiveView() : nullptr;
}

// The active child is asked first, then this frame's own message map, then the application; the
// first that handles the command ends the search.
BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CMDIChildWnd* pChild = MDIGetActive();
        pChild && pChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (DispatchCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    BOOL bMaximized = FALSE;
    MDIGetActive(&bMaximized);
    if (bMaximized && m_hWnd) {
        // The MDI area adds a maximised child's own title to the frame's,
        // "Velmar - [Velmar1]": the document's title would come twice.
        const QString title = fw::ToQ(m_pState->strTitle);
        // A title that already carries the child's part is left alone, as setting it again would
        // cut that part off.
        if (!m_hWnd->windowTitle().startsWith(title + QStringLiteral(" - [")))
            m_hWnd->setWindowTitle(title);
    } else {
        CFrameWnd::OnUpdateFrameTitle(bAddToTitle); // the active child's document
    }
    // All children are done, not just the active one: opening or closing a second window on a
    // document changes the numbers in the titles of the others.
    if (QMdiArea* area = m_pState->mdiArea)
        for (QMdiSubWindow* sub : area->subWindowList())
            if (auto* pSub = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandle(sub)))
                pSub->OnUpdateFrameTitle(TRUE);
}

void CMDIFrameWnd::OnWindowNew() {
    CMDIChildWnd* pActive = MDIGetActive();
    CDocument* pDoc = pActive ? pActive->GetActiveDocument() : nullptr;
    CDocTemplate* pTemplate = pDoc ? pDoc->GetDocTemplate() : nullptr;
    if (!pTemplate)
        return;
    // The new frame shows the same document, with the active child passed along as the frame to go
    // by. Without a new frame there is nothing to update.
    if (CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDoc, pActive))
        pTemplate->InitialUpdateFrame(pFrame, pDoc);
}

void CMDIFrameWnd::OnWindowCascade() {
    MDICascade();
}
void CMDIFrameWnd::OnWindowTile() {
    MDITile();
}
void CMDIFrameWnd::OnWindowArrange() {
    MDIIconArrange();
}

void CMDIFrameWnd::OnWindowActivate(UINT nID) {
    QMdiArea* area = m_pState->mdiArea;
    if (!area)
        return;
    const QList<QMdiSubWindow*> children = area->subWindowList(QMdiArea::CreationOrder);
    // The first id of the range stands for the oldest child, index 0. The message map lets no
    // smaller id through, and an id past the last open child does nothing.
    const auto index = static_cast<qsizetype>(nID - AFX_IDM_FIRST_MDICHILD);
    if (index < children.size())
        MDIActivate(CWnd::FromHandle(children[index]));
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI) {
    pCmdUI->Enable(MDIGetActive() != nullptr);
}
