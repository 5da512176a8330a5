/*
 * Reads a bitmap's header, masks and colour table into a DibHeader, or gives nothing at the first
 * inconsistency. The size in the first four bytes selects one of two field layouts, and both are
 * brought into Fields so that the checks are written once. From there a running offset passes the
 * header, the masks and the colour table in turn, and where it stops becomes the end that callers
 * use to find the pixel data.
 */
#include "platform/dib/dib_header.h"

#include <algorithm>

#include "platform/bytes/little_endian.h"
#include "platform/dib/dib.h"
#include "platform/gdi/picture.h"

namespace {

constexpr uint32_t kCoreHeaderSize = 12;  // BITMAPCOREHEADER
constexpr uint32_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER
constexpr uint32_t kV4HeaderSize = 108;   // BITMAPV4HEADER
constexpr uint32_t kV5HeaderSize = 124;   // BITMAPV5HEADER
constexpr uint32_t kMasksSize = 12;       // red, green and blue, right after the 40-byte header

// Width and height are 64-bit so that the lowest int32_t height can be negated and the two
// multiplied without overflow.
struct Fields {
    int64_t width = 0;
    int64_t height = 0;  // negative for top-down
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t sizeImage = 0;
    uint32_t colorsUsed = 0;
};

// The core header's sizes are unsigned 16-bit, so it is never top-down. The zeros for fields it
// lacks mean uncompressed, no stated length and a full colour table.
Fields ReadCore(std::span<const uint8_t> b) {
    return {ReadLe16(b, 4), ReadLe16(b, 6), ReadLe16(b, 8), ReadLe16(b, 10), 0, 0, 0};
}

// The 108- and 124-byte headers begin with the same 40 bytes, so one reader serves all three. The
// signed casts let a negative height through.
Fields ReadInfo(std::span<const uint8_t> b) {
    return {int32_t(ReadLe32(b, 4)), int32_t(ReadLe32(b, 8)), ReadLe16(b, 12), ReadLe16(b, 14),
            ReadLe32(b, 16),         ReadLe32(b, 20),         ReadLe32(b, 32)};
}

bool DepthAllowed(bool core, uint16_t bitCount) {
    switch (bitCount) {
        case 1:
        case 4:
        case 8:
        case 24: return true;
        case 16:
        case 32: return !core;  // the old core header knows neither
        default: return false;
    }
}

// Run-length data must match its depth and be bottom-up. A code outside the enum matches no case
// and is refused at the end.
bool CompressionFits(uint32_t compression, uint16_t bitCount, bool topDown) {
    switch (DibCompression(compression)) {
        case DibCompression::Rgb: return true;
        case DibCompression::Rle8: return bitCount == 8 && !topDown;
        case DibCompression::Rle4: return bitCount == 4 && !topDown;
        case DibCompression::Bitfields: return bitCount == 16 || bitCount == 32;
    }
    return false;
}

// For uncompressed pixels: five bits per channel at 16 bits, eight per channel at 24 and 32.
std::array<uint32_t, 3> DefaultMasks(uint16_t bitCount) {
    if (bitCount == 16) return {0x7C00, 0x03E0, 0x001F};
    return {0xFF0000, 0x00FF00, 0x0000FF};
}

}  // namespace

std::optional<DibHeader> ReadDibHeader(std::span<const uint8_t> bytes, int64_t maxPixels) {
    if (bytes.size() < 4) return std::nullopt;
    uint32_t headerSize = ReadLe32(bytes, 0);
    if (headerSize != kCoreHeaderSize && headerSize != kInfoHeaderSize && headerSize != kV4HeaderSize &&
        headerSize != kV5HeaderSize)
        return std::nullopt;
    // The readers use fixed offsets without checks of their own, so the whole header must be
    // present first.
    if (bytes.size() < headerSize) return std::nullopt;
    bool core = headerSize == kCoreHeaderSize;
    Fields f = core ? ReadCore(bytes) : ReadInfo(bytes);

    DibHeader h;
    h.topDown = f.height < 0;
    int64_t rows = f.height < 0 ? -f.height : f.height;
    // The limit on the product also bounds each side, so narrowing both to int32_t below loses
    // nothing.
    if (f.width <= 0 || rows == 0 || f.width * rows > std::min(maxPixels, kMaxDibPixels)) return std::nullopt;
    if (f.planes != 1 || !DepthAllowed(core, f.bitCount)) return std::nullopt;
    if (!CompressionFits(f.compression, f.bitCount, h.topDown)) return std::nullopt;
    h.width = int32_t(f.width);
    h.height = int32_t(rows);
    h.bitCount = f.bitCount;
    h.compression = DibCompression(f.compression);
    h.sizeImage = f.sizeImage;

    uint64_t at = headerSize;
    if (h.bitCount > 8) {
        std::array<uint32_t, 3> masks = DefaultMasks(h.bitCount);
        if (h.compression == DibCompression::Bitfields) {
            // Inside the larger headers, after the 40-byte one: same place.
            if (headerSize == kInfoHeaderSize) at += kMasksSize;
            // The offset is 52 for a 40-byte header with masks and at least 108 otherwise, so this
            // covers the reads up to byte 51. It also keeps the subtraction in the colour table
            // check from wrapping.
            if (bytes.size() < at) return std::nullopt;
            masks = {ReadLe32(bytes, 40), ReadLe32(bytes, 44), ReadLe32(bytes, 48)};
        }
        for (size_t i = 0; i < masks.size(); ++i) {
            std::optional<Channel> channel = ChannelFromMask(masks[i], h.bitCount);
            if (!channel) return std::nullopt;
            h.channels[i] = *channel;
        }
    }

    // Deeper bitmaps may carry a colour table too, for displays with a
    // palette; it is skipped.
    uint64_t entries = f.colorsUsed;
    if (h.bitCount <= 8) {
        uint64_t most = uint64_t{1} << h.bitCount;
        // Zero stands for a full table, so an 8-bit bitmap then has 256 entries.
        if (entries == 0) entries = most;
        if (entries > most) return std::nullopt;
    }
    uint64_t entrySize = core ? 3 : 4;  // RGBTRIPLE or RGBQUAD: blue, green, red (, unused)
    if (entries * entrySize > bytes.size() - at) return std::nullopt;
    if (h.bitCount <= 8) {
        // Reached only after the entries are known to be present, so a false count cannot cause a
        // large reservation.
        h.palette.reserve(entries);
        for (uint64_t i = 0; i < entries; ++i) {
            size_t e = size_t(at + i * entrySize);
            h.palette.push_back(Rgb(bytes[e + 2], bytes[e + 1], bytes[e]));
        }
    }
    // A 40-byte header with 256 four-byte entries ends at 40 + 1024 = 1064.
    h.end = at + entries * entrySize;
    return h;
}
