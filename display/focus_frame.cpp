#include "display/focus_frame.h"

#include <algorithm>

#include "display/painter.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/draw.h"

namespace {

// Black on the outside and the inside, a bright band between: one of them
// stands out on any face, tile set or background, and none of them looks
// like the inverted face of a mark.
constexpr uint32_t RING_COLORS[] = {0x000000, 0xFFC800, 0x000000};

Rect FaceOnWindow(const BoardGeometry& g, TileIndex t) {
    const FramePoint s = CellToFrame(g, t);
    const int32_t left = s.x + g.tileDepth, top = s.y + g.originY;
    return {left, top, left + g.tileWidth, top + g.tileHeight};
}

// The marks the window holds, as the paint handler puts them back; a second
// call takes them off again.
void ToggleWindowMarks(Display& d) {
    RedrawMarks(d);
    if (d.game.rightLineShown) MarkGroup(d, d.game.rightLine);
}

}  // namespace

void DrawFocusFrame(Display& d, TileIndex t) {
    if (!InsideGrid(t)) return;
    DrawingContext* dc = d.ui.GetDC(d.mainWindow);
    if (!dc) return;
    const Rect face = FaceOnWindow(d.geometry, t);
    // Small tiles keep some face inside the ring.
    const int32_t bands = std::clamp(std::min(d.geometry.tileWidth, d.geometry.tileHeight) / 6, 1, 3);
    for (int32_t i = 0; i < bands; ++i) {
        const Brush brush{RING_COLORS[i], false};
        const int32_t l = face.left + i, t = face.top + i, r = face.right - i, b = face.bottom - i;
        FillRect(*dc, {l, t, r, t + 1}, brush);
        FillRect(*dc, {l, b - 1, r, b}, brush);
        FillRect(*dc, {l, t, l + 1, b}, brush);
        FillRect(*dc, {r - 1, t, r, b}, brush);
    }
    d.ui.ReleaseDC(d.mainWindow, dc);
}

void EraseFocusFrame(Display& d, TileIndex t) {
    if (!InsideGrid(t) || !d.frame) return;
    // Taking the marks off first leaves the window as the frame is, but under
    // the ring; the face from the frame mends that, and the marks go back on.
    ToggleWindowMarks(d);
    if (DrawingContext* dc = d.ui.GetDC(d.mainWindow)) {
        const Rect face = FaceOnWindow(d.geometry, t);
        BitBlt(*dc, face.left, face.top, face.right - face.left, face.bottom - face.top, d.frameDc, face.left,
               face.top - d.geometry.originY, SRCCOPY);
        d.ui.ReleaseDC(d.mainWindow, dc);
    }
    ToggleWindowMarks(d);
}
