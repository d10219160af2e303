// Internal to the framework: the end that a termination signal asks for.
// SIGTERM, SIGINT and SIGHUP end the program as File > Exit ends it, with its
// settings written; a second signal ends it at once.
#pragma once

#include <csignal>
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

} // namespace fw
