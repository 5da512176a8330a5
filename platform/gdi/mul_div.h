// value * numerator / denominator as Win32's MulDiv gives it, for the
// conversions that must round as Windows rounds.
#pragma once

#include <cstdint>

// The product in 64 bits, rounded half away from zero, kept within 32 bits;
// the denominator is above 0.
constexpr int32_t MulDiv(int32_t value, int32_t numerator, int32_t denominator) {
    const int64_t product = int64_t(value) * numerator;
    const int64_t half = denominator / 2;
    const int64_t rounded = product >= 0 ? (product + half) / denominator : (product - half) / denominator;
    return rounded > INT32_MAX ? INT32_MAX : rounded < INT32_MIN ? INT32_MIN : int32_t(rounded);
}
