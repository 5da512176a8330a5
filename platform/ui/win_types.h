// The integer shapes of a window procedure's arguments and the word helpers
// that pack and unpack them, with the widths Win32 gives them.
#pragma once

#include <cstdint>

using LRESULT = intptr_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;

struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

struct Size {
    int32_t cx = 0;
    int32_t cy = 0;
};

constexpr uint16_t LOWORD(uintptr_t value) { return uint16_t(value & 0xFFFF); }
constexpr uint16_t HIWORD(uintptr_t value) { return uint16_t((value >> 16) & 0xFFFF); }
constexpr LPARAM MAKELPARAM(uint16_t low, uint16_t high) { return LPARAM(uint32_t(low) | uint32_t(high) << 16); }
constexpr WPARAM MAKEWPARAM(uint16_t low, uint16_t high) { return WPARAM(uint32_t(low) | uint32_t(high) << 16); }
