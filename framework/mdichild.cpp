// CMDIChildWnd: one document window inside the main frame's MDI client,
// with the menu and icon of its document type, titled after its document.
#include "framework/frame.h"

#include "framework/app.h"
#include "framework/doc.h"
#include "framework/internal/frame_state.h"
#include "framework/internal/framework_side.h"
#include "framework/internal/widgets.h"
#include "framework/view.h"

#include <QLayout>
#include <QMdiArea>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace {

// The smallest new child window, as long as the area is large enough for it.
constexpr int kMinChildWidth = 320;
constexpr int kMinChildHeight = 240;

// Where a new child window opens: two thirds of the area, one caption further
// down and to the right than the child before it, and back at the top-left
// once the next step would leave the area, so that it always fits the area.
QRect CascadePlace(QMdiArea* area, int nExisting) {
    // A main window not shown yet has not laid out its area.
    if (QWidget* window = area->window(); window && window->layout() && !window->isVisible())
        window->layout()->activate();
    const QSize space = area->contentsRect().size();
    const QSize size(std::min(space.width(), std::max(space.width() * 2 / 3, kMinChildWidth)),
                     std::min(space.height(), std::max(space.height() * 2 / 3, kMinChildHeight)));
    const int step = std::max(1, area->style()->pixelMetric(QStyle::PM_TitleBarHeight));
    const int steps =
        std::min(space.width() - size.width(), space.height() - size.height()) / step + 1;
    const int n = nExisting % std::max(1, steps);
    return QRect(QPoint(n * step, n * step), size);
}

} // namespace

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
        QMdiArea* area = pFrame ? fw::FrameworkSide::State(*pFrame).mdiArea.data() : nullptr;
        if (!area)
            return;
        CWnd* pNext = CWnd::FromHandle(area->currentSubWindow());
        const QList<QMdiSubWindow*> history = area->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = history.rbegin(); !pNext && it != history.rend(); ++it)
            pNext = CWnd::FromHandle(*it);
        pFrame->MDIActivate(pNext);
    });
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext) {
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(pParentWnd ? pParentWnd : AfxGetMainWnd());
    QMdiArea* area = pMain ? fw::FrameworkSide::State(*pMain).mdiArea.data() : nullptr;
    CREATESTRUCT cs;
    cs.style = dwDefaultStyle;
    cs.hwndParent = pMain;
    cs.lpCreateParams = pContext;
    if (area) {
        const QRect place = CascadePlace(area, static_cast<int>(area->subWindowList().size()));
        cs.x = place.x();
        cs.y = place.y();
        cs.cx = place.width();
        cs.cy = place.height();
    }
    if (!area || !fw::FindMenu(nIDResource) || !PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    m_pState->nIDResource = nIDResource;
    m_pState->dwStyle = cs.style;

    auto* sub = new fw::ChildWindow;
    fw::FrameworkSide::AttachWidget(*this, sub);
    area->addSubWindow(sub);
    // Placed here, the area's own placement leaves the window where it is.
    sub->setGeometry(cs.x, cs.y, cs.cx, cs.cy);
    if (const QIcon icon = fw::LoadIcon(nIDResource); !icon.isNull())
        sub->setWindowIcon(icon);

    if (!fw::FrameworkSide::SendCreateMessage(*this, cs))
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
