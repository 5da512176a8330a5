#include "display/focus_frame.h"

#include <algorithm>

#include "platform/gdi/draw.h"

namespace {

// Black on the outside and the inside, a bright band between: one of them
// stands out on any face, tile set or background, and none of them looks
// like the inverted face of a mark.
constexpr uint32_t RING_COLORS[] = {0x000000, 0xFFC800, 0x000000};

}  // namespace

void DrawFocusFrame(DrawingContext& dc, const BoardGeometry& g, TileIndex t) {
    if (!InsideGrid(t)) return;
    const Rect face = FaceRect(g, t);
    // Small tiles keep some face inside the ring.
    const int32_t bands = std::clamp(std::min(g.tileWidth, g.tileHeight) / 6, 1, 3);
    for (int32_t i = 0; i < bands; ++i) {
        const Brush brush{RING_COLORS[i], false};
        const int32_t l = face.left + i, t = face.top + i, r = face.right - i, b = face.bottom - i;
        FillRect(dc, {l, t, r, t + 1}, brush);
        FillRect(dc, {l, b - 1, r, b}, brush);
        FillRect(dc, {l, t, l + 1, b}, brush);
        FillRect(dc, {r - 1, t, r, b}, brush);
    }
}
