// The info header of a bitmap with its masks and colour table read, every
// field checked against the others and against the bytes present.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/dib/channel.h"

// Win32 compression codes.
enum class DibCompression : uint32_t {
    Rgb = 0,        // BI_RGB
    Rle8 = 1,       // BI_RLE8
    Rle4 = 2,       // BI_RLE4
    Bitfields = 3,  // BI_BITFIELDS
};

struct DibHeader {
    int32_t width = 0;
    int32_t height = 0;  // rows, always positive
    bool topDown = false;
    uint16_t bitCount = 0;
    DibCompression compression = DibCompression::Rgb;
    uint32_t sizeImage = 0;           // byte length of the bits as stored, 0 when not given
    std::array<Channel, 3> channels;  // red, green, blue; for 16, 24 and 32 bits
    std::vector<uint32_t> palette;    // 0x00RRGGBB; for 1, 4 and 8 bits, never empty
    uint64_t end = 0;                 // first byte after header, masks and colour table
};

// Reads the header at the start of `bytes`, which must also hold the masks
// and the colour table that follow it, for a picture of at most `maxPixels`.
std::optional<DibHeader> ReadDibHeader(std::span<const uint8_t> bytes, int64_t maxPixels);
