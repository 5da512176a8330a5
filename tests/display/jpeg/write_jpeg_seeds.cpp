// Writes the JPEG fuzzer's seed corpus: small pictures in the codings a
// player's files use (baseline, progressive, grey, CMYK, subsampled, with
// restart markers, arithmetic-coded):  jpeg-seeds tests/fuzz/corpus/jpeg
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/display/jpeg/jpeg_fixtures.h"

namespace {

// The name becomes the file name without its extension; samples and coding go to EncodeJpeg as
// they are.
struct Seed {
    const char* name;
    Samples samples;
    JpegCoding coding;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    // Some sizes are not multiples of the 8-pixel JPEG block, so edge blocks are partly filled: 9
    // x 9 needs two blocks each way, the second holding one real column or row. The number of
    // values given to Flat sets the components, one for grey and four for CMYK.
    const Seed seeds[] = {
        {"baseline-rgb", Gradient(16, 8), {.quality = 75}},
        {"baseline-subsampled", Gradient(17, 13), {.quality = 75, .subsampled = true}},
        {"progressive", Gradient(24, 16), {.quality = 75, .subsampled = true, .progressive = true}},
        {"grey", Flat(9, 9, {128}), {.quality = 75}},
        {"cmyk", Flat(8, 8, {10, 200, 30, 40}), {.quality = 75}},
        {"restarts", Gradient(32, 32), {.quality = 75, .subsampled = true, .restartRows = 1}},
        {"arithmetic", Gradient(16, 16), {.quality = 75, .subsampled = true, .arithmetic = true}},
    };
    for (const Seed& seed : seeds) {
        const std::vector<uint8_t> bytes = EncodeJpeg(seed.samples, seed.coding);
        // The directory must already exist, since ofstream does not create it; a seed of the same
        // name is overwritten.
        std::ofstream out(std::string(argv[1]) + "/" + seed.name + ".jpg", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // A failed open also leaves the stream in a failed state, so a missing directory ends
        // here. Seeds written earlier stay.
        if (!out) return 1;
    }
    return 0;
}
