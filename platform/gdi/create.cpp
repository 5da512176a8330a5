/*
 * Checks the size before any memory is asked for, so a refused size and a failed allocation both
 * reach the caller as an empty optional. The plain creators go straight through Make, while the
 * one that takes a buffer also checks its length and then fills the new picture.
 */
#include "platform/gdi/create.h"

#include <new>

namespace {

// The sides alone would allow 2^30 pixels, so the product has its own limit: 32768 x 4096 is just
// allowed.
bool SizeAllowed(int32_t width, int32_t height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           int64_t{width} * height <= kMaxPicturePixels;
}

std::optional<Picture> Make(PictureFormat format, int32_t width, int32_t height) {
    if (!SizeAllowed(width, height)) return std::nullopt;
    try {
        return format == PictureFormat::Mono ? Picture::MakeMono(width, height) : Picture::MakeColor(width, height);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<Picture> CreateCompatibleBitmap(int32_t width, int32_t height) {
    return Make(PictureFormat::Color, width, height);
}

std::optional<Picture> CreateMonoBitmap(int32_t width, int32_t height) {
    return Make(PictureFormat::Mono, width, height);
}

std::optional<Picture> CreateCompatibleDDB(std::span<const uint8_t> bgr, int32_t width, int32_t height) {
    if (!SizeAllowed(width, height)) return std::nullopt;
    // Rounds up to 4 bytes: width 5 needs 15, so the stride is 16.
    uint64_t stride = (uint64_t(width) * 3 + 3) / 4 * 4;
    if (bgr.size() != stride * uint64_t(height)) return std::nullopt;
    std::optional<Picture> picture = CreateCompatibleBitmap(width, height);
    if (!picture) return std::nullopt;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = bgr.data() + size_t(y) * stride;
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* px = row + size_t(x) * 3;
            picture->at(x, y) = Rgb(px[2], px[1], px[0]);
        }
    }
    return picture;
}
