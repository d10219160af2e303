// CWnd over a Qt widget: the widget-to-object registry, showing, enabling,
// the keyboard focus, invalidation, the client rectangle, window text and
// window messages.
#include "framework/wnd.h"

#include "framework/frame.h"
#include "framework/internal/framework_side.h"
#include "framework/internal/fwqt.h"
#include "framework/internal/widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <unordered_map>

namespace {

// Widgets made by the framework and the objects they belong to. An entry
// goes when either side goes, so neither is ever reached through the other
// once it is gone.
std::unordered_map<const QObject*, CWnd*>& Registry() {
    // Built on the first call, so a window object with static storage can use the map whatever
    // order the source files are initialised in.
    static std::unordered_map<const QObject*, CWnd*> registry;
    return registry;
}

} // namespace

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() = default;

// The entry and the handle go before the widget does. The destroyed handler set by AttachWidget
// then finds nothing and returns, so PostNcDestroy is not called on an object already being
// destroyed.
CWnd::~CWnd() {
    if (HWND hWnd = m_hWnd) {
        Registry().erase(hWnd);
        m_hWnd = nullptr;
        delete hWnd;
    }
}

// Ties a widget to its object for as long as both exist. The destroyed signal comes from the base
// destructor of the widget, so the handler uses hWnd as a key and never dereferences it.
void fw::FrameworkSide::AttachWidget(CWnd& wnd, HWND hWnd, int nID) {
    wnd.m_hWnd = hWnd;
    wnd.m_nID = nID;
    Registry()[hWnd] = &wnd;
    QObject::connect(hWnd, &QObject::destroyed, [hWnd] {
        auto it = Registry().find(hWnd);
        if (it == Registry().end())
            return;
        CWnd* pWnd = it->second;
        // Entry and handle are cleared before PostNcDestroy, which may delete the object: its
        // destructor then sees a null handle and does not delete the widget a second time. Nothing
        // here may touch pWnd after that call.
        Registry().erase(it);
        pWnd->m_hWnd = nullptr;
        pWnd->PostNcDestroy();
    });
}

// Looks up with find, since operator[] would add a null entry for each foreign widget asked about.
CWnd* CWnd::FromHandle(HWND hWnd) {
    auto it = Registry().find(hWnd);
    return it == Registry().end() ? nullptr : it->second;
}

// An object that keeps this empty version outlives its widget, with m_hWnd null.
void CWnd::PostNcDestroy() {}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) {
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    HWND hWnd = m_hWnd;
    if (!hWnd)
        return FALSE;
    // Deleting the widget ends this object too when PostNcDestroy deletes it.
    delete hWnd;
    // This object may be gone by now, so no member can be read from here on.
    return TRUE;
}

// The result is the visibility before the call, not success: showing a hidden window returns
// FALSE.
BOOL CWnd::ShowWindow(int nCmdShow) {
    if (!m_hWnd)
        return FALSE;
    const BOOL bWasVisible = m_hWnd->isVisible();
    switch (nCmdShow) {
    case SW_HIDE:
        m_hWnd->hide();
        break;
    case SW_SHOWMAXIMIZED:
        m_hWnd->showMaximized();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        m_hWnd->showMinimized();
        break;
    case SW_RESTORE:
        m_hWnd->showNormal();
        break;
    default:
        m_hWnd->show();
        break;
    }
    // A child widget is left where it is in the stacking order of its siblings.
    if (nCmdShow != SW_HIDE && m_hWnd->isWindow()) {
        m_hWnd->raise();
        m_hWnd->activateWindow();
    }
    fw::ScheduleIdle();
    return bWasVisible;
}

void CWnd::UpdateWindow() {
    if (!m_hWnd)
        return;
    // repaint() paints at once even when nothing is out of date, so a view without a pending paint
    // is left alone. Other widgets repaint on each call.
    auto* view = qobject_cast<fw::ViewWidget*>(m_hWnd);
    if (!view || view->hasPendingPaint())
        m_hWnd->repaint();
}

BOOL CWnd::IsWindowVisible() const {
    return m_hWnd && m_hWnd->isVisible();
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    if (!m_hWnd)
        return FALSE;
    // Qt also reports a widget as disabled when an ancestor is, so this can be TRUE although the
    // widget itself was never disabled.
    const BOOL bWasDisabled = !m_hWnd->isEnabled();
    m_hWnd->setEnabled(bEnable != FALSE);
    return bWasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
    return m_hWnd && m_hWnd->isEnabled();
}

void CWnd::SetFocus() {
    if (m_hWnd)
        m_hWnd->setFocus(Qt::OtherFocusReason);
}

CWnd* CWnd::GetFocus() {
    // Null also when the focus is on a widget that Qt made inside one of ours, as it has no entry
    // of its own.
    return FromHandle(QApplication::focusWidget());
}

// Qt keeps the modifiers of the input event it delivered last, which is the
// one being handled.
SHORT GetKeyState(int nVirtKey) {
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    Qt::KeyboardModifier modifier = Qt::NoModifier;
    switch (nVirtKey) {
    case VK_SHIFT:
        modifier = Qt::ShiftModifier;
        break;
    case VK_CONTROL:
        modifier = Qt::ControlModifier;
        break;
    case VK_MENU:
        modifier = Qt::AltModifier;
        break;
    default:
        return 0;
    }
    // The state is in the sign bit: with Shift held, VK_SHIFT gives -32768, otherwise 0. The low
    // bit is never set, so toggle states cannot be read here.
    return modifiers.testFlag(modifier) ? static_cast<SHORT>(-0x8000) : SHORT{0};
}

void CWnd::Invalidate(BOOL bErase) {
    InvalidateRect(nullptr, bErase);
}

void CWnd::InvalidateRect(const CRect* lpRect, BOOL bErase) {
    if (!m_hWnd)
        return;
    // The right and bottom of a CRect lie just outside it, while QRect takes its last pixel as the
    // corner: left 10 and right 20 become pixels 10 to 19, a width of 10.
    const QRect rect = lpRect ? QRect(QPoint(lpRect->left, lpRect->top),
                                      QPoint(lpRect->right - 1, lpRect->bottom - 1))
                                    .normalized()
                              : m_hWnd->rect();
    if (auto* view = qobject_cast<fw::ViewWidget*>(m_hWnd))
        view->invalidate(rect, bErase != FALSE);
    else
        m_hWnd->update(rect);
}

void CWnd::GetClientRect(CRect* lpRect) const {
    *lpRect = CRect();
    if (!m_hWnd)
        return;
    QWidget* client = m_hWnd;
    // In a main window the client area is the central widget, without menu, tool and status bars.
    // The origin stays (0, 0) even though that widget sits lower in the frame.
    if (auto* main = qobject_cast<QMainWindow*>(m_hWnd); main && main->centralWidget())
        client = main->centralWidget();
    *lpRect = CRect(0, 0, client->width(), client->height());
}

void CWnd::SetWindowText(const char* lpszString) {
    if (!m_hWnd)
        return;
    const QString text = fw::ToQ(lpszString);
    // The class of the widget decides what its text is; one that is no edit, button or label gets
    // a window title. GetWindowText tests the same classes and must be kept in step.
    if (auto* edit = qobject_cast<QLineEdit*>(m_hWnd))
        edit->setText(text);
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(m_hWnd))
        multi->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    else if (auto* button = qobject_cast<QAbstractButton*>(m_hWnd))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(m_hWnd))
        label->setText(text);
    else
        m_hWnd->setWindowTitle(text);
}

CString CWnd::GetWindowText() const {
    if (!m_hWnd)
        return CString();
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(m_hWnd))
        text = edit->text();
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(m_hWnd))
        // The multi-line box keeps line breaks as the program wrote them.
        text = multi->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    else if (auto* button = qobject_cast<QAbstractButton*>(m_hWnd))
        text = button->text();
    else if (auto* label = qobject_cast<QLabel*>(m_hWnd))
        text = label->text();
    else
        text = m_hWnd->windowTitle();
    return CString(fw::FromQ(text));
}

CWnd* CWnd::GetParent() const {
    // Walks past plain Qt containers, which have no entry, to the nearest ancestor that belongs to
    // a framework object.
    for (QWidget* w = m_hWnd ? m_hWnd->parentWidget() : nullptr; w; w = w->parentWidget())
        if (CWnd* pWnd = FromHandle(w))
            return pWnd;
    return nullptr;
}

CFrameWnd* CWnd::GetParentFrame() const {
    // Starts at the parent, so a frame asked for its parent frame does not return itself.
    for (CWnd* pWnd = GetParent(); pWnd; pWnd = pWnd->GetParent())
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(pWnd))
            return pFrame;
    return nullptr;
}

CWnd* CWnd::GetDlgItem(int nID) const {
    if (!m_hWnd)
        return nullptr;
    // findChildren searches all levels, so a control inside a nested container is found too. With
    // a repeated id the first match wins.
    for (QWidget* child : m_hWnd->findChildren<QWidget*>())
        if (CWnd* pWnd = FromHandle(child); pWnd && pWnd->m_nID == nID)
            return pWnd;
    return nullptr;
}

int CWnd::Default() {
    return 0;
}

BOOL CWnd::SendMessageToMap(UINT message, const AFX_MSG_ARGS& args, int* pResult) {
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(message, 0, 0);
    if (!e)
        return FALSE;
    // The handler may destroy the window and this object with it, so only locals and the caller's
    // pResult are used afterwards.
    const int result = e->pfn(this, args);
    if (pResult)
        *pResult = result;
    return TRUE;
}

BOOL fw::FrameworkSide::SendCreateMessage(CWnd& wnd, CREATESTRUCT& cs) {
    AFX_MSG_ARGS args;
    args.pCreate = &cs;
    // Without a WM_CREATE entry the result stays 0 and the creation goes on; a handler refuses it
    // by returning -1. After FALSE, wnd itself may have been deleted through PostNcDestroy.
    int result = 0;
    wnd.SendMessageToMap(WM_CREATE, args, &result);
    if (result != -1)
        return TRUE;
    wnd.DestroyWindow();
    return FALSE;
}

// The map of CWnd has no entries, so a message reaches this handler and those below when a derived
// class lists it. An override can end by calling the base version.
int CWnd::OnCreate(LPCREATESTRUCT) {
    return Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSetFocus(CWnd*) {
    Default();
}
void CWnd::OnKillFocus(CWnd*) {
    Default();
}
void CWnd::OnContextMenu(CWnd*, CPoint) {
    Default();
}
