// What one picture load costs at its peak, against the picture it makes:
// small files that claim large pictures, in sequential and progressive
// coding, and scan bombs. Peak memory is the process's high-water mark over
// the load (reset before it); a bomb's time is set against a memcpy of the
// picture's bytes, the least any load of that picture could take.
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "display/jpeg_picture.h"
#include "tests/display/jpeg/jpeg_fixtures.h"

namespace {

long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
    return -1;
}

void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

double MemcpySeconds(size_t bytes) {
    std::vector<uint8_t> from(bytes, 1), to(bytes);
    const auto start = std::chrono::steady_clock::now();
    std::memcpy(to.data(), from.data(), bytes);
    const auto took = std::chrono::steady_clock::now() - start;
    if (to[bytes / 2] != 1) std::abort();
    return Seconds(took);
}

void Measure(const char* what, const std::vector<uint8_t>& bytes, uint64_t width, uint64_t height) {
    const TempFile file(bytes);
    JpegLoader loader;
    malloc_trim(0);
    const long before = StatusKb("VmRSS:");
    ResetPeak();
    const auto start = std::chrono::steady_clock::now();
    const PictureLoad load = JpegFilePicture(loader, file.path());
    const std::optional<Picture>& picture = load.picture;
    const std::string refusal = load.decoderMessage.substr(0, load.decoderMessage.find('\n'));
    const double took = Seconds(std::chrono::steady_clock::now() - start);
    const long peak = StatusKb("VmHWM:") - before;
    const double pictureKb = double(width * height * 4) / 1024;
    std::printf("%-36s %6zu B  %5.0f MiB picture  peak %6.0f MiB = %4.2f x picture  %6.3f s = %7.0f x memcpy  %s\n",
                what, bytes.size(), pictureKb / 1024, double(peak) / 1024, double(peak) / pictureKb, took,
                took / MemcpySeconds(size_t(width * height * 4)), picture ? "drawn" : refusal.c_str());
}

}  // namespace

int main() {
    const auto sequential = EncodeJpeg(Gradient(16, 16));
    const auto progressive = EncodeJpeg(Gradient(16, 16), JpegCoding{.progressive = true});
    const auto halved = EncodeJpeg(Gradient(16, 16), JpegCoding{.subsampled = true, .progressive = true});
    Measure("sequential 8192 x 8192", WithClaimedSize(sequential, 8192, 8192), 8192, 8192);
    Measure("progressive 4:2:0 8192 x 8192", WithClaimedSize(halved, 8192, 8192), 8192, 8192);
    Measure("progressive 4:4:4 7500 x 7500", WithClaimedSize(progressive, 7500, 7500), 7500, 7500);
    Measure("progressive 4:4:4 8192 x 8192", WithClaimedSize(progressive, 8192, 8192), 8192, 8192);
    Measure("bomb 4:4:4 7500 x 7500, 100 scans", WithFirstScanRepeated(WithClaimedSize(progressive, 7500, 7500), 90),
            7500, 7500);
    Measure("bomb 4:2:0 8192 x 8192, 100 scans", WithFirstScanRepeated(WithClaimedSize(halved, 8192, 8192), 90), 8192,
            8192);
    Measure("bomb 4:4:4 1024 x 1024, 5000 scans", WithFirstScanRepeated(WithClaimedSize(progressive, 1024, 1024), 5000),
            1024, 1024);
}
