// One colour channel of a 16-, 24- or 32-bit pixel, given by its bit mask.
#pragma once

#include <cstdint>
#include <optional>

struct Channel {
    uint8_t shift = 0;
    uint8_t bits = 0;  // 1..32

    // The channel's value in a pixel, scaled to 0..255 so that the largest
    // value is full intensity; wider channels keep their top eight bits.
    uint8_t Value(uint32_t pixel) const {
        uint32_t v = uint32_t(uint64_t(pixel) >> shift & ((uint64_t{1} << bits) - 1));
        if (bits >= 8) return uint8_t(v >> (bits - 8));
        uint32_t top = (1u << bits) - 1;
        return uint8_t((v * 255 + top / 2) / top);
    }
};

// A mask is usable when it is one run of set bits inside the pixel.
std::optional<Channel> ChannelFromMask(uint32_t mask, int bitCount);
