// The worker pool: threads wait for the next run and take part in it when
// it asks for them.
#include "board/solve_pool.h"

#include <algorithm>
#include <exception>

namespace solve {

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool;
    return pool;
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_bQuit = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

bool WorkerPool::TryRun(int nThreads, void (*work)(void*), void* context) {
    std::unique_lock<std::mutex> run(m_run, std::try_to_lock);
    if (!run.owns_lock())
        return false;
    const int helpers = nThreads - 1;
    try {
        while (static_cast<int>(m_threads.size()) < helpers)
            m_threads.emplace_back(&WorkerPool::Serve, this, static_cast<int>(m_threads.size()));
    } catch (const std::exception&) {
        // Fewer threads than asked for: the same result, later.
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_work = work;
        m_context = context;
        m_nWanted = std::min(helpers, static_cast<int>(m_threads.size()));
        m_nRunning = m_nWanted;
        ++m_generation;
    }
    m_wake.notify_all();
    work(context);
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [this] { return m_nRunning == 0; });
    return true;
}

void WorkerPool::Serve(int index) {
    unsigned seen = 0;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_bQuit || m_generation != seen; });
        if (m_bQuit)
            return;
        seen = m_generation;
        if (index >= m_nWanted)
            continue;
        void (*work)(void*) = m_work;
        void* context = m_context;
        lock.unlock();
        work(context);
        lock.lock();
        if (--m_nRunning == 0)
            m_done.notify_one();
    }
}

} // namespace solve
