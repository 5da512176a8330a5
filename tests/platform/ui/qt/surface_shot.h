// A grab of a window's surface widget read against the window's own pixels.
#pragma once

#include <QImage>
#include <QWidget>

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

// How many pixels the widget's own paint leaves less than opaque on an image
// with alpha, as a Wayland compositor's buffers are: the picture's pixels keep
// 0 in their top byte, which a straight copy would carry into the alpha.
inline int64_t PixelsNotOpaque(QWidget& widget) {
    QImage target(widget.size() * widget.devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(widget.devicePixelRatioF());
    target.fill(Qt::transparent);
    widget.render(&target, QPoint(), QRegion(), QWidget::RenderFlags());
    int64_t notOpaque = 0;
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x) notOpaque += qAlpha(target.pixel(x, y)) != 255;
    return notOpaque;
}
