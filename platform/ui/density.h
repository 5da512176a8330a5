// How many device pixels a screen has to each of its own, as dots per inch,
// the rounding that scales by it, and a calendar day as the desktop's clock
// gives it.
#pragma once

#include <cstdint>

// Screen pixels per inch, which is one device pixel per screen pixel.
constexpr int32_t kScreenDpi = 96;

// value * numerator / denominator (above 0) as Win32's MulDiv gives it: the
// product in 64 bits, rounded half away from zero, kept within 32 bits.
constexpr int32_t MulDiv(int32_t value, int32_t numerator, int32_t denominator) {
    const int64_t product = int64_t(value) * numerator;
    const int64_t half = denominator / 2;
    const int64_t rounded = product >= 0 ? (product + half) / denominator : (product - half) / denominator;
    return rounded > INT32_MAX ? INT32_MAX : rounded < INT32_MIN ? INT32_MIN : int32_t(rounded);
}

// Screen pixels into device pixels at that density.
constexpr int32_t ScaleForDpi(int32_t value, int32_t dpi) { return MulDiv(value, dpi, kScreenDpi); }

struct LocalDate {
    int32_t year = 0;
    int32_t month = 0;  // 1..12
    int32_t day = 0;    // 1..31
};
