// Times the completion search against two baselines in the same run, the
// step-by-step search and the textbook bitmask counter, and prints the
// ratios that the engine is held to. Run by hand, never by CI.
#include "reference_solve.h"
#include "textbook_count.h"

#include "board/board.h"
#include "board/solve_engine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kStore = 50;

CBoard EmptyBoard(int n) {
    CBoard board;
    board.m_nSize = n;
    board.Clear();
    return board;
}

// The search as the Solve command makes it: every completion counted, the
// first 50 stored.
void Engine(benchmark::State& state, CBoard start, int threads) {
    std::array<CBoard, kStore> store{};
    std::int64_t completions = 0;
    for (auto _ : state) {
        solve::Control control;
        completions =
            solve::Search(start, 0, store.data(), kStore, 0, -1, -1, threads, control).nCompletions;
        benchmark::DoNotOptimize(store.data());
    }
    state.counters["completions"] = static_cast<double>(completions);
}

void PublicSolve(benchmark::State& state, int n) {
    std::array<CBoard, kStore> store{};
    int found = 0;
    for (auto _ : state) {
        found = 0;
        Solve(EmptyBoard(n), 0, store.data(), kStore, &found, -1, -1);
        benchmark::DoNotOptimize(store.data());
    }
    state.counters["completions"] = found;
}

void Steps(benchmark::State& state, int n) {
    std::array<CBoard, kStore> store{};
    int found = 0;
    for (auto _ : state) {
        found = 0;
        reference::Solve(EmptyBoard(n), 0, store.data(), kStore, &found, -1, -1);
        benchmark::DoNotOptimize(store.data());
    }
    state.counters["completions"] = found;
}

void Textbook(benchmark::State& state, int n) {
    std::int64_t count = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(count = TextbookCount(n));
    state.counters["completions"] = static_cast<double>(count);
}

// The ordered walk alone: the first 50 completions of an empty board.
void First50(benchmark::State& state, int n) {
    std::array<CBoard, kStore> store{};
    const CBoard start = EmptyBoard(n);
    const solve::Queens queens(n);
    const std::atomic<bool> stop{false};
    const std::atomic<std::int64_t> completions{kStore};
    for (auto _ : state) {
        solve::FillStore(start, queens, store.data(), kStore, 0, completions, stop);
        benchmark::DoNotOptimize(store.data());
    }
}

// Keeps every benchmark's time per iteration, in seconds, by name: the
// shortest of its repetitions (--benchmark_repetitions), since on a shared
// machine the others have waited for the processor.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const auto [entry, added] = m_seconds.emplace(run.run_name.function_name, seconds);
            if (!added)
                entry->second = std::min(entry->second, seconds);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double Seconds(const std::string& name) const {
        const auto found = m_seconds.find(name);
        return found == m_seconds.end() ? 0.0 : found->second;
    }

private:
    std::map<std::string, double> m_seconds;
};

void PrintRatio(const char* what, double ratio, const char* target) {
    std::printf("  %-62s %12.1f   (target %s)\n", what, ratio, target);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const std::string all = "engine/16/threads:" + std::to_string(cores);

    benchmark::RegisterBenchmark("steps/12", Steps, 12)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("textbook/12", Textbook, 12)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("solve/12", PublicSolve, 12)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("engine/12/threads:1", Engine, EmptyBoard(12), 1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("textbook/16", Textbook, 16)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    for (int threads : {1, 2})
        benchmark::RegisterBenchmark(("engine/16/threads:" + std::to_string(threads)).c_str(),
                                     Engine, EmptyBoard(16), threads)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(all.c_str(), Engine, EmptyBoard(16), cores)
        ->Iterations(5)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("first50/16", First50, 16)->Unit(benchmark::kMillisecond);
    for (int square = 0; square < 16 * 16; ++square) {
        CBoard start = EmptyBoard(16);
        start.m_cells[square % 16][square / 16] = kQueen;
        benchmark::RegisterBenchmark(
            ("queen/16/" + std::to_string(square % 16 + 1) + "," + std::to_string(square / 16 + 1))
                .c_str(),
            Engine, start, cores)
            ->Iterations(3)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto s = [&reporter](const std::string& name) { return reporter.Seconds(name); };
    if (s("textbook/16") == 0.0 || s(all) == 0.0)
        return 0; // a filtered run: no ratios to print
    std::printf("\nRatios (%d cores reported by the machine):\n", cores);
    PrintRatio("textbook 16x16 / engine 16x16, all cores", s("textbook/16") / s(all), ">= 40");
    PrintRatio("textbook 16x16 / engine 16x16, 1 thread",
               s("textbook/16") / s("engine/16/threads:1"), ">= 5");
    PrintRatio("textbook 16x16 / engine 16x16, 2 threads",
               s("textbook/16") / s("engine/16/threads:2"), ">= 9");
    PrintRatio("steps 12x12 / Solve 12x12", s("steps/12") / s("solve/12"), ">= 10000");
    double worst = 0.0;
    std::string worstSquare;
    for (int square = 0; square < 16 * 16; ++square) {
        const std::string name =
            "queen/16/" + std::to_string(square % 16 + 1) + "," + std::to_string(square / 16 + 1);
        if (s(name) > worst) {
            worst = s(name);
            worstSquare = name;
        }
    }
    PrintRatio(("slowest one-queen start (" + worstSquare + ") / empty 16x16").c_str(),
               worst / s(all), "<= 1");
    std::printf("  %-62s %12.3f   (target < 5)\n", "first 50 of the empty 16x16 in order, ms",
                s("first50/16") * 1e3);
    return 0;
}
