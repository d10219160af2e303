// The completion search: the search that Solve makes, run in the background
// on worker threads, watched through its progress and stopped on request.
// Solve runs one and waits for it. Workers touch only the store and the
// found count they were given, and the found count only once the search has
// finished; none of them outlives its search.
#pragma once

#include "board/board.h"

#include <memory>

class CSolveJob {
public:
    // nThreads 0: as many of the CPUs that the process may use as the size
    // of each search is worth.
    explicit CSolveJob(int nThreads = 0);
    ~CSolveJob(); // stops and joins
    CSolveJob(const CSolveJob&) = delete;
    CSolveJob& operator=(const CSolveJob&) = delete;

    // Starts searching the position in the background, with Solve's
    // arguments; *pFound is read here as the count to add to. *pFound is
    // written only when the search finishes; a stopped search leaves it
    // untouched, and the store too unless the stop came during the last
    // step, the ordered walk that fills it (then entries past *pFound may
    // have been written). A job still running is stopped first.
    void Start(const CBoard& position, CBoard* pStore, int nCapacity, int* pFound, int nDepth = 0,
               int col = -1, int row = -1);
    // Start and Wait in one: the same search, with the caller's thread as
    // the job's own, so that a search that takes no helpers starts no
    // thread at all. True when finished.
    bool Run(const CBoard& position, CBoard* pStore, int nCapacity, int* pFound, int nDepth = 0,
             int col = -1, int row = -1);
    // The search has finished or has ended on a stop; true before any Start.
    bool IsDone() const;
    // 0.0 .. 1.0, never decreasing during one search, readable from another
    // thread at any time; 1.0 once the results are written.
    double Progress() const;
    // Asks the search to end; returns at once.
    void Stop();
    // Blocks until the workers have ended; true when finished (results
    // written), false when stopped or never started.
    bool Wait();
    // Solve's result for the search that Wait or Run saw finish: 2 when the
    // position it examined was complete and counted, else 0.
    int Result() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
