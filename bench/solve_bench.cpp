// Times the completion search against two baselines in the same run, the
// step-by-step search and the textbook bitmask counter, and prints the
// ratios that the engine is held to. Run by hand, never by CI; pin it with
// taskset to measure one or two cores. With --sweep it times instead every
// one-queen start of 16x16 on one thread against the textbook counter with
// that queen fixed, and prints the median, the slowest and the lowest ratio.
#include "textbook_count.h"

#include "board/board.h"
#include "board/reference/reference_solve.h"
#include "board/solve/engine.h"
#include "board/solve/job.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <sched.h>

namespace {

constexpr int kStore = 50;

CBoard EmptyBoard(int n) {
    CBoard board;
    board.m_nSize = n;
    board.Clear();
    return board;
}

// A queen on (col, row), both counted from 1 as the name shows them.
CBoard OneQueen(int n, int col, int row) {
    CBoard board = EmptyBoard(n);
    board.m_cells[col - 1][row - 1] = kQueen;
    return board;
}

std::string QueenName(int n, int col, int row) {
    return "queen/" + std::to_string(n) + "/" + std::to_string(col) + "," + std::to_string(row);
}

// The search as the Solve command makes it, every completion counted and
// the first 50 stored, on a given number of threads (0: the engine's choice),
// the benchmark's thread among them.
void Engine(benchmark::State& state, CBoard start, int threads) {
    std::array<CBoard, kStore> store{};
    int found = 0;
    CSolveJob job(threads);
    for (auto _ : state) {
        found = 0;
        job.Run(start, store.data(), kStore, &found);
        benchmark::DoNotOptimize(store.data());
    }
    state.counters["completions"] = found;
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

// The textbook counter on an empty board, or with its top row's queen
// fixed in column col (from 1).
void Textbook(benchmark::State& state, int n, int col) {
    std::int64_t count = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(count = TextbookCount(n, col - 1));
    state.counters["completions"] = static_cast<double>(count);
}

// The textbook counter with a queen fixed on (col, row), from 1.
void TextbookWithQueen(benchmark::State& state, int n, int col, int row) {
    std::int64_t count = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(count = TextbookCountWithQueen(n, col - 1, row - 1));
    state.counters["completions"] = static_cast<double>(count);
}

// The ordered walk alone: the first 50 completions of an empty board.
void First50(benchmark::State& state, int n) {
    std::array<CBoard, kStore> store{};
    const CBoard start = EmptyBoard(n);
    const solve::Queens queens(n);
    const std::atomic<bool> stop{false};
    for (auto _ : state) {
        solve::FillStore(start, queens, store.data(), kStore, 0, kStore, stop);
        benchmark::DoNotOptimize(store.data());
    }
}

int UsableCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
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

void PrintRatio(const std::string& what, double ratio, const char* target) {
    std::printf("  %-64s %10.2f   (target %s)\n", what.c_str(), ratio, target);
}

// Every one-queen start of n x n on one thread, against the textbook with the
// same queen; the shortest of a few runs of each.
int Sweep(int n) {
    std::vector<std::string> names;
    for (int square = 0; square < n * n; ++square) {
        const int col = square % n + 1;
        const int row = square / n + 1;
        const std::string name = QueenName(n, col, row);
        benchmark::RegisterBenchmark((name + "/threads:1").c_str(), Engine, OneQueen(n, col, row),
                                     1)
            ->Iterations(1)
            ->Repetitions(3)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("textbook/" + name).c_str(), TextbookWithQueen, n, col, row)
            ->Iterations(1)
            ->Repetitions(2)
            ->Unit(benchmark::kMillisecond);
        names.push_back(name);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    struct Result {
        double seconds;
        double ratio;
        std::string name;
    };
    std::vector<Result> results;
    for (const std::string& name : names) {
        const double engine = reporter.Seconds(name + "/threads:1");
        const double textbook = reporter.Seconds("textbook/" + name);
        if (engine > 0.0 && textbook > 0.0)
            results.push_back({engine, textbook / engine, name});
    }
    if (results.empty())
        return 0;
    const auto bySeconds = [](const Result& a, const Result& b) { return a.seconds < b.seconds; };
    const auto byRatio = [](const Result& a, const Result& b) { return a.ratio < b.ratio; };
    std::sort(results.begin(), results.end(), bySeconds);
    const Result& median = results[results.size() / 2];
    const Result& slowest = results.back();
    const Result lowest = *std::min_element(results.begin(), results.end(), byRatio);
    std::vector<Result> central;
    for (const Result& r : results) {
        const auto comma = r.name.rfind(',');
        const auto slash = r.name.rfind('/');
        const int col = std::stoi(r.name.substr(slash + 1, comma - slash - 1));
        const int row = std::stoi(r.name.substr(comma + 1));
        const auto inner = [n](int x) { return x > 4 && x <= n - 4; };
        if (inner(col) && inner(row))
            central.push_back(r);
    }
    std::printf("\nOne-queen starts of %dx%d, one thread (%zu starts):\n", n, n, results.size());
    std::printf("  %-40s %10.3f ms\n", ("median (" + median.name + ")").c_str(),
                median.seconds * 1e3);
    std::printf("  %-40s %10.3f ms\n", ("slowest (" + slowest.name + ")").c_str(),
                slowest.seconds * 1e3);
    std::printf("  %-40s %10.2f   (target >= 4)\n",
                ("lowest textbook ratio (" + lowest.name + ")").c_str(), lowest.ratio);
    if (!central.empty()) {
        std::sort(central.begin(), central.end(), bySeconds);
        const Result centralLowest = *std::min_element(central.begin(), central.end(), byRatio);
        std::printf("  %-40s %10.3f ms\n", "central 8x8: median",
                    central[central.size() / 2].seconds * 1e3);
        std::printf("  %-40s %10.2f\n",
                    ("central 8x8: lowest ratio (" + centralLowest.name + ")").c_str(),
                    centralLowest.ratio);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    const auto sweep = std::find_if(args.begin(), args.end(),
                                    [](const char* a) { return std::string(a) == "--sweep"; });
    const bool bSweep = sweep != args.end();
    if (bSweep)
        args.erase(sweep);
    int nArgs = static_cast<int>(args.size());
    benchmark::Initialize(&nArgs, args.data());
    if (bSweep)
        return Sweep(16);
    const int cores = UsableCpus();
    std::vector<int> threadCounts{1};
    for (int threads : {2, cores})
        if (threads <= cores && threads != threadCounts.back())
            threadCounts.push_back(threads);
    const auto engineName = [](int n, int threads) {
        return "engine/" + std::to_string(n) + "/threads:" + std::to_string(threads);
    };

    benchmark::RegisterBenchmark("steps/12", Steps, 12)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    // The engine's own choice of threads against one thread, on every board
    // where the choice can go wrong.
    for (int n = 10; n <= 16; ++n) {
        benchmark::RegisterBenchmark(("solve/" + std::to_string(n)).c_str(), PublicSolve, n)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        if (n < 16)
            benchmark::RegisterBenchmark(engineName(n, 1).c_str(), Engine, EmptyBoard(n), 1)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("textbook/14", Textbook, 14, 0)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    if (cores > 1)
        benchmark::RegisterBenchmark(engineName(14, cores).c_str(), Engine, EmptyBoard(14), cores)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("textbook/16", Textbook, 16, 0)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    for (int threads : threadCounts)
        benchmark::RegisterBenchmark(engineName(16, threads).c_str(), Engine, EmptyBoard(16),
                                     threads)
            ->Iterations(threads == 1 ? 1 : 5)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("first50/16", First50, 16)->Unit(benchmark::kMillisecond);
    // The slowest one-queen start, on one thread against the textbook
    // counter with the same queen.
    benchmark::RegisterBenchmark("textbook/16/queen:8,1", Textbook, 16, 8)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((QueenName(16, 8, 1) + "/threads:1").c_str(), Engine,
                                 OneQueen(16, 8, 1), 1)
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    for (int n : {12, 16})
        for (int square = 0; square < n * n; ++square) {
            const int col = square % n + 1;
            const int row = square / n + 1;
            benchmark::RegisterBenchmark(QueenName(n, col, row).c_str(), Engine,
                                         OneQueen(n, col, row), 0)
                ->Iterations(n == 16 ? 3 : 20)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    benchmark::RegisterBenchmark((QueenName(12, 6, 1) + "/threads:1").c_str(), Engine,
                                 OneQueen(12, 6, 1), 1)
        ->Iterations(20)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto s = [&reporter](const std::string& name) { return reporter.Seconds(name); };
    // A ratio of two benchmarks that both ran, printed as a / b.
    const auto ratio = [&s](const std::string& what, const std::string& a, const std::string& b,
                            const char* target) {
        if (s(a) > 0.0 && s(b) > 0.0)
            PrintRatio(what, s(a) / s(b), target);
    };
    std::printf("\nRatios (%d CPUs usable):\n", cores);
    for (int threads : threadCounts)
        ratio("textbook 16x16 / engine 16x16, threads: " + std::to_string(threads), "textbook/16",
              engineName(16, threads),
              threads == 1   ? ">= 35"
              : threads == 2 ? ">= 70"
                             : ">= 300 on 15");
    if (cores > 1)
        ratio("textbook 14x14 / engine 14x14, threads: " + std::to_string(cores), "textbook/14",
              engineName(14, cores), ">= 200 on 15");
    ratio("textbook 16x16 queen 8,1 / engine on it, 1 thread", "textbook/16/queen:8,1",
          QueenName(16, 8, 1) + "/threads:1", ">= 4");
    ratio("steps 12x12 / Solve 12x12", "steps/12", "solve/12", ">= 10000");
    for (int n = 10; n < 16; ++n)
        ratio("Solve " + std::to_string(n) + "x" + std::to_string(n) + " / engine, 1 thread",
              "solve/" + std::to_string(n), engineName(n, 1), "<= 1");
    ratio("Solve 16x16 / engine, 1 thread", "solve/16", engineName(16, 1), "<= 1");
    ratio("Solve queen 6,1 of 12x12 / engine on it, 1 thread", QueenName(12, 6, 1),
          QueenName(12, 6, 1) + "/threads:1", "<= 1");
    for (int n : {12, 16}) {
        double worst = 0.0;
        std::string worstName;
        for (int square = 0; square < n * n; ++square) {
            const std::string name = QueenName(n, square % n + 1, square / n + 1);
            if (s(name) > worst) {
                worst = s(name);
                worstName = name;
            }
        }
        if (worst > 0.0)
            std::printf("  %-64s %10.3f\n",
                        ("slowest one-queen start, ms (" + worstName + ")").c_str(), worst * 1e3);
    }
    if (s("first50/16") > 0.0)
        std::printf("  %-64s %10.3f   (target < 5)\n", "first 50 of the empty 16x16 in order, ms",
                    s("first50/16") * 1e3);
    return 0;
}
