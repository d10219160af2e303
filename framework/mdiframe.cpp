// CMDIFrameWnd: the main window with its MDI client. The active child
// decides the menu bar (its document type's menu, or the frame's own when no
// child is open), the title, and where commands go first.
#include "framework/frame.h"

#include "framework/app.h"
#include "framework/doc.h"
#include "framework/internal/frame_state.h"
#include "framework/internal/framework_side.h"
#include "framework/internal/menus.h"
#include "framework/view.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace {

// The least a tiled window keeps of its client in its tiling direction, so
// that its board stays usable; with less, the tiles go into rows of columns.
constexpr int kMinTileClient = 120;

// The windows an arrangement moves, restored if maximised: the active one
// first, then the others from the top of the stack down. Minimised windows
// stay where they are.
QList<QMdiSubWindow*> ArrangedWindows(QMdiArea* area) {
    QList<QMdiSubWindow*> windows;
    const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (!(*it)->isHidden() && !(*it)->isMinimized())
            windows << *it;
    if (QMdiSubWindow* active = area->currentSubWindow(); windows.removeOne(active))
        windows.prepend(active);
    for (QMdiSubWindow* sub : windows)
        if (sub->isMaximized())
            sub->showNormal();
    return windows;
}

int CaptionHeight(const QMdiSubWindow* sub) {
    return std::max(1, sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub));
}

// Splits length into count parts that cover it exactly: where part i begins.
int PartStart(int length, int count, int i) {
    return static_cast<int>(static_cast<long long>(length) * i / count);
}

} // namespace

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
ON_COMMAND_RANGE(ID_WINDOW_TILE_HORZ, ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnWindowTile)
ON_COMMAND(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnWindowArrange)
ON_UPDATE_COMMAND_UI_RANGE(ID_WINDOW_NEW, ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
ON_COMMAND_RANGE(AFX_IDM_FIRST_MDICHILD, fw::kMoreWindowsId, &CMDIFrameWnd::OnWindowActivate)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() = default;
CMDIFrameWnd::~CMDIFrameWnd() = default;

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext) {
    return CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

namespace {

// While the menus that F10 opened are open, the menu bar holds the keyboard,
// so that the board does not take it back (and a reader does not hear of
// it) each time one menu gives way to the next; once they have all closed,
// the keyboard goes back where it was.
class MenuBarKeyboard : public QObject {
    Q_OBJECT
public:
    explicit MenuBarKeyboard(QMenuBar* bar) : QObject(bar), m_bar(bar) {}

    // The menus are those of the moment: the bar's menus are made anew
    // whenever the active window's menu resource changes.
    void Take() {
        for (QAction* action : m_bar->actions())
            if (QMenu* menu = action->menu())
                connect(menu, &QMenu::aboutToHide, this, &MenuBarKeyboard::GiveBackSoon,
                        Qt::UniqueConnection);
        if (QWidget* focus = QApplication::focusWidget(); focus != m_bar)
            m_previous = focus;
        m_bar->setFocus(Qt::MenuBarFocusReason);
    }

private:
    // Once the menu that hides has given way to the next one, if any.
    void GiveBackSoon() { QTimer::singleShot(0, this, &MenuBarKeyboard::GiveBack); }

    // The window's focus widget, not the focus: a command may have opened a
    // modal window by now, and the board is to have the keyboard after it.
    void GiveBack() {
        if (QApplication::activePopupWidget() || m_bar->window()->focusWidget() != m_bar)
            return;
        if (m_previous)
            m_previous->setFocus(Qt::MenuBarFocusReason);
        m_previous = nullptr;
    }

    QMenuBar* m_bar;
    QPointer<QWidget> m_previous;
};

// F10 opens the first menu with its first item highlighted, as Alt and
// Down do; the arrows go on along the menu bar.
void OpenMenuBar(QMainWindow* window) {
    QMenuBar* bar = window->menuBar();
    QAction* first = bar->actions().value(0);
    if (!first)
        return;
    auto* keyboard = bar->findChild<MenuBarKeyboard*>(QString(), Qt::FindDirectChildrenOnly);
    if (!keyboard)
        keyboard = new MenuBarKeyboard(bar);
    keyboard->Take();
    bar->setActiveAction(first);
    if (QMenu* menu = first->menu())
        for (QAction* item : menu->actions())
            if (!item->isSeparator() && item->isEnabled()) {
                menu->setActiveAction(item);
                break;
            }
}

} // namespace

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*) {
    auto* window = qobject_cast<QMainWindow*>(m_hWnd);
    if (!window)
        return FALSE;
    auto* area = new QMdiArea(window);
    window->setCentralWidget(area);
    m_pState->mdiArea = area;
    QPointer<QWidget> self = m_hWnd;
    QObject::connect(area, &QMdiArea::subWindowActivated, window, [self](QMdiSubWindow* sub) {
        auto* pFrame = fw::WndOf<CMDIFrameWnd>(self);
        // Losing the application's focus (a dialog opening) is no change of child.
        if (!pFrame || (!sub && fw::FrameworkSide::State(*pFrame).mdiArea->currentSubWindow()))
            return;
        pFrame->MDIActivate(sub ? CWnd::FromHandle(sub) : nullptr);
    });
    // The desktop's keys for MDI windows: Ctrl+F6 and Ctrl+Shift+F6 step
    // through the board windows, F10 opens the menu bar's first menu.
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F6), window, area,
                  &QMdiArea::activateNextSubWindow);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6), window, area,
                  &QMdiArea::activatePreviousSubWindow);
    new QShortcut(QKeySequence(Qt::Key_F10), window, window, [window] { OpenMenuBar(window); });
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

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
    auto* pChild = dynamic_cast<CMDIChildWnd*>(pWndActivate);
    QMdiArea* area = m_pState->mdiArea;
    if (pChild && area && area->currentSubWindow() != pChild->m_hWnd)
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(pChild->m_hWnd));
    CMDIChildWnd* pOld = MDIGetActive();
    if (pOld != pChild) {
        m_pState->activeChild = pChild ? pChild->m_hWnd : nullptr;
        if (pOld)
            if (CView* pView = pOld->GetActiveView())
                pView->OnActivateView(FALSE, nullptr, pView);
        if (pChild)
            if (CView* pView = pChild->GetActiveView())
                pView->OnActivateView(TRUE, pView, nullptr);
    }
    // The menu follows also when the old child went without telling anyone.
    const UINT menuId =
        pChild ? fw::FrameworkSide::State(*pChild).nIDResource : m_pState->nIDResource;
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

// Each window one caption further down and to the right than the one behind
// it, all of one size, as large as the area allows after the stagger; the
// active one in front. Past the number of steps that keeps every window at
// least half the area wide and high, the stagger starts again at the top-left.
void CMDIFrameWnd::MDICascade() {
    QMdiArea* area = m_pState->mdiArea;
    const QList<QMdiSubWindow*> windows = area ? ArrangedWindows(area) : QList<QMdiSubWindow*>();
    if (windows.isEmpty())
        return;
    const QSize space = area->viewport()->size();
    const int step = CaptionHeight(windows.first());
    const int places = std::min(static_cast<int>(windows.size()),
                                std::min(space.width(), space.height()) / 2 / step + 1);
    const QSize size(space.width() - (places - 1) * step, space.height() - (places - 1) * step);
    // From the back of the stack to the front.
    for (qsizetype i = windows.size() - 1, place = 0; i >= 0; --i, ++place) {
        const int offset = static_cast<int>(place % places) * step;
        windows[i]->setGeometry(QRect(QPoint(offset, offset), size));
        windows[i]->raise();
    }
    area->setActiveSubWindow(windows.first());
}

// MDITILE_HORIZONTAL: windows as strips of the area's full width, one above
// the other, the active one at the top, as long as each keeps a usable
// height; beyond that, rows of side-by-side windows, the last rows with one
// window more. MDITILE_VERTICAL is the same turned on its side.
void CMDIFrameWnd::MDITile(int nType) {
    QMdiArea* area = m_pState->mdiArea;
    const QList<QMdiSubWindow*> windows = area ? ArrangedWindows(area) : QList<QMdiSubWindow*>();
    if (windows.isEmpty())
        return;
    const bool bStrips = nType == MDITILE_HORIZONTAL;
    const QSize space = area->viewport()->size();
    const int across = bStrips ? space.height() : space.width();
    const int along = bStrips ? space.width() : space.height();
    const int count = static_cast<int>(windows.size());
    const int minTile = CaptionHeight(windows.first()) + kMinTileClient;
    const int lines = std::clamp(across / minTile, 1, count);
    int index = 0;
    for (int line = 0; line < lines; ++line) {
        const int inLine = count / lines + (line >= lines - count % lines ? 1 : 0);
        const int top = PartStart(across, lines, line);
        const int bottom = PartStart(across, lines, line + 1);
        for (int k = 0; k < inLine; ++k, ++index) {
            const int left = PartStart(along, inLine, k);
            const int right = PartStart(along, inLine, k + 1);
            windows[index]->setGeometry(bStrips ? QRect(left, top, right - left, bottom - top)
                                                : QRect(top, left, bottom - top, right - left));
        }
    }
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
void CMDIFrameWnd::OnWindowTile(UINT nID) {
    MDITile(nID == ID_WINDOW_TILE_HORZ ? MDITILE_HORIZONTAL : MDITILE_VERTICAL);
}
void CMDIFrameWnd::OnWindowArrange() {
    MDIIconArrange();
}

void CMDIFrameWnd::OnWindowActivate(UINT nID) {
    QMdiArea* area = m_pState->mdiArea;
    if (!area)
        return;
    if (nID == fw::kMoreWindowsId) {
        if (QMdiSubWindow* chosen = fw::ChooseWindow(m_hWnd, area, m_pState->activeChild))
            MDIActivate(CWnd::FromHandle(chosen));
        return;
    }
    const QList<QMdiSubWindow*> listed = fw::ListedWindows(area, m_pState->activeChild);
    const auto index = static_cast<qsizetype>(nID - AFX_IDM_FIRST_MDICHILD);
    if (index < listed.size())
        MDIActivate(CWnd::FromHandle(listed[index]));
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI) {
    pCmdUI->Enable(MDIGetActive() != nullptr);
}

#include "mdiframe.moc"
