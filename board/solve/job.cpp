// The background completion search: one coordinating thread runs the engine,
// which shares the count with further workers of its own, and publishes the
// found count once everything is done.
#include "board/solve/job.h"

#include "board/solve/engine.h"

#include <exception>
#include <thread>

// Takes a search through two steps, Prepare on the calling thread and then Run, which lands on the
// runner thread or on the caller's own. While it runs, the shared control carries the stop request
// in and the piece counts out. The results are plain memory published by atomic flags stored after
// them, so a reader needs a flag or the join before looking at them.
struct CSolveJob::Impl {
    int nThreads = 0;
    solve::Control control;
    std::thread runner;
    std::atomic<bool> bDone{true};
    std::atomic<bool> bFinished{false};
    int nResult = 0; // written before bFinished

    struct Call {
        CBoard position;
        int nDepth;
        CBoard* pStore;
        int nCapacity;
        int* pFound;
        int nFound;
        int col;
        int row;
    };

    // Ends the search before, and sets up for the next.
    Call Prepare(const CBoard& position, int nDepth, CBoard* pStore, int nCapacity, int* pFound,
                 int col, int row) {
        control.stop.store(true);
        if (runner.joinable())
            runner.join();
        // Cleared only after the join, or the earlier search could miss its stop and run to its
        // end.
        control.stop.store(false);
        control.nPieces.store(0);
        control.nPiecesDone.store(0);
        nResult = 0;
        bFinished.store(false);
        bDone.store(false);
        // *pFound is read after the join, so what an earlier search added to the same count is
        // included.
        return {position, nDepth, pStore, nCapacity, pFound, *pFound, col, row};
    }

    void Run(const Call& call) {
        const solve::Outcome outcome =
            solve::Search(call.position, call.nDepth, call.pStore, call.nCapacity, call.nFound,
                          call.col, call.row, nThreads, control);
        // A start that admits no completion also counts as finished, with nothing added. The sum
        // includes completions beyond the store's capacity: 5 found before and 92 completions give
        // 97, even with room for 10.
        if (outcome.bFinished) {
            *call.pFound = static_cast<int>(call.nFound + outcome.nCompletions);
            nResult = outcome.nValue;
            bFinished.store(true, std::memory_order_release);
        }
        // Stored last, stopped or not, so whoever sees it set also sees the results.
        bDone.store(true, std::memory_order_release);
    }
};

CSolveJob::CSolveJob(int nThreads) : m_pImpl(std::make_unique<Impl>()) {
    m_pImpl->nThreads = nThreads;
}

CSolveJob::~CSolveJob() {
    Stop();
    // Destroying a thread that is still joinable would terminate the program, and the runner works
    // on Impl until it ends.
    Wait();
}

void CSolveJob::Start(const CBoard& position, CBoard* pStore, int nCapacity, int* pFound,
                      int nDepth, int col, int row) {
    const Impl::Call call = m_pImpl->Prepare(position, nDepth, pStore, nCapacity, pFound, col, row);
    Impl& impl = *m_pImpl;
    try {
        // The call is copied into the thread, since Start may return before Run reads it.
        impl.runner = std::thread([&impl, call] { impl.Run(call); });
    } catch (const std::exception&) {
        // No thread to be had: the search runs here, to the same result.
        impl.Run(call);
    }
}

bool CSolveJob::Run(const CBoard& position, CBoard* pStore, int nCapacity, int* pFound, int nDepth,
                    int col, int row) {
    m_pImpl->Run(m_pImpl->Prepare(position, nDepth, pStore, nCapacity, pFound, col, row));
    return m_pImpl->bFinished.load(std::memory_order_acquire);
}

bool CSolveJob::IsDone() const {
    return m_pImpl->bDone.load(std::memory_order_acquire);
}

double CSolveJob::Progress() const {
    // The control's own share stays at or below 0.99, so 1.0 comes only from here.
    if (m_pImpl->bFinished.load(std::memory_order_acquire))
        return 1.0;
    return m_pImpl->control.Progress();
}

void CSolveJob::Stop() {
    m_pImpl->control.stop.store(true);
}

bool CSolveJob::Wait() {
    if (m_pImpl->runner.joinable())
        m_pImpl->runner.join();
    return m_pImpl->bFinished.load(std::memory_order_acquire);
}

int CSolveJob::Result() const {
    return m_pImpl->nResult;
}
