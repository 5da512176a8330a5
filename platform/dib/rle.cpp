#include "platform/dib/rle.h"

#include <new>

namespace {

// Escape codes, after a zero count byte.
constexpr uint8_t kEndOfLine = 0;
constexpr uint8_t kEndOfBitmap = 1;
constexpr uint8_t kDelta = 2;

// Walks the stream, handing each drawn pixel to `put(x, row, index)` with
// rows counted from the bottom. Returns false at the first fault; `put` may
// already have run for pixels before it.
template <typename Put>
bool Walk(std::span<const uint8_t> s, RleDepth depth, int64_t width, int64_t height, size_t colors, Put&& put) {
    bool four = depth == RleDepth::Four;
    // Index of the n-th pixel of a run whose bytes start at `from`.
    auto nibbleOrByte = [&](const uint8_t* from, int64_t n) -> uint8_t {
        if (!four) return from[n];
        uint8_t b = from[n / 2];
        return n % 2 == 0 ? b >> 4 : b & 0x0F;
    };
    int64_t x = 0, y = 0;
    size_t at = 0;
    while (at < s.size()) {
        if (s.size() - at < 2) return false;
        uint8_t count = s[at], value = s[at + 1];
        at += 2;
        if (count > 0) {
            // Encoded run: one byte, or two alternating nibbles, repeated.
            if (y >= height || count > width - x) return false;
            for (int64_t n = 0; n < count; ++n) {
                uint8_t index = nibbleOrByte(&value, four ? n % 2 : 0);
                if (index >= colors) return false;
                put(x++, y, index);
            }
        } else if (value == kEndOfLine) {
            if (y >= height) return false;
            x = 0;
            ++y;
        } else if (value == kEndOfBitmap) {
            return true;
        } else if (value == kDelta) {
            if (s.size() - at < 2) return false;
            int64_t dx = s[at], dy = s[at + 1];
            at += 2;
            if (dx > width - x || dy >= height - y) return false;
            x += dx;
            y += dy;
        } else {
            // Absolute run of `value` pixels, padded to a whole 16-bit word.
            int64_t pixels = value;
            size_t bytes = size_t(four ? (pixels + 1) / 2 : pixels);
            size_t padded = bytes + bytes % 2;
            if (y >= height || pixels > width - x || s.size() - at < padded) return false;
            for (int64_t n = 0; n < pixels; ++n) {
                uint8_t index = nibbleOrByte(s.data() + at, n);
                if (index >= colors) return false;
                put(x++, y, index);
            }
            at += padded;
        }
    }
    return y == height;
}

}  // namespace

std::optional<Picture> DecodeRle(std::span<const uint8_t> stream, RleDepth depth, int32_t width, int32_t height,
                                 const std::vector<uint32_t>& palette) {
    if (width <= 0 || height <= 0 || palette.empty()) return std::nullopt;
    auto check = [](int64_t, int64_t, uint8_t) {};
    if (!Walk(stream, depth, width, height, palette.size(), check)) return std::nullopt;
    try {
        // Pixels the stream skips, by a delta or an early end of line or of
        // the bitmap, take palette entry 0.
        Picture picture = Picture::MakeColor(width, height, palette[0]);
        auto draw = [&](int64_t x, int64_t row, uint8_t index) {
            picture.at(int32_t(x), int32_t(height - 1 - row)) = palette[index];
        };
        Walk(stream, depth, width, height, palette.size(), draw);
        return picture;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}
