// AfxMessageBox: a modal message box captioned with the application's name,
// run through the testing seam, answering with the standard ids; and the
// same box placed beside a window rather than over it.
#include "framework/msgbox.h"

#include "framework/app.h"
#include "framework/internal/fwqt.h"
#include "framework/internal/modal.h"
#include "framework/wnd.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>

#include <array>

namespace {

// Room left between a box and the window it stands beside.
constexpr int kBesideGap = 8;

// Where a box of this size covers the least of `avoid` on the screen: beside
// it (to the right, the left, below, above) where there is room, else the
// place among those and the screen's edges that covers the least of it.
QPoint BesidePosition(const QRect& avoid, const QSize& size, const QRect& screen) {
    const int right = avoid.right() + 1 + kBesideGap;
    const int left = avoid.left() - kBesideGap - size.width();
    const int below = avoid.bottom() + 1 + kBesideGap;
    const int above = avoid.top() - kBesideGap - size.height();
    const std::array<QPoint, 8> candidates = {
        QPoint(right, avoid.top()),
        QPoint(left, avoid.top()),
        QPoint(avoid.left(), below),
        QPoint(avoid.left(), above),
        screen.topLeft(),
        QPoint(screen.right() + 1 - size.width(), screen.top()),
        QPoint(screen.left(), screen.bottom() + 1 - size.height()),
        QPoint(screen.right() + 1 - size.width(), screen.bottom() + 1 - size.height()),
    };
    QPoint best;
    qint64 bestCover = -1;
    for (QPoint p : candidates) {
        p.setX(std::max(screen.left(), std::min(p.x(), screen.right() + 1 - size.width())));
        p.setY(std::max(screen.top(), std::min(p.y(), screen.bottom() + 1 - size.height())));
        const QRect cover = QRect(p, size).intersected(avoid);
        const qint64 area = cover.isEmpty() ? 0 : qint64(cover.width()) * cover.height();
        if (bestCover < 0 || area < bestCover) {
            best = p;
            bestCover = area;
        }
    }
    return best;
}

// A box with Yes and No but no Cancel has no answer for Escape or the close
// box: the user says Yes or No. A box may stand beside a window.
class MessageBoxWidget : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    void RequireAnswer() {
        m_bRequireAnswer = true;
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }
    void StandBeside(QWidget* window) { m_beside = window; }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (m_bRequireAnswer && event->matches(QKeySequence::Cancel))
            return;
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        if (m_bRequireAnswer) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }
    // The box has its final size only once it is shown; it is placed then,
    // before it appears on the screen.
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (!m_beside || event->spontaneous())
            return;
        const QRect avoid(m_beside->mapToGlobal(QPoint(0, 0)), m_beside->frameGeometry().size());
        QScreen* screen = m_beside->screen();
        const QRect space = screen ? screen->availableGeometry() : avoid;
        move(BesidePosition(avoid, frameGeometry().size(), space));
    }

private:
    bool m_bRequireAnswer = false;
    QPointer<QWidget> m_beside;
};

QString Caption() {
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pszAppName)
        return fw::ToQ(pApp->m_pszAppName);
    return fw::ResourceString(AFX_IDS_APP_TITLE);
}

QMessageBox::Icon IconOf(UINT nType) {
    switch (nType & 0xF0) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        // Questions get a question mark, statements an exclamation mark.
        return (nType & 0x0F) == MB_YESNO || (nType & 0x0F) == MB_YESNOCANCEL
                   ? QMessageBox::Question
                   : QMessageBox::Warning;
    }
}

int RunMessageBox(const char* lpszText, UINT nType, QWidget* beside) {
    MessageBoxWidget box(IconOf(nType), Caption(), fw::ToQ(lpszText), QMessageBox::NoButton,
                         fw::ModalParent());
    // Texts name files, and a file's name is no markup.
    box.setTextFormat(Qt::PlainText);
    box.StandBeside(beside);
    QMessageBox::StandardButton escape = QMessageBox::Ok;
    switch (nType & 0x0F) {
    case MB_OKCANCEL:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        escape = QMessageBox::Cancel;
        break;
    case MB_YESNOCANCEL:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        escape = QMessageBox::Cancel;
        break;
    case MB_YESNO:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.RequireAnswer();
        escape = QMessageBox::No; // only when the box goes without an answer
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    const QMessageBox::StandardButton first =
        (nType & 0x0F) == MB_YESNO || (nType & 0x0F) == MB_YESNOCANCEL ? QMessageBox::Yes
                                                                       : QMessageBox::Ok;
    box.setDefaultButton(first);
    if ((nType & 0x0F) != MB_YESNO)
        box.setEscapeButton(escape);
    fw::ModalInfo info;
    info.kind = fw::ModalKind::MessageBox;
    info.text = lpszText ? lpszText : "";
    info.type = nType;
    fw::ExecModal(&box, info);
    fw::ScheduleIdle();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Ok:
        return IDOK;
    default:
        return escape == QMessageBox::Ok ? IDOK : escape == QMessageBox::No ? IDNO : IDCANCEL;
    }
}

} // namespace

int AfxMessageBox(const char* lpszText, UINT nType) {
    return RunMessageBox(lpszText, nType, nullptr);
}

int fw::MessageBoxBeside(CWnd* pWnd, const char* lpszText, UINT nType) {
    return RunMessageBox(lpszText, nType, pWnd ? pWnd->GetSafeHwnd() : nullptr);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType) {
    return AfxMessageBox(fw::FromQ(fw::ResourceString(nIDPrompt)).c_str(), nType);
}
