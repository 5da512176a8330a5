// Builds small bitmaps for the tests, field by field, so that any field can
// be made wrong on purpose.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/bytes/little_endian.h"

struct DibRecipe {
    uint32_t headerSize = 40;
    int32_t width = 1;
    int32_t height = 1;  // negative: top-down
    uint16_t planes = 1;
    uint16_t bitCount = 24;
    uint32_t compression = 0;
    uint32_t sizeImage = 0;
    uint32_t colorsUsed = 0;
    std::vector<uint32_t> palette{};  // 0x00RRGGBB, written as the colour table
    std::array<uint32_t, 3> masks{};  // red, green, blue: in the larger headers, or after a
                                      // 40-byte one when compression is BI_BITFIELDS
    std::vector<uint8_t> bits{};
};

namespace dib_writer {}  // namespace dib_writer

// Header, masks and colour table, without the bits.
inline std::vector<uint8_t> DibHead(const DibRecipe& s) {
    using namespace dib_writer;
    std::vector<uint8_t> out;
    AppendLe32(out, s.headerSize);
    if (s.headerSize == 12) {
        AppendLe16(out, uint32_t(s.width));
        AppendLe16(out, uint32_t(s.height));
        AppendLe16(out, s.planes);
        AppendLe16(out, s.bitCount);
    } else {
        AppendLe32(out, uint32_t(s.width));
        AppendLe32(out, uint32_t(s.height));
        AppendLe16(out, s.planes);
        AppendLe16(out, s.bitCount);
        AppendLe32(out, s.compression);
        AppendLe32(out, s.sizeImage);
        AppendLe32(out, 2835);  // 72 dots per inch
        AppendLe32(out, 2835);
        AppendLe32(out, s.colorsUsed);
        AppendLe32(out, 0);
        if (s.headerSize > 40 || s.compression == 3)
            for (uint32_t m : s.masks) AppendLe32(out, m);
        if (s.headerSize > 40) AppendLe32(out, 0xFF000000);  // alpha mask
        out.resize(out.size() + (s.headerSize > 40 ? s.headerSize - 56 : 0), 0);
    }
    for (uint32_t c : s.palette) {
        out.push_back(uint8_t(c));
        out.push_back(uint8_t(c >> 8));
        out.push_back(uint8_t(c >> 16));
        if (s.headerSize != 12) out.push_back(0);
    }
    return out;
}

inline std::vector<uint8_t> PackedDib(const DibRecipe& s) {
    std::vector<uint8_t> out = DibHead(s);
    out.insert(out.end(), s.bits.begin(), s.bits.end());
    return out;
}

// A .bmp file, with `gap` spare bytes between the colour table and the bits.
inline std::vector<uint8_t> BmpFile(const DibRecipe& s, uint32_t gap = 0) {
    using namespace dib_writer;
    std::vector<uint8_t> head = DibHead(s);
    uint32_t bitsOffset = uint32_t(14 + head.size() + gap);
    std::vector<uint8_t> out = {'B', 'M'};
    AppendLe32(out, bitsOffset + uint32_t(s.bits.size()));
    AppendLe32(out, 0);
    AppendLe32(out, bitsOffset);
    out.insert(out.end(), head.begin(), head.end());
    out.resize(out.size() + gap, 0xEE);
    out.insert(out.end(), s.bits.begin(), s.bits.end());
    return out;
}

// Uncompressed rows in stored order, of palette indexes (up to 8 bits, the
// leftmost pixel in the high bits) or of little-endian pixel values, each
// row padded to four bytes with junk.
inline std::vector<uint8_t> StoredRows(const std::vector<std::vector<uint32_t>>& rows, uint16_t bitCount) {
    std::vector<uint8_t> out;
    for (const std::vector<uint32_t>& row : rows) {
        std::vector<uint8_t> bytes;
        if (bitCount <= 8) {
            bytes.assign((row.size() * bitCount + 7) / 8, 0);
            for (size_t x = 0; x < row.size(); ++x) {
                size_t bit = x * bitCount;
                bytes[bit / 8] |= uint8_t(row[x] << (8 - bitCount - bit % 8));
            }
        } else {
            for (uint32_t v : row)
                for (int i = 0; i < bitCount / 8; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
        }
        while (bytes.size() % 4 != 0) bytes.push_back(0xA5);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}
