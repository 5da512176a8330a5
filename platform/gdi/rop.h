// Raster operations of block copies, with their Windows codes. The result
// combines the source S with the destination D bit by bit.
#pragma once

#include <cstdint>

constexpr uint32_t SRCCOPY = 0x00CC0020;     // S
constexpr uint32_t SRCAND = 0x008800C6;      // S & D
constexpr uint32_t SRCPAINT = 0x00EE0086;    // S | D
constexpr uint32_t SRCINVERT = 0x00660046;   // S ^ D
constexpr uint32_t MERGEPAINT = 0x00BB0226;  // ~S | D
constexpr uint32_t NOTSRCCOPY = 0x00330008;  // ~S
constexpr uint32_t DSTINVERT = 0x00550009;   // ~D
constexpr uint32_t BLACKNESS = 0x00000042;   // 0
constexpr uint32_t WHITENESS = 0x00FF0062;   // 1

constexpr bool IsKnownRop(uint32_t rop) {
    switch (rop) {
        case SRCCOPY:
        case SRCAND:
        case SRCPAINT:
        case SRCINVERT:
        case MERGEPAINT:
        case NOTSRCCOPY:
        case DSTINVERT:
        case BLACKNESS:
        case WHITENESS: return true;
        default: return false;
    }
}

constexpr bool RopReadsSource(uint32_t rop) {
    return IsKnownRop(rop) && rop != DSTINVERT && rop != BLACKNESS && rop != WHITENESS;
}
