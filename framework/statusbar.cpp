// CStatusBar: the stretching message pane and panes exactly as wide as their
// strings in the bar's font. A pane shows its text only while enabled, and a
// text wider than its pane is cut at the pane's edge.
#include "framework/bars.h"

#include "framework/frame.h"
#include "framework/internal/fwqt.h"
#include "framework/internal/join_frame.h"

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>

#include <algorithm>

namespace {

// A pane keeps its text and whether it is enabled; it shows the text only
// while enabled.
QLabel* PaneLabel(HWND bar, int nIndex) {
    // Labels are found by object name, so a null bar, an index past the last pane or the -1 of a
    // failed CommandToIndex gives nullptr, which the callers treat as no such pane.
    return bar ? bar->findChild<QLabel*>(QStringLiteral("pane%1").arg(nIndex)) : nullptr;
}

// The width at which a pane shows text whole in its font: the frame, and the
// indent of half an "x" that a framed label gives its text, on both sides.
int PaneWidthFor(const QLabel* label, const QString& text) {
    const QFontMetrics metrics = label->fontMetrics();
    const int indent = label->indent() >= 0      ? label->indent()
                       : label->frameWidth() > 0 ? metrics.horizontalAdvance('x') / 2
                                                 : 0;
    return metrics.horizontalAdvance(text) + 2 * (label->frameWidth() + indent);
}

// A reader hears a pane's name before its text.
void ShowPane(QLabel* label) {
    const bool enabled = label->property("fwEnabled").toBool();
    const QString text = enabled ? label->property("fwText").toString() : QString();
    if (label->text() != text)
        label->setText(text);
    const QString name = label->property("fwName").toString();
    const QString spoken = text.isEmpty() ? name : name + QStringLiteral(": ") + text;
    if (label->accessibleName() != spoken)
        label->setAccessibleName(spoken);
}

// The lock keys' panes by the key; the message pane by what it is; any
// other by the first word of the string that sizes it ("Error", ...).
QString PaneName(UINT nID) {
    switch (nID) {
    case ID_SEPARATOR:
        return QStringLiteral("Message");
    case ID_INDICATOR_CAPS:
        return QStringLiteral("Caps Lock");
    case ID_INDICATOR_NUM:
        return QStringLiteral("Num Lock");
    case ID_INDICATOR_SCRL:
        return QStringLiteral("Scroll Lock");
    default:
        return fw::CommandPrompt(nID).section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    }
}

// One stop of the keyboard's Tab ring of the main window: Tab from a board
// comes here, where a reader reads the panes, and Tab here goes back to the
// active board.
class PaneBar : public QStatusBar {
protected:
    bool focusNextPrevChild(bool) override {
        auto* window = qobject_cast<QMainWindow*>(this->window());
        auto* area = window ? qobject_cast<QMdiArea*>(window->centralWidget()) : nullptr;
        QMdiSubWindow* sub = area ? area->activeSubWindow() : nullptr;
        if (!sub)
            return false;
        if (QWidget* last = sub->focusWidget())
            last->setFocus(Qt::TabFocusReason);
        else
            sub->setFocus(Qt::TabFocusReason);
        return true;
    }
};

// A pane as wide as its string while the window has room for every pane,
// narrower (its text cut) only on a screen too small for them all.
class FixedPane : public QLabel {
public:
    using QLabel::QLabel;
    void setPaneWidth(int nWidth) {
        m_nWidth = nWidth;
        setMaximumWidth(nWidth);
        updateGeometry();
    }
    int paneWidth() const { return m_nWidth; }
    QSize sizeHint() const override { return {m_nWidth, QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

private:
    int m_nWidth = 0;
};

class PaneCmdUI : public CCmdUI {
public:
    PaneCmdUI(QLabel* label, UINT nID, UINT nIndex) : m_label(label) {
        m_nID = nID;
        m_nIndex = nIndex;
    }
    void Enable(BOOL bOn) override {
        CCmdUI::Enable(bOn);
        m_label->setProperty("fwEnabled", bOn != FALSE);
        ShowPane(m_label);
    }
    // Text set while the pane is disabled is stored but stays hidden until Enable turns the pane
    // on again.
    void SetText(const char* lpszText) override {
        m_label->setProperty("fwText", fw::ToQ(lpszText));
        ShowPane(m_label);
    }

private:
    QLabel* m_label;
};

} // namespace

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

CStatusBar::CStatusBar() = default;
CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    if (m_hWnd)
        return FALSE;
    auto* bar = new PaneBar;
    bar->setFocusPolicy(Qt::TabFocus);
    QMainWindow* window = fw::JoinFrame(this, pParentWnd, bar, nID);
    if (!window)
        return FALSE;
    m_dwStyle = dwStyle;
    window->setStatusBar(bar);
    bar->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    auto* bar = qobject_cast<QStatusBar*>(m_hWnd);
    if (!bar || nIDCount < 0)
        return FALSE;
    for (int i = 0; i < nIDCount; ++i)
        if (lpIDArray[i] != ID_SEPARATOR && !fw::FindString(lpIDArray[i]))
            return FALSE;
    for (QLabel* old : bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        delete old;
    m_ids.assign(lpIDArray, lpIDArray + nIDCount);
    for (int i = 0; i < nIDCount; ++i) {
        QLabel* label = m_ids[i] == ID_SEPARATOR ? new QLabel(bar) : new FixedPane(bar);
        label->setObjectName(QStringLiteral("pane%1").arg(i));
        label->setProperty("fwEnabled", true);
        label->setProperty("fwName", PaneName(m_ids[i]));
        if (m_ids[i] == ID_SEPARATOR) {
            // The message pane takes the free width. On a narrow window the
            // fixed panes give way first: it keeps room for the idle message.
            const QString idle = fw::CommandPrompt(AFX_IDS_IDLEMESSAGE);
            label->setProperty("fwText", idle);
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            label->setMinimumWidth(PaneWidthFor(label, idle));
            bar->addWidget(label, 1);
        } else {
            const QString text = fw::CommandPrompt(m_ids[i]);
            label->setProperty("fwText", text);
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            static_cast<FixedPane*>(label)->setPaneWidth(PaneWidthFor(label, text));
            bar->addWidget(label, 0);
        }
        ShowPane(label);
    }
    return TRUE;
}

// With duplicate ids the first pane wins, so ID_SEPARATOR finds the first message pane.
int CStatusBar::CommandToIndex(UINT nIDFind) const {
    for (std::size_t i = 0; i < m_ids.size(); ++i)
        if (m_ids[i] == nIDFind)
            return static_cast<int>(i);
    return -1;
}

BOOL CStatusBar::SetPaneText(int nIndex, const char* lpszNewText, BOOL) {
    QLabel* label = PaneLabel(m_hWnd, nIndex);
    if (!label)
        return FALSE;
    label->setProperty("fwText", fw::ToQ(lpszNewText));
    ShowPane(label);
    return TRUE;
}

// Returns the stored text, even when the pane is disabled and its label is blank.
CString CStatusBar::GetPaneText(int nIndex) const {
    QLabel* label = PaneLabel(m_hWnd, nIndex);
    return label ? CString(fw::FromQ(label->property("fwText").toString())) : CString();
}

BOOL CStatusBar::IsPaneEnabled(int nIndex) const {
    QLabel* label = PaneLabel(m_hWnd, nIndex);
    return label && label->property("fwEnabled").toBool();
}

void CStatusBar::GetItemRect(int nIndex, CRect* lpRect) const {
    *lpRect = CRect();
    if (QLabel* label = PaneLabel(m_hWnd, nIndex)) {
        // QRect::right() is the last column inside, while CRect::right is one past it. A label at
        // x 100 that is 32 wide has right() 131, stored as 132, so Width() is 32 again. The
        // coordinates are relative to the bar.
        const QRect r = label->geometry();
        *lpRect = CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    }
}

BOOL fw::WidenPaneForText(CStatusBar* pBar, int nIndex, const char* lpszText) {
    // Every pane but the message pane is a FixedPane.
    QLabel* label = pBar ? PaneLabel(pBar->GetSafeHwnd(), nIndex) : nullptr;
    if (!label || pBar->GetItemID(nIndex) == ID_SEPARATOR)
        return FALSE;
    auto* pane = static_cast<FixedPane*>(label);
    pane->setPaneWidth(std::max(pane->paneWidth(), PaneWidthFor(label, fw::ToQ(lpszText))));
    return TRUE;
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL) {
    // Panes are not disabled for want of a handler: only an update turns them off.
    for (std::size_t i = 0; i < m_ids.size(); ++i)
        if (m_ids[i] != ID_SEPARATOR)
            if (QLabel* label = PaneLabel(m_hWnd, static_cast<int>(i))) {
                // The index counts separators too, so it is the same number that SetPaneText and
                // PaneLabel take.
                PaneCmdUI ui(label, m_ids[i], static_cast<UINT>(i));
                ui.DoUpdate(pTarget, FALSE);
            }
}
