// CView on screen: the view's widget inside its frame, painting through
// OnDraw into a backing image, and mouse events, keys and the focus turned
// into window messages.
#include "framework/view.h"

#include "framework/doc.h"
#include "framework/frame.h"
#include "framework/internal/accessible_views.h"
#include "framework/internal/framework_side.h"
#include "framework/internal/fwqt.h"
#include "framework/internal/keys.h"
#include "framework/internal/paper.h"
#include "framework/internal/widgets.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStatusBar>

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView() {
    if (m_pDocument)
        m_pDocument->RemoveView(this); // may delete the document
}

void CView::PostNcDestroy() {
    delete this;
}

BOOL fw::FrameworkSide::CreateView(CView& view, CWnd* pParent, CCreateContext* pContext) {
    CREATESTRUCT cs;
    cs.style = WS_CHILD | WS_VISIBLE;
    cs.hwndParent = pParent;
    cs.lpCreateParams = pContext;
    if (!pParent || !pParent->m_hWnd || !view.PreCreateWindow(cs)) {
        delete &view;
        return FALSE;
    }
    auto* widget = new fw::ViewWidget(pParent->m_hWnd);
    AttachWidget(view, widget);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(pParent->m_hWnd))
        sub->setWidget(widget);
    else if (auto* window = qobject_cast<QMainWindow*>(pParent->m_hWnd))
        window->setCentralWidget(widget);
    if (pContext && pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(&view);
    if (!SendCreateMessage(view, cs))
        return FALSE; // gone with its window
    return TRUE;
}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, long, CObject*) {
    Invalidate(TRUE);
}

void CView::OnActivateView(BOOL, CView*, CView*) {}

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (DispatchCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

namespace fw {
namespace {

// Qt gives a release to the widget that had the press; a window that has not
// captured the mouse hears of the releases over it. A release that began
// elsewhere goes to the view under the pointer.
class ReleaseRouter : public QObject {
public:
    static void Install() {
        static QPointer<ReleaseRouter> router;
        if (!router)
            router = new ReleaseRouter(QCoreApplication::instance());
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonRelease || !watched->isWidgetType())
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        // An ignored release goes on to the parents as copies: route it once.
        const QPointF global = mouse->globalPosition();
        if (mouse->timestamp() == m_lastTime && global == m_lastPoint)
            return false;
        m_lastTime = mouse->timestamp();
        m_lastPoint = global;
        auto* view = qobject_cast<ViewWidget*>(QApplication::widgetAt(global.toPoint()));
        if (!view || view == watched || IsBlocked(view))
            return false;
        const UINT message = mouse->button() == Qt::LeftButton    ? WM_LBUTTONUP
                             : mouse->button() == Qt::RightButton ? WM_RBUTTONUP
                                                                  : 0;
        if (message) {
            QMouseEvent local(QEvent::MouseButtonRelease, view->mapFromGlobal(global), global,
                              mouse->button(), mouse->buttons(), mouse->modifiers());
            DispatchMouse(view, message, &local);
        }
        return false;
    }

private:
    // A window behind a modal window, or under an open menu, takes no mouse
    // input: the release belongs to the modal window or the menu.
    static bool IsBlocked(const QWidget* view) {
        if (QApplication::activePopupWidget())
            return true;
        const QWidget* modal = QApplication::activeModalWidget();
        return modal && !modal->isAncestorOf(view);
    }

    explicit ReleaseRouter(QCoreApplication* app) : QObject(app) { app->installEventFilter(this); }
    quint64 m_lastTime = 0;
    QPointF m_lastPoint;
};

} // namespace

ViewWidget::ViewWidget(QWidget* parent) : QWidget(parent) {
    ReleaseRouter::Install();
    InstallAccessibleViews();
    setAttribute(Qt::WA_OpaquePaintEvent); // the backing image covers every pixel
    UsePaper(this);
    // Clicks, Tab and the activation of its window give the view the focus.
    setFocusPolicy(Qt::StrongFocus);
}

void ViewWidget::invalidate(const QRect& rect, bool erase) {
    const QRect clipped = rect.intersected(this->rect());
    m_dirty += clipped;
    if (erase)
        m_erase += clipped;
    update(clipped);
}

void ViewWidget::render() {
    auto* pView = dynamic_cast<CView*>(CWnd::FromHandle(this));
    QPainter painter(&m_image);
    painter.setClipRegion(m_dirty);
    // The paper's window colour, as the default view class erases its
    // background: white under a dark theme too.
    for (const QRect& r : m_erase)
        painter.fillRect(r, palette().color(QPalette::Base));
    m_dirty = QRegion();
    m_erase = QRegion();
    if (!pView)
        return;
    CDC dc = FrameworkSide::PainterDC(&painter, logicalDpiX(), logicalDpiY(), false);
    pView->OnPrepareDC(&dc, nullptr);
    pView->OnDraw(&dc);
    // Whatever changed what the view shows is on the screen now.
    AccessibleViewPainted(this);
}

void ViewWidget::paintEvent(QPaintEvent*) {
    // A new size is laid out anew on an erased background, as the default
    // view class redraws on every resize. The image holds the screen's own
    // pixels, so that the board is as sharp as the text around it, and a
    // new ratio (the window moved to another screen, or its scale changed)
    // draws the board anew at that ratio.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_image.size() != pixels || m_image.devicePixelRatio() != ratio) {
        m_image = QImage(pixels, QImage::Format_RGB32);
        m_image.setDevicePixelRatio(ratio);
        m_dirty = m_erase = QRegion(rect());
    }
    if (!m_dirty.isEmpty())
        render();
    // The painter is clipped to the region being painted.
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_image);
}

bool ViewWidget::event(QEvent* event) {
    // On another screen the ratio may differ: the next paint finds out.
    if (event->type() == QEvent::ScreenChangeInternal)
        update();
    return QWidget::event(event);
}

void ViewWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        DispatchMouse(this, WM_LBUTTONDOWN, event);
    else if (event->button() == Qt::RightButton)
        DispatchMouse(this, WM_RBUTTONDOWN, event);
}

void ViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    // Releases elsewhere are the window's under the pointer (ReleaseRouter).
    if (!rect().contains(event->position().toPoint()))
        return;
    if (event->button() == Qt::LeftButton)
        DispatchMouse(this, WM_LBUTTONUP, event);
    else if (event->button() == Qt::RightButton)
        DispatchMouse(this, WM_RBUTTONUP, event);
}

void ViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        DispatchMouse(this, WM_LBUTTONDBLCLK, event);
    else if (event->button() == Qt::RightButton)
        DispatchMouse(this, WM_RBUTTONDBLCLK, event);
}

// A key that the view's map takes goes no further: not to the frame, and
// never to a menu. Keys with Alt are the menus' and the window's. The
// context-menu key and Shift+F10 ask for the view's context menu once per
// press, as a right click would.
void ViewWidget::keyPressEvent(QKeyEvent* event) {
    CWnd* pWnd = CWnd::FromHandle(this);
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers & Qt::AltModifier) {
        event->ignore();
        return;
    }
    AFX_MSG_ARGS args;
    UINT message = WM_KEYDOWN;
    if (event->key() == Qt::Key_Menu ||
        (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
        if (event->isAutoRepeat()) {
            event->accept();
            return;
        }
        message = WM_CONTEXTMENU;
        args.pWnd = pWnd;
        args.point = CPoint(-1, -1);
    } else {
        args.nChar = VirtualKey(event->key());
        args.nRepCnt = 1;
        args.nFlags = event->isAutoRepeat() ? KF_REPEAT : 0;
    }
    if (!pWnd || (message == WM_KEYDOWN && args.nChar == 0) ||
        !pWnd->SendMessageToMap(message, args)) {
        event->ignore();
        return;
    }
    event->accept();
    ScheduleIdle();
}

// The keyboard's request for a context menu has come as a key already; the
// mouse's goes on as before.
void ViewWidget::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Keyboard)
        event->accept();
    else
        event->ignore();
}

// Qt does not say where the focus came from; it has moved on already when
// the old window hears that it lost it.
void ViewWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (CWnd* pWnd = CWnd::FromHandle(this)) {
        AFX_MSG_ARGS args;
        pWnd->SendMessageToMap(WM_SETFOCUS, args);
    }
}

// Tab leaves the board for the main window's status bar, whose panes say
// what they are; Tab there comes back (statusbar.cpp).
bool ViewWidget::focusNextPrevChild(bool next) {
    auto* window = qobject_cast<QMainWindow*>(this->window());
    QStatusBar* bar = window ? window->findChild<QStatusBar*>() : nullptr;
    if (!bar || !bar->isVisible())
        return QWidget::focusNextPrevChild(next);
    bar->setFocus(Qt::TabFocusReason);
    return true;
}

void ViewWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    if (CWnd* pWnd = CWnd::FromHandle(this)) {
        AFX_MSG_ARGS args;
        args.pWnd = CWnd::GetFocus();
        pWnd->SendMessageToMap(WM_KILLFOCUS, args);
    }
}

void DispatchMouse(QWidget* widget, UINT message, QMouseEvent* event) {
    CWnd* pWnd = CWnd::FromHandle(widget);
    if (!pWnd)
        return;
    AFX_MSG_ARGS args;
    const QPoint point = event->position().toPoint();
    args.point = CPoint(point.x(), point.y());
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons & Qt::LeftButton)
        args.nFlags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        args.nFlags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        args.nFlags |= MK_MBUTTON;
    if (event->modifiers() & Qt::ShiftModifier)
        args.nFlags |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier)
        args.nFlags |= MK_CONTROL;
    pWnd->SendMessageToMap(message, args);
    ScheduleIdle();
}

} // namespace fw
