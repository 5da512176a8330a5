// Speed of the game core's hot paths: a deal, the pair search on a full
// board, and a whole demo game.
#include <benchmark/benchmark.h>

#include "core/deal.h"
#include "core/flow.h"
#include "tools/cli/quiet_host.h"

namespace {

struct Core {
    // Declared before game, because members are built in declaration order and game takes host in
    // its initialiser.
    QuietHost host;
    Game game{host};
};

void BM_DealBoard(benchmark::State& state) {
    Board board;
    GameGenerator gen;
    uint16_t number = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DealBoard(board, gen, number, 0));
        // Cycles through 1 to 65535 and skips 0: 65534 gives 65535, then 65535 % 65535 + 1 gives
        // 1.
        number = uint16_t(number % 65535 + 1);
    }
}
BENCHMARK(BM_DealBoard);

void BM_UpdatePairsAvailable(benchmark::State& state) {
    Core s;
    // Dealt once ahead of the loop, so the deal stays out of the timing.
    StartGame(s.game, 1);
    for (auto _ : state) benchmark::DoNotOptimize(UpdatePairsAvailable(s.game));
}
BENCHMARK(BM_UpdatePairsAvailable);

void BM_DemoGame(benchmark::State& state) {
    Core s;
    uint16_t number = 1;
    int64_t pairs = 0;
    for (auto _ : state) {
        StartDemo(s.game, number);
        while (!DemoIsOver(s.game)) {
            ChooseDemoPair(s.game);
            RemoveDemoPair(s.game);
            ++pairs;
        }
        number = uint16_t(number % 65535 + 1);
    }
    // pairs runs on across all the games, so this is the mean per game.
    state.counters["pairs/game"] = benchmark::Counter(double(pairs) / double(state.iterations()));
}
BENCHMARK(BM_DemoGame);

}  // namespace

BENCHMARK_MAIN();
