// CFrameWnd: a top-level frame window made from a resource id (menu,
// accelerators, title), its control bars, titling, the message pane and the
// routing of commands through the active view, the frame and the application.
#include "framework/frame.h"

#include "framework/app.h"
#include "framework/bars.h"
#include "framework/doc.h"
#include "framework/internal/frame_state.h"
#include "framework/internal/framework_side.h"
#include "framework/internal/lock_keys.h"
#include "framework/internal/menus.h"
#include "framework/internal/screen.h"
#include "framework/internal/widgets.h"
#include "framework/view.h"

#include <QCloseEvent>
#include <QTimer>
#include <QToolBar>

// Creates a frame window from the resources of one id and handles its bars, title, command routing
// and closing. LoadFrame builds the Qt window and then sends the create message, which runs
// through OnCreate to OnCreateClient, where the view is made and becomes active. Routing, titling
// and the document lookup start from that active view. A frame deletes itself in PostNcDestroy, so
// its members must not be used once a call has destroyed it.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_COMMAND_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, &CFrameWnd::OnViewBar)
ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu)
ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL, &CFrameWnd::OnUpdateKeyIndicator)
END_MESSAGE_MAP()

namespace {
// Where a frame opens before the user moves it.
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;
} // namespace

CFrameWnd::CFrameWnd() : m_pState(std::make_unique<fw::FrameState>()) {}

// Keeps the application from holding a dangling main window pointer, which OnClose compares
// against.
CFrameWnd::~CFrameWnd() {
    if (CWinApp* pApp = AfxGetApp(); pApp && pApp->m_pMainWnd == this)
        pApp->m_pMainWnd = nullptr;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext) {
    const CAcceleratorResource* accel = fw::FindAccelerator(nIDResource);
    const char* title = fw::FindString(nIDResource);
    CREATESTRUCT cs;
    cs.style = dwDefaultStyle;
    cs.hwndParent = pParentWnd;
    cs.lpCreateParams = pContext;
    // Starting values: PreCreateWindow may change them before the resize below, and FitToScreen
    // has its turn afterwards.
    cs.cx = kDefaultWidth;
    cs.cy = kDefaultHeight;
    // A frame that fails is gone, as if its window had been destroyed.
    if (!fw::FindMenu(nIDResource) || !accel || !title || !PreCreateWindow(cs)) {
        // Deletes this frame, so return at once without touching a member. Callers must neither
        // use nor delete a frame whose LoadFrame returned FALSE.
        PostNcDestroy();
        return FALSE;
    }
    m_pState->nIDResource = nIDResource;
    // Taken after PreCreateWindow, so an override that drops FWS_ADDTOTITLE also keeps the
    // document's name out of the title.
    m_pState->dwStyle = cs.style;
    m_pState->strTitle = fw::FromQ(fw::FirstField(title));

    auto* window = new fw::MainWindow;
    fw::FrameworkSide::AttachWidget(*this, window);
    window->resize(cs.cx, cs.cy);
    fw::FitToScreen(window);
    window->setWindowTitle(fw::ToQ(m_pState->strTitle));
    if (const QIcon icon = fw::LoadIcon(nIDResource); !icon.isNull())
        window->setWindowIcon(icon);
    fw::BuildMenuBar(this, window, nIDResource);
    fw::InstallAccelerators(this, window, *accel);

    if (!fw::FrameworkSide::SendCreateMessage(*this, cs))
        return FALSE; // gone with its window
    OnUpdateFrameTitle(TRUE);
    return TRUE;
}

// Turns the BOOL of OnCreateClient into the message's convention: 0 goes on, -1 makes LoadFrame
// fail.
int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    auto* pContext = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    return OnCreateClient(lpCreateStruct, pContext) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    // No context or no view class is not an error: the frame is simply created without a view.
    if (!pContext || !pContext->m_pNewViewClass)
        return TRUE;
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    auto* pView = dynamic_cast<CView*>(pObject);
    if (!pView) {
        delete pObject;
        return FALSE;
    }
    if (!fw::FrameworkSide::CreateView(*pView, this, pContext))
        return FALSE; // the view is gone with its window
    // Must follow CreateView, because the active view is remembered by its widget, which has to
    // exist by now.
    SetActiveView(pView);
    return TRUE;
}

void CFrameWnd::PostNcDestroy() {
    // Requires that the frame was made with new; one on the stack or inside another object must
    // not reach this.
    delete this;
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle) {
    m_pState->dwDockStyle = dwDockStyle;
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, const CRect*) {
    auto* window = qobject_cast<QMainWindow*>(m_hWnd);
    auto* bar = qobject_cast<QToolBar*>(pBar ? pBar->m_hWnd : nullptr);
    if (!window || !bar)
        return;
    // The first matching side wins, in the order top, bottom, left, right; a value with none of
    // them docks at the top.
    const DWORD side = nDockBarID ? nDockBarID : pBar->GetBarStyle();
    Qt::ToolBarArea area = Qt::TopToolBarArea;
    if (side & CBRS_ALIGN_TOP)
        area = Qt::TopToolBarArea;
    else if (side & CBRS_ALIGN_BOTTOM)
        area = Qt::BottomToolBarArea;
    else if (side & CBRS_ALIGN_LEFT)
        area = Qt::LeftToolBarArea;
    else if (side & CBRS_ALIGN_RIGHT)
        area = Qt::RightToolBarArea;
    Qt::ToolBarAreas allowed;
    // A side is open to dragging when both the bar and the frame accept it: a bar for top and
    // bottom in a frame for top and left keeps top alone.
    const DWORD dock = pBar->GetDockingStyle() & m_pState->dwDockStyle;
    if (dock & CBRS_ALIGN_TOP)
        allowed |= Qt::TopToolBarArea;
    if (dock & CBRS_ALIGN_BOTTOM)
        allowed |= Qt::BottomToolBarArea;
    if (dock & CBRS_ALIGN_LEFT)
        allowed |= Qt::LeftToolBarArea;
    if (dock & CBRS_ALIGN_RIGHT)
        allowed |= Qt::RightToolBarArea;
    // The starting side is added even if the masks exclude it, so the bar is allowed where it is
    // placed. With no side in common the bar is fixed: neither movable nor floatable.
    bar->setAllowedAreas(allowed | area);
    bar->setMovable(allowed != Qt::ToolBarAreas());
    bar->setFloatable(allowed != Qt::ToolBarAreas());
    window->addToolBar(area, bar);
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL) {
    if (pBar && pBar->m_hWnd)
        pBar->m_hWnd->setVisible(bShow != FALSE);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) const {
    for (const QPointer<QWidget>& widget : m_pState->bars)
        if (auto* pBar = fw::WndOf<CControlBar>(widget);
            pBar && static_cast<UINT>(pBar->GetDlgCtrlID()) == nID)
            return pBar;
    return nullptr;
}

CView* CFrameWnd::GetActiveView() const {
    return fw::WndOf<CView>(m_pState->activeView);
}

void CFrameWnd::SetActiveView(CView* pViewNew) {
    CView* pOld = GetActiveView();
    // Stored before the notifications, so a view that asks for the active view inside
    // OnActivateView already gets the new one. The old view is told first, and setting the same
    // view again notifies nobody.
    m_pState->activeView = pViewNew ? pViewNew->m_hWnd : nullptr;
    if (pOld != pViewNew) {
        if (pOld)
            pOld->OnActivateView(FALSE, pViewNew, pOld);
        if (pViewNew)
            pViewNew->OnActivateView(TRUE, pViewNew, pOld);
    }
}

CDocument* CFrameWnd::GetActiveDocument() {
    CView* pView = GetActiveView();
    return pView ? pView->GetDocument() : nullptr;
}

CFrameWnd* CFrameWnd::GetActiveFrame() {
    return this;
}

void CFrameWnd::SetMessageText(const char* lpszText) {
    // Climbs to the outermost frame, so a text set on a child frame lands in the main window's
    // status bar. Without a status bar there the text is dropped.
    CFrameWnd* pTop = this;
    while (CFrameWnd* pParent = pTop->GetParentFrame())
        pTop = pParent;
    if (auto* pBar = dynamic_cast<CStatusBar*>(pTop->GetControlBar(AFX_IDW_STATUS_BAR)))
        pBar->SetPaneText(0, lpszText);
}

void CFrameWnd::SetMessageText(UINT nID) {
    SetMessageText(fw::FromQ(fw::CommandPrompt(nID)).c_str());
}

void CFrameWnd::SetTitle(const char* lpszTitle) {
    // Changes the stored text alone; the window shows it at the next OnUpdateFrameTitle.
    m_pState->strTitle = lpszTitle;
}

CString CFrameWnd::GetTitle() const {
    return m_pState->strTitle;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    if (!m_hWnd)
        return;
    // With the frame title "Velmar" and a document "Velmar1" this gives "Velmar - Velmar1";
    // without an active document the frame title stands alone.
    QString title = fw::ToQ(m_pState->strTitle);
    if (bAddToTitle && (m_pState->dwStyle & FWS_ADDTOTITLE))
        if (CDocument* pDoc = GetActiveDocument())
            title += QStringLiteral(" - ") + fw::ToQ(pDoc->GetTitle());
    if (m_hWnd->windowTitle() != title)
        m_hWnd->setWindowTitle(title);
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible) {
    // The view gets its first update before the frame is shown, and by then the template has
    // filled the document.
    if (CView* pView = GetActiveView())
        pView->OnInitialUpdate();
    if (bMakeVisible)
        ActivateFrame();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
    ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The first handler that returns TRUE ends the routing, so a view can take a command before
    // the frame and the application see it.
    if (CView* pView = GetActiveView(); pView && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (DispatchCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // A child frame's commands go on through the main frame, which asks the
    // application last.
    if (GetParentFrame())
        return FALSE;
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::UpdateCommandUI() {
    // Hidden bars are skipped, so their items can be out of date until an update runs with the bar
    // visible.
    for (const QPointer<QWidget>& widget : m_pState->bars)
        if (auto* pBar = fw::WndOf<CControlBar>(widget); pBar && pBar->IsWindowVisible())
            pBar->OnUpdateCmdUI(this, TRUE);
    fw::UpdateMenuCmdUI(this);
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::OnClose() {
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd == this) {
        // Asking comes before closing anything: a cancel at this point leaves all documents and
        // the window open.
        if (!pApp->SaveAllModified())
            return;
        pApp->CloseAllDocuments(FALSE);
        DestroyWindow();
        return;
    }
    CDocument* pDoc = GetActiveDocument();
    if (pDoc && !pDoc->CanCloseFrame(this))
        return;
    if (pDoc && pDoc->m_bAutoDelete) {
        // Looks for a view of the document in some other frame. With two frames on one document,
        // closing the first destroys just that frame; closing the last one closes the document.
        bool bOtherFrame = false;
        for (int i = 0; i < pDoc->GetViewCount(); ++i)
            if (pDoc->GetView(i)->GetParentFrame() != this)
                bOtherFrame = true;
        if (!bOtherFrame) {
            pDoc->OnCloseDocument(); // destroys this frame too
            return;
        }
    }
    // Reached when another frame still shows the document or when m_bAutoDelete is off, so the
    // document outlives this step.
    if (pDoc)
        pDoc->PreCloseFrame(this);
    DestroyWindow();
}

BOOL CFrameWnd::OnBarCheck(UINT nID) {
    CControlBar* pBar = GetControlBar(nID);
    // A child frame without this bar passes the request up the parent chain; FALSE means that no
    // frame on the way had it.
    if (!pBar) {
        CFrameWnd* pParent = GetParentFrame();
        return pParent ? pParent->OnBarCheck(nID) : FALSE;
    }
    ShowControlBar(pBar, !pBar->IsWindowVisible());
    return TRUE;
}

void CFrameWnd::OnViewBar(UINT nID) {
    OnBarCheck(nID);
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
    if (CControlBar* pBar = GetControlBar(pCmdUI->m_nID)) {
        pCmdUI->SetCheck(pBar->IsWindowVisible() ? 1 : 0);
        return;
    }
    // Follows the same chain as OnBarCheck, so the check mark describes the bar that the command
    // would toggle. The item is disabled when no frame has the bar.
    if (CFrameWnd* pParent = GetParentFrame())
        pParent->OnUpdateControlBarMenu(pCmdUI);
    else
        pCmdUI->Enable(FALSE);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI) {
    pCmdUI->Enable(fw::IsLockKeyOn(pCmdUI->m_nID) ? TRUE : FALSE);
}

// The widgets' side of closing: never inside the window's own event.
namespace fw {

// The base class destructors delete the children after this body has run, so the connections have
// to be cut here.
MainWindow::~MainWindow() {
    // Children going with this window must not switch menus on a window
    // that is half gone.
    for (QObject* child : children())
        child->disconnect(this);
}

namespace {
// A close request reaches the frame's OnClose from the event loop.
void CloseLater(QWidget* window, QCloseEvent* event) {
    // Ignoring the event keeps Qt from closing the window itself; OnClose decides later and may
    // leave it open, for example when the user cancels saving.
    event->ignore();
    QPointer<QWidget> self = window;
    // OnClose can destroy the window, which must not happen while its event handler is still
    // running. The window is also the timer's context, so the call is dropped if the window goes
    // first.
    QTimer::singleShot(0, window, [self] {
        if (auto* pFrame = WndOf<CFrameWnd>(self))
            pFrame->OnClose();
    });
}
} // namespace

void MainWindow::closeEvent(QCloseEvent* event) {
    CloseLater(this, event);
}

bool MainWindow::event(QEvent* event) {
    // The message pane is the frame's; Qt's status tips would clear it.
    if (event->type() == QEvent::StatusTip)
        return true;
    return QMainWindow::event(event);
}

void ChildWindow::closeEvent(QCloseEvent* event) {
    CloseLater(this, event);
}

} // namespace fw
