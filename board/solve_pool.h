// Threads kept between searches, so that a small search can still share its
// count among all cores: starting a thread costs more than a search of a
// 12 x 12 board takes on one core. Internal to board/.
#pragma once

#include <atomic>
#include <cstdint>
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
    // A round: its number above the low byte, the pool threads it wants in
    // the low byte, published together so that a thread that wakes late
    // reads the two of one round.
    static constexpr std::uint32_t kRound = 0x100;
    static constexpr int kMaxHelpers = 0xff;

    WorkerPool() = default;
    void Serve(int index);

    std::mutex m_run; // held by the search that uses the pool
    std::vector<std::thread> m_threads;
    // Written before the round is published, read by the threads it wants.
    void (*m_work)(void*) = nullptr;
    void* m_context = nullptr;
    std::atomic<std::uint32_t> m_round{0};
    std::atomic<int> m_nRunning{0}; // wanted threads still working
    std::atomic<bool> m_bQuit{false};
};

} // namespace solve
