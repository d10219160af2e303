// The background completion search: one coordinating thread runs the engine,
// which lends the count to further workers, and publishes the found count
// once everything is done.
#include "board/solve_job.h"

#include "board/solve_engine.h"

#include <exception>
#include <thread>

// Runs one search at a time on a runner thread and hands the result over through atomics. Start
// ends and joins any earlier run, resets the shared flags and launches Run. The caller's store and
// count are reached by pointer, so they must outlive the run.
struct CSolveJob::Impl {
    int nThreads = 0;
    solve::Control control;
    std::thread runner;
    std::atomic<bool> bDone{true};
    std::atomic<bool> bFinished{false};

    void Run(const CBoard& position, CBoard* pStore, int nCapacity, int* pFound, int nFound) {
        const solve::Outcome outcome =
            solve::Search(position, 0, pStore, nCapacity, nFound, -1, -1, nThreads, control,
                          solve::StoreTiming::AfterCounting);
        if (outcome.bFinished) {
            *pFound = static_cast<int>(nFound + outcome.nCompletions);
            // Release pairs with the acquire in Progress and Wait: whoever reads true also sees
            // *pFound written. A stopped run leaves both as they were.
            bFinished.store(true, std::memory_order_release);
        }
        bDone.store(true, std::memory_order_release);
    }
};

CSolveJob::CSolveJob(int nThreads) : m_pImpl(std::make_unique<Impl>()) {
    m_pImpl->nThreads = nThreads;
}

CSolveJob::~CSolveJob() {
    // Raised before the join to keep it short; destroying a joinable std::thread would terminate
    // the program.
    Stop();
    Wait();
}

void CSolveJob::Start(const CBoard& position, CBoard* pStore, int nCapacity, int* pFound) {
    Stop();
    Wait();
    Impl& impl = *m_pImpl;
    // Cleared only after the join, or the earlier run could miss its stop and carry on.
    impl.control.stop.store(false);
    impl.control.nPieces.store(0);
    impl.control.nPiecesDone.store(0);
    impl.bFinished.store(false);
    // Lowered before the thread exists, lest it overwrite a quick run's true.
    impl.bDone.store(false);
    const int nFound = *pFound;
    try {
        impl.runner = std::thread([&impl, position, pStore, nCapacity, pFound, nFound] {
            impl.Run(position, pStore, nCapacity, pFound, nFound);
        });
    } catch (const std::exception&) {
        // No thread to be had: the search runs here, to the same result.
        impl.Run(position, pStore, nCapacity, pFound, nFound);
    }
}

bool CSolveJob::IsDone() const {
    return m_pImpl->bDone.load(std::memory_order_acquire);
}

double CSolveJob::Progress() const {
    if (m_pImpl->bFinished.load(std::memory_order_acquire))
        return 1.0;
    // At most 0.99, so 1.0 means the count is published.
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
