// Speed of the drawing calls the board display leans on: showing the whole
// frame, copying one masked tile side, and stretching a background picture.
#include <benchmark/benchmark.h>

#include "platform/gdi/blit.h"

namespace {

// A picture with some variety in it, so no copy can be skipped.
Picture Pattern(int32_t width, int32_t height) {
    Picture p = Picture::MakeColor(width, height);
    for (size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = uint32_t(i * 2654435761u) & 0xFFFFFF;
    return p;
}

DrawingContext On(Picture& p) {
    DrawingContext dc;
    dc.picture = &p;
    SetStretchBltMode(dc, COLORONCOLOR);
    return dc;
}

void BM_FullScreenCopy(benchmark::State& state) {
    Picture frame = Pattern(1920, 1080);
    Picture window = Picture::MakeColor(1920, 1080);
    DrawingContext src = On(frame), dst = On(window);
    for (auto _ : state) {
        BitBlt(dst, 0, 0, 1920, 1080, src, 0, 0, SRCCOPY);
        benchmark::DoNotOptimize(window.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 1920 * 1080);
}
BENCHMARK(BM_FullScreenCopy);

// One tile's worth of two-pass mask copy: white over the mask, then the picture.
void BM_MaskedTileCopy(benchmark::State& state) {
    Picture frame = Pattern(1920, 1080);
    Picture face = Pattern(43, 55);
    Picture mask = Picture::MakeMono(43, 55);
    for (int32_t y = 0; y < 55; ++y)
        for (int32_t x = 0; x < 43; ++x) mask.at(x, y) = (x + y) % 3 == 0;
    DrawingContext dst = On(frame), pic = On(face), msk = On(mask);
    for (auto _ : state) {
        BitBlt(dst, 700, 400, 43, 55, msk, 0, 0, MERGEPAINT);
        BitBlt(dst, 700, 400, 43, 55, pic, 0, 0, SRCAND);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 43 * 55);
}
BENCHMARK(BM_MaskedTileCopy);

void BM_StretchBackground(benchmark::State& state) {
    Picture picture = Pattern(800, 600);
    Picture frame = Picture::MakeColor(1920, 1080);
    DrawingContext src = On(picture), dst = On(frame);
    for (auto _ : state) {
        StretchBlt(dst, 0, 0, 1920, 1080, src, 0, 0, 800, 600, SRCCOPY);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 1920 * 1080);
}
BENCHMARK(BM_StretchBackground);

}  // namespace

BENCHMARK_MAIN();
