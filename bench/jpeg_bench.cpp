// The program's JPEG loader against a plain libjpeg-turbo decode of the same
// file into a buffer: the progress calls, the byte swap and the buffer are
// all the loader adds, so the ratio should stay near 1.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "display/jpeg/jpeg_loader.h"

namespace {

// Built from the source path the compiler saw, so the source tree must still be in place when the
// benchmark runs.
const std::string kBackground =
    (std::filesystem::path(__FILE__).parent_path().parent_path() / "resources/pictures/background.jpg").string();

// A 3840 x 2160 picture with detail everywhere, written once per run.
class LargePicture {
public:
    LargePicture() {
        char pattern[] = "/tmp/tanzuri-jpeg-bench-XXXXXX";
        // mkstemp fills in the X's in place, so pattern has to be a writable array and is copied
        // to path_ only afterwards.
        const int fd = mkstemp(pattern);
        if (fd < 0) std::abort();
        path_ = pattern;
        FILE* file = fdopen(fd, "wb");
        jpeg_compress_struct cinfo;
        jpeg_error_mgr err;
        // The library's standard handler ends the process on a fatal error, so no call below
        // returns a failure of that kind. It has to be set before the compressor is created.
        cinfo.err = jpeg_std_error(&err);
        jpeg_create_compress(&cinfo);
        jpeg_stdio_dest(&cinfo, file);
        cinfo.image_width = 3840;
        cinfo.image_height = 2160;
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, 90, TRUE);
        jpeg_start_compress(&cinfo, TRUE);
        std::vector<uint8_t> row(3840 * 3);
        while (cinfo.next_scanline < cinfo.image_height) {
            const uint32_t y = cinfo.next_scanline;
            for (uint32_t x = 0; x < 3840; ++x) {
                // Each cast keeps the low 8 bits. At x = 100, y = 50 the three samples are 100 ^
                // 50 = 86, 5000 >> 5 = 156 and 100 + 100 = 200.
                row[3 * x] = uint8_t(x ^ y);
                row[3 * x + 1] = uint8_t((x * y) >> 5);
                row[3 * x + 2] = uint8_t(x + 2 * y);
            }
            JSAMPROW pointer = row.data();
            jpeg_write_scanlines(&cinfo, &pointer, 1);
        }
        // Writes out what the compressor still buffers, so it must come before the file is closed.
        jpeg_finish_compress(&cinfo);
        jpeg_destroy_compress(&cinfo);
        std::fclose(file);
    }
    ~LargePicture() { unlink(path_.c_str()); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

const std::string& LargePath() {
    // Made on the first call and deleted at normal exit, so a run that filters out the large
    // picture never writes it.
    static const LargePicture picture;
    return picture.path();
}

// What any program would write: RGB rows into a buffer of its own.
size_t PlainDecode(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) std::abort();
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    // The header read sets the default output format and the start fixes it, so the choice belongs
    // between the two.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    // Rounds a row up to a multiple of 4 bytes: 801 pixels take 2403 bytes and get 2404, while 800
    // pixels fill 2400 exactly.
    const size_t stride = (size_t{cinfo.output_width} * 3 + 3) & ~size_t{3};
    auto* pixels = static_cast<uint8_t*>(std::malloc(stride * cinfo.output_height));
    while (cinfo.output_scanline < cinfo.output_height) {
        // Decodes straight into the row's final place. The read call advances output_scanline,
        // which moves this pointer and ends the loop.
        JSAMPROW row = pixels + size_t{cinfo.output_scanline} * stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    benchmark::DoNotOptimize(pixels[0]);
    std::free(pixels);
    return stride * cinfo.output_height;
}

size_t LoaderDecode(JpegLoader& loader, const std::string& path) {
    const auto pixels = LoadJPGFile(loader, path).pixels;
    if (!pixels) std::abort();
    benchmark::DoNotOptimize(pixels->bgr.data());
    return pixels->bgr.size();
}

JpegLoader CountingLoader(uint32_t& rows) {
    JpegLoader loader;
    // The callback holds a reference to the caller's counter, so rows must outlive the loader;
    // callers declare it first. Codes other than PROGRESS_ROW add 0.
    SetProgressProc(loader, [&rows](uint32_t code, uint32_t) { rows += code == PROGRESS_ROW; });
    return loader;
}

const std::string& PathFor(int64_t which) { return which == 0 ? kBackground : LargePath(); }

void BM_PlainLibjpeg(benchmark::State& state) {
    // Fetched before the loop, so writing the large picture is not timed.
    const std::string& path = PathFor(state.range(0));
    size_t bytes = 0;
    for (auto _ : state) bytes += PlainDecode(path);
    state.SetBytesProcessed(int64_t(bytes));
}

void BM_LoadJPGFile(benchmark::State& state) {
    const std::string& path = PathFor(state.range(0));
    uint32_t rows = 0;
    JpegLoader loader = CountingLoader(rows);
    size_t bytes = 0;
    for (auto _ : state) bytes += LoaderDecode(loader, path);
    // The framework expects the total over all iterations, not the size of one decode.
    state.SetBytesProcessed(int64_t(bytes));
    benchmark::DoNotOptimize(rows);
}

// Both decodes in turns, so drift in the machine's speed hits them alike;
// the time reported is the loader's, the counter its ratio to the plain one.
void BM_LoaderOverPlain(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::string& path = PathFor(state.range(0));
    uint32_t rows = 0;
    JpegLoader loader = CountingLoader(rows);
    double plainSeconds = 0, loaderSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        PlainDecode(path);
        const auto middle = Clock::now();
        LoaderDecode(loader, path);
        const auto end = Clock::now();
        plainSeconds += std::chrono::duration<double>(middle - start).count();
        const double loaderTime = std::chrono::duration<double>(end - middle).count();
        loaderSeconds += loaderTime;
        // Replaces the measured time of the whole round, which would include the plain decode. It
        // takes effect through UseManualTime in the registration.
        state.SetIterationTime(loaderTime);
    }
    // A ratio of totals, so slow rounds weigh more: 10 and 20 ms plain against 11 and 21 ms give
    // 32 / 30, about 1.07.
    state.counters["ratio"] = loaderSeconds / plainSeconds;
}

// 0: the 800 x 600 background; 1: 3840 x 2160.
BENCHMARK(BM_PlainLibjpeg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadJPGFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoaderOverPlain)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
