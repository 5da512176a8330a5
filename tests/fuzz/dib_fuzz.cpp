// Feeds arbitrary bytes to both bitmap decoders, as a bitmap resource and as
// a .bmp file. Whatever they accept must be a picture whose sizes and pixels
// agree.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/dib/dib.h"

namespace {

// A few bytes of run-length data may claim the decoder's full limit; a low
// one keeps each run quick without leaving any code unreached.
constexpr int64_t kFuzzPixels = 1 << 16;

void CheckPicture(const std::optional<Picture>& picture) {
    if (!picture) return;
    if (picture->format != PictureFormat::Color || !picture->IsWellFormed() || picture->width <= 0 ||
        picture->height <= 0 || int64_t{picture->width} * picture->height > kFuzzPixels)
        std::abort();
    for (uint32_t pixel : picture->pixels)
        if (pixel > 0xFFFFFF) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    CheckPicture(DecodeDib(bytes, kFuzzPixels));
    CheckPicture(DecodeBmpFile(bytes, kFuzzPixels));
    return 0;
}
