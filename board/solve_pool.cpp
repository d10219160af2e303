// The worker pool: threads wait for the next round and take part in it when
// it asks for them; waiting is on the atomics themselves, so that a round
// wakes its threads without their queueing for a lock.
#include "board/solve_pool.h"

#include <algorithm>
#include <chrono>
#include <exception>

namespace solve {

namespace {

// A wait for an atomic to leave a value: first watched for a short while, as
// the next round of a search of many small boards, or the end of this one,
// comes within microseconds, sooner than a sleeping thread wakes; then asleep.
template <class T> void AwaitChange(const std::atomic<T>& value, T old, std::memory_order order) {
    constexpr auto kWatch = std::chrono::microseconds(50);
    const auto until = std::chrono::steady_clock::now() + kWatch;
    do {
        for (int i = 0; i < 64; ++i)
            if (value.load(order) != old)
                return;
    } while (std::chrono::steady_clock::now() < until);
    value.wait(old, order);
}

} // namespace

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool;
    return pool;
}

WorkerPool::~WorkerPool() {
    m_bQuit.store(true);
    m_round.fetch_add(kRound);
    m_round.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

bool WorkerPool::TryRun(int nThreads, void (*work)(void*), void* context) {
    std::unique_lock<std::mutex> run(m_run, std::try_to_lock);
    if (!run.owns_lock())
        return false;
    const int helpers = std::min(nThreads - 1, kMaxHelpers);
    try {
        while (static_cast<int>(m_threads.size()) < helpers)
            m_threads.emplace_back(&WorkerPool::Serve, this, static_cast<int>(m_threads.size()));
    } catch (const std::exception&) {
        // Fewer threads than asked for: the same result, later.
    }
    const int wanted = std::min(helpers, static_cast<int>(m_threads.size()));
    m_work = work;
    m_context = context;
    m_nRunning.store(wanted);
    const std::uint32_t round = (m_round.load() & ~(kRound - 1)) + kRound;
    m_round.store(round | static_cast<std::uint32_t>(wanted), std::memory_order_release);
    m_round.notify_all();
    work(context);
    for (int running = m_nRunning.load(); running != 0; running = m_nRunning.load())
        AwaitChange(m_nRunning, running, std::memory_order_seq_cst);
    return true;
}

void WorkerPool::Serve(int index) {
    std::uint32_t seen = 0;
    for (;;) {
        AwaitChange(m_round, seen, std::memory_order_acquire);
        seen = m_round.load(std::memory_order_acquire);
        if (m_bQuit.load())
            return;
        // A round that does not want this thread, or one it woke too late
        // for (then it was not wanted, or the round would still wait for it).
        if (index >= static_cast<int>(seen & (kRound - 1)))
            continue;
        m_work(m_context);
        if (m_nRunning.fetch_sub(1) == 1)
            m_nRunning.notify_one();
    }
}

} // namespace solve
