// Times the completion search on empty boards; run by hand, never by CI.
#include "board/board.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

void BM_SolveEmpty(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CBoard board;
    board.m_nSize = n;
    board.Clear();
    std::array<CBoard, 50> store{};
    int found = 0;
    for (auto _ : state) {
        found = 0;
        Solve(board, 0, store.data(), 50, &found, -1, -1);
        benchmark::DoNotOptimize(found);
    }
    state.counters["completions"] = found;
}

BENCHMARK(BM_SolveEmpty)->DenseRange(8, 12)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
