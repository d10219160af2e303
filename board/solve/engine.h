// The completion search as a whole: the start position judged as the
// row-by-row search judges it, the count split into pieces over threads of
// its own (one search per orbit of frames where the position has
// symmetries), and the ordered walk that fills the store with the first
// completions. Internal to board/: CSolveJob is its one caller, and Solve
// runs a job.
#pragma once

#include "board/board.h"
#include "board/solve/search.h"

#include <atomic>
#include <cstdint>

namespace solve {

// What a running search shares with whoever watches or stops it.
struct Control {
    std::atomic<bool> stop{false};
    std::atomic<int> nPieces{0}; // of the current search, once known; the store's walk is one
    std::atomic<int> nPiecesDone{0};

    // The share of the pieces searched, short of 1: only the caller knows
    // when the results are written.
    double Progress() const;
};

struct Outcome {
    bool bFinished = true; // false: stopped, nothing counted, the store may hold a part
    int nValue = 0;        // 2 when the examined position was complete and counted
    std::int64_t nCompletions = 0;
};

// Solve's work, with the found count taken by value: it places the store's
// entries, and the caller adds nCompletions to it. The store is filled once
// the count is done, so a search stopped while counting leaves it untouched.
// nThreads 0 takes as many of the CPUs that the process may use as the size
// of the search is worth. Every thread it starts has ended when it returns.
Outcome Search(const CBoard& position, int nDepth, CBoard* pStore, int nCapacity, int nFound,
               int col, int row, int nThreads, Control& control);

// The store's part of the search: writes, in the order of the rows, the
// completions of the position (start, with its queens) whose index (nFound
// plus their rank) lies below nCapacity, and ends after the last of its
// nCompletions. False when stopped first.
bool FillStore(const CBoard& start, const Queens& queens, CBoard* pStore, int nCapacity, int nFound,
               std::int64_t nCompletions, const std::atomic<bool>& stop);

} // namespace solve
