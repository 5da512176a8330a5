// Shrinking a picture so that each new pixel is the mean of the source
// pixels it covers, each weighted by how much of it is covered: the way
// detail finer than the new pixels blends instead of vanishing.
#pragma once

#include <cstdint>

#include "platform/gdi/picture.h"

// The mean is taken in linear light, the eye's measure of how much light a
// patch gives off: a face keeps its brightness and colours at every size,
// where averaging the stored sRGB numbers would darken every mixture (black
// and white half and half would give 128, which looks like 22 % light, not
// 50 %). Equal source pixels give that very colour back.
//
// Shrinks the sw x sh rectangle at (sx, sy) of src into the w x h rectangle
// at (x, y) of dst. Both must be colour pictures with the rectangles inside
// them, 0 < w <= sw, 0 < h <= sh, and sw at most kMaxAveragedWidth;
// otherwise nothing is drawn and the result is false.
constexpr int32_t kMaxAveragedWidth = 65535;  // so a weight is exact in a float
bool AreaAverage(const Picture& src, int32_t sx, int32_t sy, int32_t sw, int32_t sh, Picture& dst, int32_t x, int32_t y,
                 int32_t w, int32_t h);
