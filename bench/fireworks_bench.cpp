// Speed of one fireworks tick as the 50-ms timer runs it: paint the sparks'
// places black, move them, paint them again, straight onto a full-screen
// window surface.
#include <benchmark/benchmark.h>

#include "display/sparks.h"
#include "records/fireworks.h"

namespace {

void BM_FireworksTick(benchmark::State& state) {
    Picture window = Picture::MakeColor(1920, 1080);
    const Rect boardArea{0, 28, 1920, 1058};  // below the toolbar, above the status bar
    GameGenerator rng;
    GameSrand(rng, 1);
    TFireworks fireworks{};
    StartFireworks(fireworks, rng);
    const auto silence = [](const char*) {};
    for (auto _ : state) {
        PaintSparks(SparkPlaces(fireworks), boardArea, window);
        StepFireworks(fireworks, rng, silence);
        PaintSparks(LitSparks(fireworks), boardArea, window);
        benchmark::DoNotOptimize(window.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 2 * int64_t(fireworks.size() * SPARKS_PER_ROCKET));
}
BENCHMARK(BM_FireworksTick);

}  // namespace

BENCHMARK_MAIN();
