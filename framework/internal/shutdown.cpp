// Ending on a termination signal. The handler does the one thing a handler
// may safely do: it writes the signal's number into a pipe. The UI thread
// reads it, tells the message loop to end, and answers every modal window as
// its Cancel would, innermost first, until the loop is back at its own level;
// the application's end then closes the documents and writes the settings.
// An end that is not asked for stops the running work before anything else.
#include "framework/internal/shutdown.h"

#include "framework/app.h"
#include "framework/internal/app_state.h"
#include "framework/internal/framework_side.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace fw {

namespace {

constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP};
constexpr int kCloseIntervalMs = 10;

int g_nWriteEnd = -1;

extern "C" void OnTerminationSignal(int nSignal) {
    const int nSavedErrno = errno;
    const auto byte = static_cast<unsigned char>(nSignal);
    // A full pipe already holds a signal that will be seen.
    [[maybe_unused]] const ssize_t n = ::write(g_nWriteEnd, &byte, 1);
    errno = nSavedErrno;
}

// A menu first, then the innermost modal window; each answers as its
// Cancel, Escape or close box would.
void CloseInnermostWindow() {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    } else if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
}

// The innermost running work; the UI thread alone starts and ends work.
RunningWork* g_pInnermostWork = nullptr;

QtMessageHandler g_previousHandler = nullptr;

void WatchMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // xcb: "The X11 connection broke"; Wayland: "The Wayland connection broke".
    if (type == QtWarningMsg && text.contains(QLatin1String("connection broke")))
        RunningWork::StopAll();
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

extern "C" void StopWorkAtExit() {
    RunningWork::StopAll();
}

} // namespace

RunningWork::RunningWork(std::function<void()> stop)
    : m_stop(std::move(stop)), m_pOuter(g_pInnermostWork) {
    g_pInnermostWork = this;
    // Registered at the first work: exit handlers run in reverse order, so
    // this one runs before every one registered until now.
    static const bool bRegistered = std::atexit(StopWorkAtExit) == 0;
    (void)bRegistered;
}

RunningWork::~RunningWork() {
    g_pInnermostWork = m_pOuter;
}

void RunningWork::StopAll() {
    for (RunningWork* pWork = g_pInnermostWork; pWork; pWork = pWork->m_pOuter)
        if (auto stop = std::exchange(pWork->m_stop, {}))
            stop();
}

LostDisplayWatch::LostDisplayWatch() {
    g_previousHandler = qInstallMessageHandler(WatchMessage);
}

LostDisplayWatch::~LostDisplayWatch() {
    qInstallMessageHandler(g_previousHandler);
    g_previousHandler = nullptr;
}

TerminationSignals::TerminationSignals() {
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    g_nWriteEnd = m_pipe[1];
    m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                     [this] { receive(); });
    m_closer = std::make_unique<QTimer>();
    m_closer->setInterval(kCloseIntervalMs);
    QObject::connect(m_closer.get(), &QTimer::timeout, m_closer.get(), &CloseInnermostWindow);

    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &action, &m_previous[i]);
    m_bInstalled = true;
}

TerminationSignals::~TerminationSignals() {
    restoreHandlers();
    m_closer.reset();
    m_notifier.reset();
    g_nWriteEnd = -1;
    for (int& fd : m_pipe)
        if (fd >= 0)
            ::close(fd);
}

void TerminationSignals::restoreHandlers() {
    if (!m_bInstalled)
        return;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &m_previous[i], nullptr);
    m_bInstalled = false;
}

void TerminationSignals::receive() {
    unsigned char byte = 0;
    int nSignal = 0;
    while (::read(m_pipe[0], &byte, 1) == 1)
        nSignal = nSignal != 0 ? nSignal : byte;
    CWinApp* pApp = AfxGetApp();
    if (nSignal == 0 || !pApp || FrameworkSide::State(*pApp).nEndSignal != 0)
        return;
    FrameworkSide::State(*pApp).nEndSignal = nSignal;
    // Should the orderly end hang, the next signal ends the program at once.
    restoreHandlers();
    // Returns once every loop nested in it has returned.
    if (QEventLoop* pLoop = FrameworkSide::State(*pApp).pRunLoop)
        pLoop->quit();
    m_closer->start();
}

} // namespace fw
