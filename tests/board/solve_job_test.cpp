// The background search: the same results as Solve, a progress that only
// grows and ends at 1, and a stop that ends the workers without results.
#include "solve_compare.h"

#include "board/solve_job.h"

#include <thread>

namespace {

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

// A job and Solve at once: one of them finds the kept threads busy and
// starts its own; both give their own results.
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

TEST(SolveJob, AJobNeverStartedIsDoneWithoutResults) {
    CSolveJob job;
    EXPECT_TRUE(job.IsDone());
    EXPECT_EQ(job.Progress(), 0.0);
    EXPECT_FALSE(job.Wait());
}

} // namespace
