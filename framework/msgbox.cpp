// AfxMessageBox: a modal message box captioned with the application's name,
// run through the testing seam, answering with the standard ids; and the
// same box placed beside a window rather than over it, where the boxes asked
// one after another beside one window are one box that stays up and in one
// place, with the board window moved clear of it where the box itself cannot
// be placed.
#include "framework/msgbox.h"

#include "framework/app.h"
#include "framework/internal/accessible_views.h"
#include "framework/internal/fwqt.h"
#include "framework/internal/modal.h"
#include "framework/wnd.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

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
        // The board lies at its window's top left: a corner far from it
        // comes first.
        QPoint(screen.right() + 1 - size.width(), screen.bottom() + 1 - size.height()),
        QPoint(screen.left(), screen.bottom() + 1 - size.height()),
        QPoint(screen.right() + 1 - size.width(), screen.top()),
        screen.topLeft(),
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
// box: the user says Yes or No. A box asked inside a run stays up when it is
// answered: the run's next question comes into the same window.
class MessageBoxWidget : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    void RequireAnswer(bool bRequire) {
        m_bRequireAnswer = bRequire;
        // A window's flags change only while it is hidden: changing them
        // would hide it. A box that stays up keeps its close box, which then
        // does nothing.
        if (!isVisible() && bRequire)
            setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }
    // Runs the box modally until it is answered, leaving it on the screen.
    void AskAndStay(const fw::ModalInfo& info);

    // The button that answered the last question asked with AskAndStay.
    QAbstractButton* StayAnswer() const { return m_answer; }
    // Whether the box has been placed beside its window once.
    bool m_bPlaced = false;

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
        // Inside a run the close box answers as Escape does, and the box
        // stays up for the next question.
        if (m_pLoop) {
            event->ignore();
            if (QAbstractButton* button = escapeButton())
                button->click();
            return;
        }
        QMessageBox::closeEvent(event);
    }
    // The box has its final size only once it is shown; it is placed then,
    // before it appears on the screen.
    void showEvent(QShowEvent* event) override;
    // Whatever ends the box without a button (a termination signal rejects
    // the innermost modal window) ends the question too: it then goes
    // without an answer.
    void done(int nResult) override {
        if (m_pLoop) {
            m_answer = nullptr;
            m_pLoop->quit();
        }
        QMessageBox::done(nResult);
    }

private:
    bool m_bRequireAnswer = false;
    QEventLoop* m_pLoop = nullptr;
    QPointer<QAbstractButton> m_answer;
    bool m_bAnswersHere = false;
};

// The boxes asked one after another beside one window: one box, kept up
// from the first question to the last, so that the window behind is never
// activated between them and the box keeps its place. The run ends once the
// program goes back to its loop without asking again; the board window, if
// it was moved clear of the box, goes back then.
struct BesideRun {
    QPointer<QWidget> beside;
    QPointer<MessageBoxWidget> box;
    QPointer<QMdiSubWindow> moved;
    QRect movedFrom;
    bool bWasMaximized = false;
    bool bAsking = false;
    int nGeneration = 0;
};

BesideRun& TheRun() {
    static BesideRun run;
    return run;
}

void EndRun() {
    BesideRun& run = TheRun();
    if (run.box) {
        run.box->hide();
        run.box->deleteLater();
    }
    if (run.moved) {
        run.moved->setGeometry(run.movedFrom);
        if (run.bWasMaximized)
            run.moved->showMaximized();
    }
    run.beside = nullptr;
    run.box = nullptr;
    run.moved = nullptr;
    ++run.nGeneration;
}

// A Wayland client cannot place its top-level windows: the compositor puts a
// box where it likes, commonly centred on the window it belongs to.
bool CanPlaceWindows() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The board window moved, inside its MDI area, clear of cover (in global
// coordinates): to the side of it that takes the window at its size with
// the least movement, else shrunk to the largest side left. Its old place
// is kept for the end of the run.
void MoveClearOf(QWidget* beside, const QRect& cover) {
    auto* sub = qobject_cast<QMdiSubWindow*>(beside);
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area)
        return;
    QWidget* viewport = area->viewport();
    const QRect keepOut = QRect(viewport->mapFromGlobal(cover.topLeft()), cover.size())
                              .adjusted(-kBesideGap, -kBesideGap, kBesideGap, kBesideGap);
    if (!sub->geometry().intersects(keepOut))
        return;
    BesideRun& run = TheRun();
    if (!run.moved) {
        run.moved = sub;
        run.bWasMaximized = sub->isMaximized();
        run.movedFrom = run.bWasMaximized ? sub->normalGeometry() : sub->geometry();
    }
    if (sub->isMaximized())
        sub->showNormal();
    const QRect all = viewport->rect();
    const std::array<QRect, 4> sides = {
        QRect(all.topLeft(), QPoint(keepOut.left() - 1, all.bottom())),
        QRect(QPoint(keepOut.right() + 1, all.top()), all.bottomRight()),
        QRect(all.topLeft(), QPoint(all.right(), keepOut.top() - 1)),
        QRect(QPoint(all.left(), keepOut.bottom() + 1), all.bottomRight()),
    };
    const QRect now = sub->geometry();
    std::optional<QRect> best;
    qint64 bestScore = 0;
    for (const QRect& side : sides) {
        if (side.width() <= 0 || side.height() <= 0)
            continue;
        QRect place;
        qint64 score = 0;
        if (side.width() >= now.width() && side.height() >= now.height()) {
            // Fits as it is: the least movement wins, before any shrinking.
            QPoint p = now.topLeft();
            p.setX(std::clamp(p.x(), side.left(), side.right() + 1 - now.width()));
            p.setY(std::clamp(p.y(), side.top(), side.bottom() + 1 - now.height()));
            place = QRect(p, now.size());
            score = -(p - now.topLeft()).manhattanLength();
        } else {
            place = QRect(side.topLeft(), now.size().boundedTo(side.size()));
            score = -(qint64{1} << 40) + std::min(place.width(), place.height());
        }
        if (!best || score > bestScore) {
            best = place;
            bestScore = score;
        }
    }
    if (best)
        sub->setGeometry(*best);
}

// Where the box goes: beside the board window where there is room. The
// run's box then keeps its place, kept on the screen at a new size; where it
// covers the board window, and where the box cannot be placed at all, the
// board window moves clear of it.
void Place(MessageBoxWidget* box, QWidget* beside) {
    // The window manager frames a box only once it is on the screen: until
    // then its frame is taken to be the main window's.
    QMargins margins;
    if (const QWindow* handle = box->windowHandle(); handle && !handle->frameMargins().isNull())
        margins = handle->frameMargins();
    else if (const QWindow* main = beside->window()->windowHandle())
        margins = main->frameMargins();
    const QSize size = box->size().grownBy(margins);
    if (!CanPlaceWindows()) {
        QRect centred(QPoint(), size);
        centred.moveCenter(beside->window()->frameGeometry().center());
        MoveClearOf(beside, centred);
        return;
    }
    const QRect avoid(beside->mapToGlobal(QPoint(0, 0)), beside->frameGeometry().size());
    QScreen* screen = beside->screen();
    const QRect space = screen ? screen->availableGeometry() : avoid;
    QPoint p = box->pos();
    if (box->m_bPlaced) {
        p.setX(std::clamp(p.x(), space.left(),
                          std::max(space.left(), space.right() + 1 - size.width())));
        p.setY(std::clamp(p.y(), space.top(),
                          std::max(space.top(), space.bottom() + 1 - size.height())));
    } else {
        p = BesidePosition(avoid, size, space);
        box->m_bPlaced = true;
    }
    if (p != box->pos())
        box->move(p);
    MoveClearOf(beside, QRect(p, size));
}

void MessageBoxWidget::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    const BesideRun& run = TheRun();
    if (event->spontaneous() || run.box != this || !run.beside)
        return;
    Place(this, run.beside);
}

void MessageBoxWidget::AskAndStay(const fw::ModalInfo& info) {
    // A button of the box would answer by hiding it; here an answer only
    // ends the question.
    if (!m_bAnswersHere) {
        if (auto* buttons = findChild<QDialogButtonBox*>()) {
            QObject::disconnect(buttons, &QDialogButtonBox::clicked, this, nullptr);
            connect(buttons, &QDialogButtonBox::clicked, this, [this](QAbstractButton* button) {
                m_answer = button;
                if (m_pLoop)
                    m_pLoop->quit();
            });
        }
        m_bAnswersHere = true;
    }
    QEventLoop loop;
    m_pLoop = &loop;
    m_answer = nullptr;
    if (isVisible()) {
        // The new text and buttons give the box its new size now.
        QCoreApplication::sendPostedEvents(this, QEvent::LayoutRequest);
        if (TheRun().beside)
            Place(this, TheRun().beside);
        // No window appears for the new question, so a screen reader is
        // told its text as it would read a new box's.
        fw::AnnounceIn(this, text());
    } else {
        setWindowModality(Qt::ApplicationModal);
        show();
    }
    if (QPushButton* button = defaultButton())
        button->setFocus(Qt::OtherFocusReason);
    fw::TellScriptWhenShown(this, info);
    loop.exec(QEventLoop::DialogExec);
    m_pLoop = nullptr;
}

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

// Sets up the box for the question and answers it; IDOK, IDCANCEL, IDYES
// or IDNO.
int Ask(MessageBoxWidget& box, const char* lpszText, UINT nType, bool bStay) {
    box.setIcon(IconOf(nType));
    box.setText(fw::ToQ(lpszText));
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
        escape = QMessageBox::No; // only when the box goes without an answer
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    box.RequireAnswer((nType & 0x0F) == MB_YESNO);
    const QMessageBox::StandardButton first =
        (nType & 0x0F) == MB_YESNO || (nType & 0x0F) == MB_YESNOCANCEL ? QMessageBox::Yes
                                                                       : QMessageBox::Ok;
    box.setDefaultButton(first);
    box.setEscapeButton((nType & 0x0F) != MB_YESNO ? box.button(escape) : nullptr);
    fw::ModalInfo info;
    info.kind = fw::ModalKind::MessageBox;
    info.text = lpszText ? lpszText : "";
    info.type = nType;
    if (bStay)
        box.AskAndStay(info);
    else
        fw::ExecModal(&box, info);
    fw::ScheduleIdle();
    switch (box.standardButton(bStay ? box.StayAnswer() : box.clickedButton())) {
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

MessageBoxWidget* NewBox() {
    auto* box = new MessageBoxWidget(QMessageBox::NoIcon, Caption(), QString(),
                                     QMessageBox::NoButton, fw::ModalParent());
    // Texts name files, and a file's name is no markup.
    box->setTextFormat(Qt::PlainText);
    return box;
}

int RunMessageBox(const char* lpszText, UINT nType) {
    std::unique_ptr<MessageBoxWidget> box(NewBox());
    return Ask(*box, lpszText, nType, false);
}

int RunBeside(QWidget* beside, const char* lpszText, UINT nType) {
    BesideRun& run = TheRun();
    if (run.beside != beside)
        EndRun();
    if (!run.box) {
        run.box = NewBox();
        run.beside = beside;
    }
    const QPointer<MessageBoxWidget> box = run.box;
    run.bAsking = true;
    const int nAnswer = Ask(*box, lpszText, nType, true);
    run.bAsking = false;
    // The run ends when the program is back in a loop without a new question.
    const int nGeneration = ++run.nGeneration;
    QTimer::singleShot(0, box, [nGeneration] {
        if (TheRun().nGeneration == nGeneration && !TheRun().bAsking)
            EndRun();
    });
    return nAnswer;
}

} // namespace

int AfxMessageBox(const char* lpszText, UINT nType) {
    return RunMessageBox(lpszText, nType);
}

int fw::MessageBoxBeside(CWnd* pWnd, const char* lpszText, UINT nType) {
    QWidget* beside = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    return beside ? RunBeside(beside, lpszText, nType) : RunMessageBox(lpszText, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType) {
    return AfxMessageBox(fw::FromQ(fw::ResourceString(nIDPrompt)).c_str(), nType);
}
