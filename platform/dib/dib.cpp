/*
 * Turns a packed bitmap or a .bmp file into a colour picture. Both entry points have ReadDibHeader
 * check the header, then give DecodeBits the pixel data, which it reads as plain rows or as
 * run-length codes. They differ in where that data starts: right after the colour table, or at the
 * offset stored in the file header.
 */
#include "platform/dib/dib.h"

#include <new>

#include "platform/bytes/little_endian.h"
#include "platform/dib/dib_header.h"
#include "platform/dib/rle.h"

namespace {

constexpr size_t kFileHeaderSize = 14;       // BITMAPFILEHEADER
constexpr uint16_t kFileSignature = 0x4D42;  // "BM"

// Uncompressed rows, each padded to a multiple of four bytes.
std::optional<Picture> DecodeRows(const DibHeader& h, std::span<const uint8_t> bits) {
    // Five pixels of 24 bits are 120 bits: (120 + 31) / 32 * 4 gives 16 bytes for 15 bytes of
    // colour.
    uint64_t stride = (uint64_t(h.width) * h.bitCount + 31) / 32 * 4;
    // Checked before the picture is allocated, and what keeps every row read below in bounds.
    if (bits.size() < stride * uint64_t(h.height)) return std::nullopt;
    std::optional<Picture> picture;
    try {
        picture = Picture::MakeColor(h.width, h.height);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    size_t bytesPerPixel = h.bitCount / 8;
    for (int32_t r = 0; r < h.height; ++r) {
        const uint8_t* row = bits.data() + size_t(r) * stride;
        // Unless the bitmap is top-down, the first stored row is the bottom one.
        int32_t y = h.topDown ? r : h.height - 1 - r;
        for (int32_t x = 0; x < h.width; ++x) {
            uint32_t color;
            if (h.bitCount <= 8) {
                size_t bit = size_t(x) * h.bitCount;
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12,
                // so byte 1 is shifted by 8 - 4 - 4 = 0 and its low half is taken.
                uint32_t index = uint32_t(row[bit / 8] >> (8 - h.bitCount - bit % 8)) & ((1u << h.bitCount) - 1);
                // A palette may hold fewer colours than the depth can address.
                if (index >= h.palette.size()) return std::nullopt;
                color = h.palette[index];
            } else {
                const uint32_t value = ReadLe(bits, size_t(r) * stride + size_t(x) * bytesPerPixel, bytesPerPixel);
                color = Rgb(h.channels[0].Value(value), h.channels[1].Value(value), h.channels[2].Value(value));
            }
            picture->at(x, y) = color;
        }
    }
    return picture;
}

std::optional<Picture> DecodeBits(const DibHeader& h, std::span<const uint8_t> bits) {
    if (h.compression != DibCompression::Rle8 && h.compression != DibCompression::Rle4) return DecodeRows(h, bits);
    // Zero means no length was given, so all remaining bytes are used; otherwise bytes past the
    // stated length are kept out of the stream.
    if (h.sizeImage != 0) {
        if (h.sizeImage > bits.size()) return std::nullopt;
        bits = bits.first(h.sizeImage);
    }
    RleDepth depth = h.compression == DibCompression::Rle4 ? RleDepth::Four : RleDepth::Eight;
    return DecodeRle(bits, depth, h.width, h.height, h.palette);
}

}  // namespace

std::optional<Picture> DecodeDib(std::span<const uint8_t> packed, int64_t maxPixels) {
    std::optional<DibHeader> header = ReadDibHeader(packed, maxPixels);
    if (!header) return std::nullopt;
    return DecodeBits(*header, packed.subspan(size_t(header->end)));
}

std::optional<Picture> DecodeBmpFile(std::span<const uint8_t> file, int64_t maxPixels) {
    if (file.size() < kFileHeaderSize || ReadLe16(file, 0) != kFileSignature) return std::nullopt;
    // The file's own size field is often wrong and is not needed; the bits
    // offset must leave room for the header and colour table before it.
    uint32_t bitsOffset = ReadLe32(file, 10);
    if (bitsOffset < kFileHeaderSize || bitsOffset > file.size()) return std::nullopt;
    // Ending the span at the bits offset stops the header and colour table from reaching into the
    // pixel data.
    std::span<const uint8_t> head = file.subspan(kFileHeaderSize, bitsOffset - kFileHeaderSize);
    std::optional<DibHeader> header = ReadDibHeader(head, maxPixels);
    if (!header) return std::nullopt;
    return DecodeBits(*header, file.subspan(bitsOffset));
}
