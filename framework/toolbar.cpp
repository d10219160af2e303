// CToolBar: buttons from a toolbar resource with images cut from its bitmap
// strip, tooltips (second line of the command's string), fly-by prompts in
// the message pane (first line), and the buttons' command UI.
#include "framework/bars.h"

#include "framework/frame.h"
#include "framework/qt/cmdui.h"
#include "framework/qt/controlbar.h"

#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

namespace {

// The prompt of the button under the pointer; the idle message once it leaves.
class FlyBy : public QObject {
public:
    // One filter serves all buttons of a bar. The frame is held through a QPointer, which turns
    // null if the frame's widget is destroyed before the bar.
    FlyBy(QObject* parent, QPointer<QWidget> frame) : QObject(parent), m_frame(std::move(frame)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
            if (auto* pFrame = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(m_frame.data()))) {
                auto* button = qobject_cast<QToolButton*>(watched);
                // The id comes from the action's data, which LoadToolBar fills in. Zero means
                // there is no command here, and entering such a widget shows the idle message.
                const UINT id = button && button->defaultAction()
                                    ? button->defaultAction()->data().toUInt()
                                    : 0;
                if (event->type() == QEvent::Enter && id)
                    pFrame->SetMessageText(fw::FromQ(fw::CommandPrompt(id)).c_str());
                else
                    pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
            }
        // The base returns false, so the button still receives the event and draws its own hover
        // state.
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_frame;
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
    // QMainWindow::saveState tells toolbars apart by object name, so the name is built from the
    // bar's id: AFX_IDW_TOOLBAR gives toolbar59392.
    bar->setObjectName(QStringLiteral("toolbar%1").arg(nID));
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

// Needs a bar made by Create or CreateEx, whose stored style decides on tooltips and prompts. The
// checks come before clear(), so a failed load keeps the old buttons.
BOOL CToolBar::LoadToolBar(UINT nIDResource) {
    auto* bar = qobject_cast<QToolBar*>(m_hWnd);
    const CToolBarResource* layout = fw::FindToolBar(nIDResource);
    const CBitmapResource* bitmap = fw::FindBitmap(nIDResource);
    if (!bar || !layout || !bitmap)
        return FALSE;
    // The 32-bit format makes each pixel one QRgb, which the scan line cast below relies on.
    QImage strip = fw::LoadXpm(bitmap->xpm).convertToFormat(QImage::Format_ARGB32);
    const int buttons = static_cast<int>(
        std::count_if(layout->items.begin(), layout->items.end(), [](UINT id) { return id != 0; }));
    // The strip holds one image per button and none for separators. Items A, B, 0, C at width 16
    // are three buttons and need at least 48 pixels.
    if (strip.isNull() || strip.width() < buttons * layout->width ||
        strip.height() < layout->height)
        return FALSE;
    // The light grey of the images is the button face of the desktop's colours.
    const QRgb face = bar->palette().color(QPalette::Button).rgba();
    // Only fully opaque pixels of exactly this grey are recoloured; transparent ones keep their
    // value.
    for (int y = 0; y < strip.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
        for (int x = 0; x < strip.width(); ++x)
            if ((line[x] & 0xFFFFFF) == 0xC0C0C0 && qAlpha(line[x]) == 255)
                line[x] = face;
    }
    bar->clear();
    m_items = layout->items;
    bar->setIconSize(QSize(layout->width, layout->height));
    CWnd* pParent = GetParent();
    QPointer<QWidget> frame = pParent ? pParent->m_hWnd : nullptr;
    auto* flyBy = (m_dwStyle & CBRS_FLYBY) ? new FlyBy(bar, frame) : nullptr;
    int image = 0;
    for (UINT id : m_items) {
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        // The image counter moves on for buttons only. In A, B, 0, C the images start at x 0, 16
        // and 32, so C takes the third image although it is the fourth item.
        const QPixmap icon = QPixmap::fromImage(
            strip.copy(image++ * layout->width, 0, layout->width, layout->height));
        QAction* action = bar->addAction(QIcon(icon), fw::CommandTip(id));
        action->setData(id);
        if (m_dwStyle & CBRS_TOOLTIPS)
            action->setToolTip(fw::CommandTip(id));
        // The frame is captured as a QPointer, not as a raw pointer, and is looked up again at
        // each click. The action is the context object, so the connection ends with it.
        QObject::connect(action, &QAction::triggered, action, [frame, id] {
            fw::RunCommand(dynamic_cast<CFrameWnd*>(CWnd::FromHandle(frame.data())), id);
        });
        if (QWidget* button = bar->widgetForAction(action); button && flyBy)
            button->installEventFilter(flyBy);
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
