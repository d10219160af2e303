// The wait for a computation on worker threads: a nested event loop that
// keeps repainting but lets no input through, then a modal progress window
// with a Cancel button.
#include "framework/wait.h"

#include "framework/app.h"
#include "framework/internal/fwqt.h"
#include "framework/internal/modal.h"
#include "framework/internal/shutdown.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr int kPollMs = 15;
constexpr int kSteps = 1000;

int g_nWaitDelayMs = 500;

// Drops mouse, keyboard, shortcut and close events to every window but the
// one allowed (the progress window), so no command can start meanwhile.
// Before that window shows, Escape and a window's close (Alt+F4, the close
// box) are the user's cancel: they call onCancel instead.
class InputBlocker : public QObject {
public:
    InputBlocker() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputBlocker() override { QCoreApplication::instance()->removeEventFilter(this); }
    void allow(QWidget* widget) { m_allowed = widget; }
    void onCancel(std::function<void()> cancel) { m_cancel = std::move(cancel); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::Close: {
            // Events reach a window's QWindow before its widgets; those pass,
            // and the widgets they are forwarded to are judged here.
            // A shortcut goes to its action, never a widget of the wait.
            auto* widget = qobject_cast<QWidget*>(watched);
            if (!widget)
                return event->type() == QEvent::Shortcut;
            if (!m_allowed && m_cancel && IsCancel(event))
                m_cancel();
            const bool bBlocked =
                !m_allowed || (widget != m_allowed && !m_allowed->isAncestorOf(widget));
            // A close event comes accepted: eaten as it is, the window would
            // still go.
            if (bBlocked && event->type() == QEvent::Close)
                event->ignore();
            return bBlocked;
        }
        default:
            return false;
        }
    }

private:
    static bool IsCancel(const QEvent* event) {
        if (event->type() == QEvent::Close)
            return true;
        return event->type() == QEvent::KeyPress &&
               static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
    }

    QPointer<QWidget> m_allowed;
    std::function<void()> m_cancel;
};

} // namespace

void fw::SetWaitDelay(int nDelayMs) {
    g_nWaitDelayMs = std::max(0, nDelayMs);
}

int fw::GetWaitDelay() {
    return g_nWaitDelayMs;
}

BOOL fw::WaitWithProgress(const char* pszText, const std::function<bool()>& isDone,
                          const std::function<double()>& progress, int nDelayMs,
                          const std::function<void()>& stop) {
    if (nDelayMs < 0)
        nDelayMs = g_nWaitDelayMs;
    const fw::RunningWork work(stop);
    InputBlocker blocker;
    if (nDelayMs > 0) {
        if (isDone())
            return TRUE;
        QElapsedTimer clock;
        clock.start();
        QEventLoop loop;
        bool bCancelled = false;
        blocker.onCancel([&loop, &bCancelled] {
            bCancelled = true;
            loop.quit();
        });
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (isDone() || clock.elapsed() >= nDelayMs)
                loop.quit();
        });
        poll.start(kPollMs);
        loop.exec();
        blocker.onCancel({});
        if (bCancelled)
            return FALSE;
        if (isDone())
            return TRUE;
    }
    // A plain dialog rather than QProgressDialog, whose setValue runs the
    // event loop from inside the poll.
    QDialog dialog(fw::ModalParent());
    if (CWinApp* pApp = AfxGetApp(); pApp && pApp->m_pszAppName)
        dialog.setWindowTitle(fw::ToQ(pApp->m_pszAppName));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(fw::ToQ(pszText), &dialog));
    auto* bar = new QProgressBar(&dialog);
    bar->setRange(0, kSteps);
    bar->setValue(0);
    layout->addWidget(bar);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    blocker.allow(&dialog);
    bool bDone = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
        if (!dialog.isVisible())
            return; // already answered: a Cancel stands
        if (isDone()) {
            bDone = true;
            poll.stop();
            dialog.accept();
            return;
        }
        const double fraction = std::clamp(progress ? progress() : 0.0, 0.0, 1.0);
        bar->setValue(static_cast<int>(fraction * kSteps));
    });
    // Started from the modal loop, queued ahead of the testing seam's call,
    // so that a script sees the window before its first poll.
    QTimer::singleShot(0, &dialog, [&poll] { poll.start(kPollMs); });
    fw::ModalInfo info;
    info.kind = fw::ModalKind::Progress;
    info.text = pszText ? pszText : "";
    fw::ExecModal(&dialog, info);
    poll.stop();
    return bDone ? TRUE : FALSE;
}
