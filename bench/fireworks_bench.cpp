// Speed of one fireworks tick as the 50-ms timer runs it: erase the sparks,
// move them, draw them again, straight onto a full-screen window surface.
#include <benchmark/benchmark.h>

#include "records/fireworks.h"
#include "tools/cli/quiet_host.h"

namespace {

void BM_FireworksTick(benchmark::State& state) {
    Picture window = Picture::MakeColor(1920, 1080);
    DrawingContext dc;
    dc.picture = &window;
    const Rect boardArea{0, 28, 1920, 1058};  // below the toolbar, above the status bar
    QuietHost host;
    GameGenerator rng;
    GameSrand(rng, 1);
    TFireworks fireworks{};
    StartFireworks(fireworks, rng);
    for (auto _ : state) {
        EraseFireworks(fireworks, dc, boardArea);
        StepFireworks(fireworks, rng, host);
        DrawFireworks(fireworks, dc, boardArea);
        benchmark::DoNotOptimize(window.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 2 * int64_t(fireworks.size() * SPARKS_PER_ROCKET));
}
BENCHMARK(BM_FireworksTick);

}  // namespace

BENCHMARK_MAIN();
