// The solver on full deals: the median solve of a spread of game numbers on
// one core, also as a multiple of dealing those games in the same run; the
// share that needs more nodes than the default budget, and the peak memory
// of the job.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/deal.h"
#include "core/solver/solver.h"

namespace {

Board Dealt(uint16_t number) {
    Board board;
    GameGenerator gen;
    DealBoard(board, gen, number, 0);
    return board;
}

// Each iteration solves 129 deals spread over all numbers.
void BM_SolveSpreadOfDeals(benchmark::State& state) {
    const SolverOptions options;
    std::vector<double> ms;
    double dealing = 0;
    int unknown = 0;
    for (auto _ : state) {
        for (uint32_t n = 1; n <= 65535; n += 511) {
            const auto dealt = std::chrono::steady_clock::now();
            const Board board = Dealt(uint16_t(n));
            const auto start = std::chrono::steady_clock::now();
            dealing += std::chrono::duration<double, std::milli>(start - dealt).count();
            const SolveResult r = SolveBoard(board, options);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            unknown += r.verdict == Verdict::unknown;
        }
    }
    std::sort(ms.begin(), ms.end());
    double total = 0;
    for (double m : ms) total += m;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["median_per_deal"] = ms[ms.size() / 2] / (dealing / double(ms.size()));
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    state.counters["deals_per_s_one_core"] = 1000.0 * double(ms.size()) / total;
    state.counters["unknown_share"] = double(unknown) / double(ms.size());
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_SolveSpreadOfDeals)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
