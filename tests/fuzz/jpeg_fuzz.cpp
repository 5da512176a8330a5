// Takes the input as the game takes a picture: from a file and from a
// module's "JPEG" resource, with the progress box open over a headless
// window layer, then converted to a drawable picture. Both ways must give
// the same picture, the box must have been told every row once, and the
// picture must be as large as the decoder said. A decode that takes a
// second of processor time more than its picture's size explains is a
// finding too: no picture a player has is that slow, but a crafted one can be.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "display/jpeg_picture.h"
#include "platform/module/pe_module.h"
#include "platform/module/program_module.h"
#include "resources/embedded.h"
#include "shell/progress_box.h"
#include "tests/fuzz/scratch_file.h"
#include "tests/headless/headless_desktop.h"
#include "tools/packer/pe_writer.h"

namespace {

std::string g_path;

struct Counted {
    uint32_t height = 0;
    uint32_t rows = 0;
    bool ranged = false;
};

// Decodes with the box open; the counting procedure stands between the
// loader and the box's own, so both see each step.
std::optional<Picture> Load(HeadlessDesktop& desktop, const Module& program, Counted& counted, bool fromFile,
                            const std::vector<uint8_t>& module) {
    JpegLoader loader;
    std::optional<ProgressBox> box(std::in_place, desktop, program, loader);
    const ProgressProcedure shown = loader.progress;
    SetProgressProc(loader, [&](uint32_t code, uint32_t value) {
        if (code == PROGRESS_RANGE) {
            if (counted.ranged) std::abort();
            counted.ranged = true;
            counted.height = value >> 16;
        } else if (code == PROGRESS_ROW) {
            if (!counted.ranged || ++counted.rows > counted.height) std::abort();
        }
        shown(code, value);
    });
    PictureLoad load;
    const std::clock_t start = std::clock();
    if (fromFile) {
        load = JpegFilePicture(loader, g_path);
    } else if (auto parsed = PeModule::FromBytes(module)) {
        // An empty resource is no resource; nor is an empty file a picture.
        const auto bytes = parsed->FindResource("JPEG", "IDB_TILESET");
        if (bytes) load = JpegResourcePicture(loader, *parsed, "IDB_TILESET", uint32_t(bytes->size()));
    }
    const std::string& message = load.decoderMessage;
    if (!message.empty() && message.back() != '\n') std::abort();
    const std::optional<Picture>& picture = load.picture;
    // Time in proportion to the picture is the decoder's honest work, which
    // the pixel limit bounds (about 100 ns a pixel under the sanitizers); a
    // second beyond that is work no picture needs, as a scan bomb makes.
    const double pixels = picture ? double(picture->width) * double(picture->height) : 0;
    const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    if (seconds > 1 + pixels * 100e-9) {
        std::fprintf(stderr, "slow decode: %.2f s for %.0f pixels\n", seconds, pixels);
        std::abort();
    }
    box.reset();
    if (loader.progress || desktop.Seen().dialogs.empty() || desktop.Seen().dialogs.back().dialog->open) std::abort();
    return picture;
}

// What the first frame header claims, width times height; 0 when none is
// found. Larger honest pictures cost the sanitized decoder seconds each: the
// jpeg tests and jpeg-peak-bench cover them, the fuzzer spends its time on
// the small ones.
uint64_t ClaimedPixels(const uint8_t* data, size_t size) {
    for (size_t i = 0; i + 8 < size; ++i) {
        const uint8_t marker = data[i + 1];
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (data[i] == 0xFF && frame)
            return uint64_t(data[i + 5] << 8 | data[i + 6]) * uint64_t(data[i + 7] << 8 | data[i + 8]);
    }
    return 0;
}

constexpr uint64_t kMaxFuzzedPixels = uint64_t{16} << 20;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_path = ScratchPath("picture.jpg");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (ClaimedPixels(data, size) > kMaxFuzzedPixels) return 0;
    WriteScratch(g_path, data, size);

    const std::vector<uint8_t> module =
        PeBuilder().AddResource("JPEG", "IDB_TILESET", std::vector<uint8_t>(data, data + size)).Build(false);

    ProgramModule program{EmbeddedResources()};
    HeadlessDesktop desktop;
    Counted fromFile, fromModule;
    const std::optional<Picture> a = Load(desktop, program, fromFile, true, module);
    const std::optional<Picture> b = Load(desktop, program, fromModule, false, module);
    if (a.has_value() != b.has_value()) std::abort();
    if (!a) return 0;
    if (!a->IsWellFormed() || a->pixels != b->pixels || a->width != b->width || a->height != b->height) std::abort();
    if (uint32_t(a->height) != fromFile.height || fromFile.rows != fromFile.height) std::abort();
    if (fromModule.rows != fromModule.height) std::abort();
    return 0;
}
