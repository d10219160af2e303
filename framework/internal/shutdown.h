// Internal to the framework: the end that a termination signal asks for.
// SIGTERM, SIGINT and SIGHUP end the program as File > Exit ends it, with its
// settings written; a second signal ends it at once. And the end that comes
// unasked (the display lost, exit() called): work running on other threads
// is stopped first.
#pragma once

#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;
class QTimer;

namespace fw {

// Lives while the program runs (AfxWinMain): installs the handlers on
// construction and puts the previous ones back on destruction.
class TerminationSignals {
public:
    TerminationSignals();
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    void receive();
    void restoreHandlers();

    int m_pipe[2] = {-1, -1};
    struct sigaction m_previous[3] = {};
    bool m_bInstalled = false;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::unique_ptr<QTimer> m_closer;
};

// Work on worker threads that a wait watches, with the stop that ends it and
// joins its workers. Should the process end while it runs (Qt's platform
// calls exit() when the display goes), the stop runs first: before exit()
// itself when the platform says the connection broke, and in any case
// before the exit handlers registered until the work began. Lives for the
// wait; nests.
class RunningWork {
public:
    explicit RunningWork(std::function<void()> stop);
    ~RunningWork();
    RunningWork(const RunningWork&) = delete;
    RunningWork& operator=(const RunningWork&) = delete;

    // Stops every running work, innermost first, each once.
    static void StopAll();

private:
    std::function<void()> m_stop;
    RunningWork* m_pOuter;
};

// Lives while the program runs: watches Qt's messages for the platform's
// word that the display connection broke, which comes just before Qt ends
// the process, and stops the running work then.
class LostDisplayWatch {
public:
    LostDisplayWatch();
    ~LostDisplayWatch();
    LostDisplayWatch(const LostDisplayWatch&) = delete;
    LostDisplayWatch& operator=(const LostDisplayWatch&) = delete;
};

} // namespace fw
