// How many device pixels a screen has to each of its own, as dots per inch,
// the rounding that scales by it, and a calendar day as the desktop's clock
// gives it.
#pragma once

#include <cstdint>

#include "platform/gdi/mul_div.h"

// Screen pixels per inch, which is one device pixel per screen pixel.
constexpr int32_t kScreenDpi = 96;

// Screen pixels into device pixels at that density.
constexpr int32_t ScaleForDpi(int32_t value, int32_t dpi) { return MulDiv(value, dpi, kScreenDpi); }

struct LocalDate {
    int32_t year = 0;
    int32_t month = 0;  // 1..12
    int32_t day = 0;    // 1..31
};
