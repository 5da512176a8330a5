// How many device pixels a screen has to each of its own, as dots per inch,
// and a calendar day as the desktop's clock gives it.
#pragma once

#include <cstdint>

// Screen pixels per inch, which is one device pixel per screen pixel.
constexpr int32_t kScreenDpi = 96;

// Screen pixels into device pixels at that density, rounded half away from zero.
constexpr int32_t ScaleForDpi(int32_t value, int32_t dpi) {
    const int64_t product = int64_t(value) * dpi;
    const int64_t half = kScreenDpi / 2;
    const int64_t scaled = product >= 0 ? (product + half) / kScreenDpi : (product - half) / kScreenDpi;
    return scaled > INT32_MAX ? INT32_MAX : scaled < INT32_MIN ? INT32_MIN : int32_t(scaled);
}

struct LocalDate {
    int32_t year = 0;
    int32_t month = 0;  // 1..12
    int32_t day = 0;    // 1..31
};
