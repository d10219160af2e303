// CToolBar: buttons from a toolbar resource with images cut from its bitmap
// strip, tooltips (second line of the command's string), fly-by prompts in
// the message pane (first line), and the buttons' command UI.
#include "framework/bars.h"

#include "framework/frame.h"
#include "framework/internal/cmdui.h"
#include "framework/internal/join_frame.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr const char* kFlyByName = "fwFlyBy";

// The prompt of the button under the pointer; the idle message once the
// pointer is over no button. Entering a button says so, but the leaving can
// be lost (a menu closing over the button, a modal window opening), so every
// move of the pointer while no menu is open looks again at what is under it.
class FlyBy : public QObject {
public:
    FlyBy(QToolBar* bar, QPointer<QWidget> frame) : QObject(bar), m_frame(std::move(frame)) {
        setObjectName(kFlyByName);
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Enter:
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && ButtonId(widget))
                Show(ButtonId(widget));
            break;
        case QEvent::Leave:
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && ButtonId(widget))
                Show(0);
            break;
        case QEvent::MouseMove:
            if (!QApplication::activePopupWidget()) {
                const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
                Show(ButtonId(QApplication::widgetAt(global)));
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The command of a button of this toolbar, 0 for anything else.
    UINT ButtonId(const QWidget* widget) const {
        auto* button = qobject_cast<const QToolButton*>(widget);
        if (!button || button->parent() != parent() || !button->defaultAction())
            return 0;
        return button->defaultAction()->data().toUInt();
    }

    // The prompt of command id, or the idle message for 0 where a prompt
    // of this toolbar stands; the pane is left alone otherwise.
    void Show(UINT id) {
        if (id == m_nShown)
            return;
        auto* pFrame = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(m_frame.data()));
        if (!pFrame)
            return;
        m_nShown = id;
        if (id)
            pFrame->SetMessageText(fw::FromQ(fw::CommandPrompt(id)).c_str());
        else
            pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    }

    QPointer<QWidget> m_frame;
    UINT m_nShown = 0;
};

// The first matching bit wins, and a style without an alignment bit means the top. CBRS_BOTTOM is
// 0x8200 and gives the bottom area; CBRS_ALIGN_ANY has all four bits and also gives the bottom.
Qt::ToolBarArea AreaOf(DWORD dwStyle) {
    if (dwStyle & CBRS_ALIGN_BOTTOM)
        return Qt::BottomToolBarArea;
    if (dwStyle & CBRS_ALIGN_LEFT)
        return Qt::LeftToolBarArea;
    if (dwStyle & CBRS_ALIGN_RIGHT)
        return Qt::RightToolBarArea;
    return Qt::TopToolBarArea;
}

} // namespace

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

CToolBar::CToolBar() = default;
CToolBar::~CToolBar() = default;

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, CRect, UINT nID) {
    if (m_hWnd)
        return FALSE;
    auto* bar = new QToolBar;
    bar->setObjectName(QStringLiteral("toolbar%1").arg(nID));
    // A screen reader names every control: the bar after its View menu item,
    // and the button that shows the buttons a narrow window leaves out.
    bar->setAccessibleName(QStringLiteral("Toolbar"));
    if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(QStringLiteral("More toolbar buttons"));
    QMainWindow* window = fw::JoinFrame(this, pParentWnd, bar, nID);
    if (!window)
        return FALSE;
    m_dwStyle = dwStyle;
    // Fixed until the frame and the bar allow docking.
    bar->setMovable(false);
    bar->setFloatable(false);
    window->addToolBar(AreaOf(dwStyle), bar);
    bar->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource) {
    auto* bar = qobject_cast<QToolBar*>(m_hWnd);
    const CToolBarResource* layout = fw::FindToolBar(nIDResource);
    const CBitmapResource* bitmap = fw::FindBitmap(nIDResource);
    if (!bar || !layout || !bitmap)
        return FALSE;
    QImage strip = fw::LoadXpm(bitmap->xpm).convertToFormat(QImage::Format_ARGB32);
    const int buttons = static_cast<int>(
        std::count_if(layout->items.begin(), layout->items.end(), [](UINT id) { return id != 0; }));
    if (strip.isNull() || strip.width() < buttons * layout->width ||
        strip.height() < layout->height)
        return FALSE;
    // The light grey around the images is their mask: they sit on whatever
    // the toolbar paints under them, in any theme, enabled or disabled.
    for (int y = 0; y < strip.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
        for (int x = 0; x < strip.width(); ++x)
            if ((line[x] & 0xFFFFFF) == 0xC0C0C0 && qAlpha(line[x]) == 255)
                line[x] = qRgba(0, 0, 0, 0);
    }
    bar->clear();
    m_items = layout->items;
    bar->setIconSize(QSize(layout->width, layout->height));
    CWnd* pParent = GetParent();
    QPointer<QWidget> frame = pParent ? pParent->m_hWnd : nullptr;
    // One for the bar, however often it is loaded.
    if ((m_dwStyle & CBRS_FLYBY) && !bar->findChild<QObject*>(kFlyByName))
        new FlyBy(bar, frame);
    int image = 0;
    for (UINT id : m_items) {
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        const QPixmap icon = QPixmap::fromImage(
            strip.copy(image++ * layout->width, 0, layout->width, layout->height));
        QAction* action = bar->addAction(QIcon(icon), fw::CommandTip(id));
        action->setData(id);
        if (m_dwStyle & CBRS_TOOLTIPS)
            action->setToolTip(fw::CommandTip(id));
        QObject::connect(action, &QAction::triggered, action, [frame, id] {
            fw::RunCommand(dynamic_cast<CFrameWnd*>(CWnd::FromHandle(frame.data())), id);
        });
    }
    return TRUE;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    auto* bar = qobject_cast<QToolBar*>(m_hWnd);
    if (!bar)
        return;
    UINT index = 0;
    // The index counts separators as well, since LoadToolBar adds one action for each item. Items
    // A, 0, B are updated with indexes 0 and 2, matching their places in m_items.
    for (QAction* action : bar->actions()) {
        if (!action->isSeparator()) {
            fw::ActionCmdUI ui(action, index);
            ui.DoUpdate(pTarget, bDisableIfNoHndler);
        }
        ++index;
    }
}
