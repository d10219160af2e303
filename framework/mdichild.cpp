// CMDIChildWnd: one document window inside the main frame's MDI client,
// with the menu and icon of its document type, titled after its document.
#include "framework/frame.h"

#include "framework/app.h"
#include "framework/doc.h"
#include "framework/frame_state.h"
#include "framework/view.h"
#include "framework/widgets_qt.h"

#include <QMdiArea>
#include <QTimer>

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() = default;

CMDIChildWnd::~CMDIChildWnd() {
    // The main frame picks its next active child, and menu, once the MDI
    // client has let go of this window.
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (!pMain || !pMain->m_hWnd)
        return;
    QPointer<QWidget> mainWidget = pMain->m_hWnd;
    QTimer::singleShot(0, mainWidget.data(), [mainWidget] {
        auto* pFrame = fw::WndOf<CMDIFrameWnd>(mainWidget);
        QMdiArea* area = pFrame ? pFrame->State().mdiArea.data() : nullptr;
        if (!area)
            return;
        CWnd* pNext = CWnd::FromHandle(area->currentSubWindow());
        const QList<QMdiSubWindow*> history = area->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = history.rbegin(); !pNext && it != history.rend(); ++it)
            pNext = CWnd::FromHandle(*it);
        pFrame->MDIActivate(pNext);
    });
}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs) {
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext) {
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(pParentWnd ? pParentWnd : AfxGetMainWnd());
    QMdiArea* area = pMain ? pMain->State().mdiArea.data() : nullptr;
    CREATESTRUCT cs;
    cs.style = dwDefaultStyle;
    cs.hwndParent = pMain;
    cs.lpCreateParams = pContext;
    if (area) {
        cs.cx = std::max(area->width() * 2 / 3, 320);
        cs.cy = std::max(area->height() * 2 / 3, 240);
    }
    if (!area || !AfxFindMenu(nIDResource) || !PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    m_pState->nIDResource = nIDResource;
    m_pState->dwStyle = cs.style;

    auto* sub = new fw::ChildWindow;
    AttachWidget(sub);
    area->addSubWindow(sub);
    sub->resize(cs.cx, cs.cy);
    if (const QIcon icon = fw::LoadIcon(nIDResource); !icon.isNull())
        sub->setWindowIcon(icon);

    if (!SendCreateMessage(cs))
        return FALSE; // gone with its window
    return TRUE;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
    return dynamic_cast<CMDIFrameWnd*>(GetParentFrame());
}

void CMDIChildWnd::MDIActivate() {
    if (CMDIFrameWnd* pMain = GetMDIFrame())
        pMain->MDIActivate(this);
}

void CMDIChildWnd::MDIDestroy() {
    DestroyWindow();
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
    if (!m_hWnd)
        return;
    if (nCmdShow == SW_SHOWMAXIMIZED)
        m_hWnd->showMaximized();
    else
        m_hWnd->show();
    MDIActivate();
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL) {
    CDocument* pDoc = GetActiveDocument();
    if (!m_hWnd || !pDoc)
        return;
    QString title = fw::ToQ(pDoc->GetTitle());
    // Several windows on one document are told apart by a number.
    int nIndex = 0, nCount = 0;
    for (int i = 0; i < pDoc->GetViewCount(); ++i)
        if (CFrameWnd* pFrame = pDoc->GetView(i)->GetParentFrame()) {
            ++nCount;
            if (pFrame == this)
                nIndex = nCount;
        }
    if (nCount > 1)
        title += QStringLiteral(":%1").arg(nIndex);
    if (m_hWnd->windowTitle() != title)
        m_hWnd->setWindowTitle(title);
}
