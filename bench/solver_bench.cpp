// The solver on full deals, one core: median, p90, worst and total time over
// a fixed sample (a spread of game numbers and the hardest deals known), the
// verdict counts and nodes, and the job's peak memory. bench/solver.sh runs
// it beside an older solver built from the same source. Game numbers given
// on the command line replace the sample; --each prints every deal's line.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/deal.h"
#include "core/solver/solver.h"

namespace {

// The deals that took the longest for the move-and-split search, and a few
// that are lost only deep down.
constexpr uint16_t HARDEST[] = {51536, 40372, 58185, 49456, 58072, 659, 739, 14357, 44844, 19394, 42068, 54253};

std::vector<uint16_t> Sample() {
    std::vector<uint16_t> numbers;
    for (uint32_t n = 1; n <= 65535; n += 511) numbers.push_back(uint16_t(n));
    numbers.insert(numbers.end(), std::begin(HARDEST), std::end(HARDEST));
    return numbers;
}

struct Timed {
    uint16_t number;
    double ms;
    SolveResult result;
};

}  // namespace

int main(int argc, char** argv) {
    bool each = false;
    std::vector<uint16_t> numbers;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--each") {
            each = true;
            continue;
        }
        const long n = std::strtol(arg.c_str(), nullptr, 10);
        if (n < 1 || n > 65535) {
            std::fprintf(stderr, "usage: solver-bench [--each] [GAME...]  (1..65535)\n");
            return 2;
        }
        numbers.push_back(uint16_t(n));
    }
    if (numbers.empty()) numbers = Sample();

    std::vector<Timed> runs;
    for (uint16_t n : numbers) {
        Board board;
        GameGenerator gen;
        DealBoard(board, gen, n, 0);
        const auto start = std::chrono::steady_clock::now();
        SolveResult r = SolveBoard(board);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        runs.push_back(Timed{n, ms, std::move(r)});
    }

    std::vector<double> ms;
    double total = 0;
    uint64_t nodes = 0;
    int counts[3] = {};
    for (const Timed& t : runs) {
        ms.push_back(t.ms);
        total += t.ms;
        nodes += t.result.nodes;
        ++counts[int(t.result.verdict)];
        if (each)
            std::printf("game %u %s %.3f ms %llu nodes\n", unsigned(t.number), VerdictName(t.result.verdict), t.ms,
                        static_cast<unsigned long long>(t.result.nodes));
    }
    std::sort(ms.begin(), ms.end());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "deals %zu median_ms %.4f p90_ms %.4f worst_ms %.2f total_ms %.1f nodes %llu "
        "winnable %d unwinnable %d unknown %d peak_rss_MB %.1f\n",
        ms.size(), ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back(), total, static_cast<unsigned long long>(nodes),
        counts[int(Verdict::winnable)], counts[int(Verdict::unwinnable)], counts[int(Verdict::unknown)],
        double(usage.ru_maxrss) / 1024.0);
    return 0;
}
