// The background search: the same results as Solve, a progress that only
// grows and ends at 1, and a stop that ends the workers without results.
#include "solve_compare.h"

#include "board/solve/job.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <sched.h>

namespace {

// The threads of this process as the system lists them.
int ThreadsOfProcess() {
    int threads = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++threads;
    return threads;
}

// The threads of this process once any thread that has just been joined is
// gone from the list: the system lets a joiner go on a moment before it
// takes the thread off the list. A thread that lives on keeps the count up.
int ThreadsOfProcessSettled(int expected) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    int threads = ThreadsOfProcess();
    while (threads != expected && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        threads = ThreadsOfProcess();
    }
    return threads;
}

// Starts an empty 16 x 16 search, which no machine ends in an instant, and
// returns once it is under way and has had time to start its threads.
void StartALongSearch(CSolveJob& job, SolveRun& run) {
    job.Start(MakeBoard(16), run.store.data(), 50, &run.found);
    // Asleep, not yielding: held to one CPU, the search shares it with us.
    while (job.Progress() == 0.0 && !job.IsDone())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

SolveRun RunJob(CSolveJob& job, const SolveCall& call, bool* pFinished) {
    SolveRun run{0, call.found, PrefilledStore(call)};
    job.Start(call.start, run.store.data(), call.capacity, &run.found);
    *pFinished = job.Wait();
    return run;
}

TEST(SolveJob, GivesSolvesResults) {
    const SolveCall calls[] = {
        {MakeBoard(10), 0, 50},
        {MakeBoard(11, {{4, 9}}), 0, 50},
        {MakeBoard(9, {{1, 1}, {2, 2}}), 0, 50}, // a conflict: nothing
        {MakeBoard(8), 0, 50, 60},               // found already beyond the store
        {MakeBoard(4, {{2, 1}, {4, 2}, {1, 3}, {3, 4}}, '*'), 0, 50},
    };
    CSolveJob job(3); // one job serves one search after another
    for (const SolveCall& call : calls) {
        bool finished = false;
        SolveRun run = RunJob(job, call, &finished);
        EXPECT_TRUE(finished) << Describe(call);
        EXPECT_TRUE(job.IsDone());
        EXPECT_EQ(job.Progress(), 1.0);
        SolveRun expected = RunSolve(call);
        expected.value = 0; // the job has no result value: only the count and the store
        EXPECT_TRUE(SameRun(expected, run)) << Describe(call);
    }
}

TEST(SolveJob, ProgressNeverDecreasesAndEndsAtOne) {
    CSolveJob job(2);
    const SolveCall call{MakeBoard(14), 0, 50};
    SolveRun run{0, 0, PrefilledStore(call)};
    job.Start(call.start, run.store.data(), call.capacity, &run.found);
    double last = 0.0;
    int readings = 0;
    while (!job.IsDone()) {
        const double now = job.Progress();
        EXPECT_GE(now, last);
        EXPECT_LE(now, 1.0);
        last = now;
        ++readings;
        std::this_thread::yield();
    }
    EXPECT_TRUE(job.Wait());
    EXPECT_EQ(job.Progress(), 1.0);
    EXPECT_GT(readings, 0);
    EXPECT_EQ(run.found, 365596);
}

TEST(SolveJob, StopEndsARunningSearchAndLeavesTheResultsUntouched) {
    CSolveJob job;
    const SolveCall call{MakeBoard(16), 0, 50};
    SolveRun run{0, 0, PrefilledStore(call)};
    const SolveRun untouched = run;
    job.Start(call.start, run.store.data(), call.capacity, &run.found);
    // Stop only once the search is under way.
    while (job.Progress() == 0.0 && !job.IsDone())
        std::this_thread::yield();
    const double before = job.Progress();
    job.Stop();
    EXPECT_FALSE(job.Wait()) << "an empty 16 x 16 board is not searched in an instant";
    EXPECT_TRUE(job.IsDone());
    EXPECT_TRUE(SameRun(untouched, run));
    EXPECT_GE(job.Progress(), before);
    EXPECT_LT(job.Progress(), 1.0);

    // The job starts afresh after a stop.
    const SolveCall small{MakeBoard(8), 0, 50};
    bool finished = false;
    EXPECT_TRUE(SameRun(RunSolve(small), RunJob(job, small, &finished)));
    EXPECT_TRUE(finished);
}

TEST(SolveJob, EndingAJobStopsItsSearch) {
    const SolveCall call{MakeBoard(16), 0, 50};
    SolveRun run{0, 0, PrefilledStore(call)};
    const SolveRun untouched = run;
    {
        CSolveJob job(2);
        job.Start(call.start, run.store.data(), call.capacity, &run.found);
    }
    EXPECT_TRUE(SameRun(untouched, run));
}

// A job and Solve at once, each on threads of its own: both give their own
// results.
TEST(SolveJob, RunsBesideSolve) {
    const SolveCall big{MakeBoard(13), 0, 50};
    SolveRun run{0, 0, PrefilledStore(big)};
    CSolveJob job(4);
    job.Start(big.start, run.store.data(), big.capacity, &run.found);
    for (int n = 9; n <= 12; ++n) {
        const SolveCall small{MakeBoard(n, {{2, 3}}), 0, 50};
        EXPECT_TRUE(SameRun(RunSteps(small), RunSolve(small))) << Describe(small);
    }
    EXPECT_TRUE(job.Wait());
    SolveRun expected = RunSolve(big);
    expected.value = 0;
    EXPECT_TRUE(SameRun(expected, run));
}

// Threads are started for a search and joined before it ends: none is left
// behind by Solve, by a job that finished or by one that was stopped, while
// a running search shows its threads.
TEST(SolveJob, NoThreadOutlivesItsSearch) {
    const int before = ThreadsOfProcess();
    int found = 0;
    std::vector<CBoard> store(50);
    Solve(MakeBoard(14), 0, store.data(), 50, &found, -1, -1);
    EXPECT_EQ(found, 365596);
    EXPECT_EQ(ThreadsOfProcessSettled(before), before) << "after Solve";

    CSolveJob job(3);
    const SolveCall call{MakeBoard(13), 0, 50};
    bool finished = false;
    RunJob(job, call, &finished);
    EXPECT_TRUE(finished);
    EXPECT_EQ(ThreadsOfProcessSettled(before), before) << "after a job finished";

    SolveRun run{0, 0, PrefilledStore(call)};
    StartALongSearch(job, run);
    ASSERT_FALSE(job.IsDone());
    EXPECT_EQ(ThreadsOfProcess(), before + 3) << "the job's thread and two helpers";
    job.Stop();
    EXPECT_FALSE(job.Wait());
    EXPECT_EQ(ThreadsOfProcessSettled(before), before) << "after a job was stopped";
}

// A process held to fewer CPUs than the machine has searches on as many
// threads as it may use, the job's own thread among them.
TEST(SolveJob, TakesNoMoreThreadsThanTheCpusItMayUse) {
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    std::vector<int> allowed;
    for (int cpu = 0; cpu < CPU_SETSIZE && allowed.size() < 2; ++cpu)
        if (CPU_ISSET(cpu, &saved))
            allowed.push_back(cpu);
    for (std::size_t cpus = 1; cpus <= allowed.size(); ++cpus) {
        cpu_set_t held;
        CPU_ZERO(&held);
        for (std::size_t k = 0; k < cpus; ++k)
            CPU_SET(allowed[k], &held);
        ASSERT_EQ(sched_setaffinity(0, sizeof held, &held), 0);
        const int before = ThreadsOfProcess();
        CSolveJob job;
        SolveRun run{0, 0, PrefilledStore({MakeBoard(16), 0, 50})};
        StartALongSearch(job, run);
        const bool running = !job.IsDone();
        const int during = ThreadsOfProcess();
        job.Stop();
        job.Wait();
        ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
        ASSERT_TRUE(running);
        EXPECT_EQ(during, before + static_cast<int>(cpus)) << cpus << " CPUs";
    }
}

// Ends the process with exit's handlers while a search runs: 0, or 3 when
// the search ended before it could be caught running.
[[noreturn]] void ExitDuringASearch() {
    CSolveJob job(4);
    SolveRun run{0, 0, PrefilledStore({MakeBoard(16), 0, 50})};
    StartALongSearch(job, run);
    std::exit(job.IsDone() ? 3 : 0);
}

// The program may end while a search runs (its display lost during a
// Solve): the exit handlers then run beside the workers, which must find
// nothing that they read torn down. The empty board weighs every leaf
// through its frames' weights, so its workers read them all the time.
TEST(SolveJobDeathTest, EndingTheProcessDuringASearchTearsDownNothingItReads) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitDuringASearch(), testing::ExitedWithCode(0), "");
}

TEST(SolveJob, AJobNeverStartedIsDoneWithoutResults) {
    CSolveJob job;
    EXPECT_TRUE(job.IsDone());
    EXPECT_EQ(job.Progress(), 0.0);
    EXPECT_FALSE(job.Wait());
}

} // namespace
