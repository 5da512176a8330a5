// A grab of a window's surface widget read against the window's own pixels.
#pragma once

#include <QImage>

#include <algorithm>
#include <cstdint>

#include "platform/gdi/picture.h"
#include "platform/gdi/rect.h"

// How many pixels of the area differ between the grab and the picture, both
// in device pixels; what lies outside either of them counts as differing.
inline int64_t PixelsDiffering(const QImage& shot, const Picture& picture, const Rect& area) {
    int64_t differing = 0;
    for (int32_t y = area.top; y < area.bottom; ++y)
        for (int32_t x = area.left; x < area.right; ++x) {
            const bool inside = x >= 0 && y >= 0 && x < std::min(shot.width(), picture.width) &&
                                y < std::min(shot.height(), picture.height);
            differing += !inside || (shot.pixel(x, y) & 0xFFFFFF) != picture.at(x, y);
        }
    return differing;
}
