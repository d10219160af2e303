// Threads kept between searches, so that a small search can still share its
// count among all cores: starting a thread costs more than a search of a
// 12 x 12 board takes on one core. Internal to board/.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace solve {

class WorkerPool {
public:
    // The process's pool; its threads end with the process.
    static WorkerPool& Shared();

    ~WorkerPool();

    // Calls work(context) on nThreads threads at once, the caller's among
    // them, and returns when every call has returned. False, with nothing
    // called, when another search holds the pool.
    bool TryRun(int nThreads, void (*work)(void*), void* context);

private:
    WorkerPool() = default;
    void Serve(int index);

    std::mutex m_run; // held by the search that uses the pool
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::vector<std::thread> m_threads;
    void (*m_work)(void*) = nullptr;
    void* m_context = nullptr;
    int m_nWanted = 0;  // pool threads that take part in the current run
    int m_nRunning = 0; // of them still working
    unsigned m_generation = 0;
    bool m_bQuit = false;
};

} // namespace solve
