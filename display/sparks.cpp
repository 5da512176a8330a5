/*
 * Maps sparks from field coordinates to pixels of the board area and draws them, dropping those
 * that land outside.
 */
#include "display/sparks.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"

std::optional<PixelPos> SparkPixel(int32_t x, int32_t y, const Rect& area) {
    // In 64 bits, so a spark far outside cannot overflow on its way to being refused.
    const int64_t width = int64_t(area.right) - area.left;
    const int64_t height = int64_t(area.bottom) - area.top;
    // With left 10 and width 500, x = 131072 is unit 512, and 512 * 500 / 1024 = 250 gives px 260.
    const int64_t px = area.left + int64_t(x >> 8) * width / FIELD_WIDTH;
    const int64_t py = area.top + int64_t(y >> 8) * height / FIELD_HEIGHT;
    if (px < area.left || px > area.right || py < area.top || py > area.bottom) return std::nullopt;
    return PixelPos{int32_t(px), int32_t(py)};
}

Rect PaintSparks(std::span<const SparkDot> dots, const Rect& area, Picture& target) {
    DrawingContext dc;
    dc.picture = &target;
    for (const SparkDot& dot : dots)
        if (const std::optional<PixelPos> pixel = SparkPixel(dot.x, dot.y, area))
            SetPixel(dc, pixel->x, pixel->y, dot.color);
    // Without a pixel set there is no union, so the caller gets a default Rect.
    return dc.touched.value_or(Rect{});
}
