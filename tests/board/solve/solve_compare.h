// One call of the completion search, run by the step-by-step oracle or by the
// engine on stores prefilled with a marker record, and the comparison of the
// two runs: result, found count and every record of the store.
#pragma once

#include "board/reference/reference_solve.h"
#include "tests/board/board_fixtures.h"

#include "board/solve/job.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

struct SolveCall {
    CBoard start;
    int depth = 0;
    int capacity = 50;
    int found = 0; // the found count before the call
    int col = -1;
    int row = -1;
};

struct SolveRun {
    int value = 0;
    int found = 0;
    std::vector<CBoard> store;
};

// Room past the capacity shows writes beyond it.
inline std::vector<CBoard> PrefilledStore(const SolveCall& call) {
    return std::vector<CBoard>(static_cast<std::size_t>(std::max(call.capacity, 0) + 2),
                               FilledBoard(5, '?'));
}

inline SolveRun RunSteps(const SolveCall& call) {
    SolveRun run{0, call.found, PrefilledStore(call)};
    run.value = reference::Solve(call.start, call.depth, run.store.data(), call.capacity,
                                 &run.found, call.col, call.row);
    return run;
}

inline SolveRun RunSolve(const SolveCall& call) {
    SolveRun run{0, call.found, PrefilledStore(call)};
    run.value = Solve(call.start, call.depth, run.store.data(), call.capacity, &run.found, call.col,
                      call.row);
    return run;
}

// The search with a thread count of the caller's choosing.
inline SolveRun RunEngine(const SolveCall& call, int threads) {
    SolveRun run{0, call.found, PrefilledStore(call)};
    CSolveJob job(threads);
    job.Start(call.start, run.store.data(), call.capacity, &run.found, call.depth, call.col,
              call.row);
    job.Wait();
    run.value = job.Result();
    return run;
}

// The active area row by row (with '.' for a space), and the arguments.
inline std::string Describe(const SolveCall& call) {
    std::ostringstream out;
    out << "n=" << call.start.m_nSize << " depth=" << call.depth << " capacity=" << call.capacity
        << " found=" << call.found << " square=" << call.col << "," << call.row << "\n";
    for (int row = 0; row < call.start.m_nSize && row < kMaxBoardSize; ++row) {
        for (int col = 0; col < call.start.m_nSize && col < kMaxBoardSize; ++col) {
            const char cell = call.start.m_cells[col][row];
            out << (cell == ' ' ? '.' : cell);
        }
        out << "\n";
    }
    return out.str();
}

// What the steps give with a smaller store, from a run with a larger one:
// the same count and result, and the entries that fit.
inline SolveRun WithCapacity(const SolveRun& larger, const SolveCall& call) {
    SolveRun run{larger.value, larger.found, PrefilledStore(call)};
    for (int k = call.found; k < std::min(call.capacity, larger.found); ++k)
        run.store[static_cast<std::size_t>(k)] = larger.store[static_cast<std::size_t>(k)];
    return run;
}

inline testing::AssertionResult SameRun(const SolveRun& expected, const SolveRun& actual) {
    if (actual.value != expected.value)
        return testing::AssertionFailure()
               << "result " << actual.value << ", the steps give " << expected.value;
    if (actual.found != expected.found)
        return testing::AssertionFailure()
               << "found " << actual.found << ", the steps find " << expected.found;
    for (std::size_t k = 0; k < expected.store.size(); ++k)
        if (!SameRecord(actual.store[k], expected.store[k]))
            return testing::AssertionFailure() << "store entry " << k << " differs";
    return testing::AssertionSuccess();
}
