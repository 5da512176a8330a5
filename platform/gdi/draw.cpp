/*
 * Fills and outlines go through Paint, which clips, records the touched area and writes in the
 * format's stored values; single pixels are written directly. The public calls check the selected
 * picture first, because Paint uses it without a test.
 */
#include "platform/gdi/draw.h"

#include <algorithm>
#include <utility>

#include "platform/gdi/pixel_value.h"
#include "platform/gdi/streamed.h"

namespace {

// Paints with a pen or brush colour in the context's drawing mode, on the
// part of [left, right) x [top, bottom) inside the picture.
void Paint(DrawingContext& dc, int mode, uint32_t color, int64_t left, int64_t top, int64_t right, int64_t bottom) {
    // Edges arrive in 64 bits so that callers can add or subtract 1 at the ends of the 32-bit
    // range; after clipping they fit 32 bits again.
    Picture& p = *dc.picture;
    const Rect area = DrawableArea(dc, p);
    left = std::max<int64_t>(left, area.left);
    top = std::max<int64_t>(top, area.top);
    right = std::min<int64_t>(right, area.right);
    bottom = std::min<int64_t>(bottom, area.bottom);
    if (right <= left || bottom <= top) return;
    AddToUnion(dc.touched, {int32_t(left), int32_t(top), int32_t(right), int32_t(bottom)});
    const uint32_t value = StoredValue(p.format, color), mask = PixelMask(p.format);
    const size_t count = size_t(right - left);
    // Exclusive-or has to read the destination, so it never takes the fill path. A count equal to
    // the width means left is 0, so the block starts at a row's beginning.
    if (mode != R2_XORPEN && count == size_t(p.width) && count * size_t(bottom - top) >= kStreamedPixels) {
        // Whole rows lie end to end: one block, past the caches.
        StreamedFill(p.pixels.data() + size_t(top) * count, count * size_t(bottom - top), value);
        return;
    }
    for (int64_t y = top; y < bottom; ++y) {
        uint32_t* row = p.pixels.data() + size_t(y) * size_t(p.width) + size_t(left);
        if (mode == R2_XORPEN)
            for (size_t x = 0; x < count; ++x) row[x] = (row[x] ^ value) & mask;
        else
            std::fill_n(row, count, value);
    }
}

}  // namespace

bool FillRect(DrawingContext& dc, const Rect& rect, Brush brush) {
    Picture* p = SelectedPicture(dc);
    if (!p) return false;
    if (!brush.null) Paint(dc, R2_COPYPEN, brush.color, rect.left, rect.top, rect.right, rect.bottom);
    return true;
}

bool Rectangle(DrawingContext& dc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Picture* p = SelectedPicture(dc);
    if (!p) return false;
    int64_t l = std::min(left, right), r = std::max(left, right);
    int64_t t = std::min(top, bottom), b = std::max(top, bottom);
    if (dc.pen.null) {
        if (!dc.brush.null) Paint(dc, dc.drawMode, dc.brush.color, l, t, r - 1, b - 1);
        return true;
    }
    if (!dc.brush.null) Paint(dc, dc.drawMode, dc.brush.color, l + 1, t + 1, r - 1, b - 1);
    if (r <= l || b <= t) return true;
    // The four sides touch no pixel twice, so an exclusive-or border is exact.
    uint32_t pen = dc.pen.color;
    Paint(dc, dc.drawMode, pen, l, t, r, t + 1);
    // For a rectangle one row high, b - 1 equals t: drawing this side as well would cancel the top
    // one under exclusive-or. The vertical sides leave out both corner rows for the same reason.
    // With edges 2, 1, 6, 4, the horizontal sides are rows 1 and 3, and the vertical ones cover
    // only row 2.
    if (b - 1 > t) Paint(dc, dc.drawMode, pen, l, b - 1, r, b);
    Paint(dc, dc.drawMode, pen, l, t + 1, l + 1, b - 1);
    if (r - 1 > l) Paint(dc, dc.drawMode, pen, r - 1, t + 1, r, b - 1);
    return true;
}

bool SetPixel(DrawingContext& dc, int32_t x, int32_t y, uint32_t color) {
    Picture* p = SelectedPicture(dc);
    if (!p || !p->Contains(x, y)) return false;
    const Rect area = DrawableArea(dc, *p);
    if (x < area.left || x >= area.right || y < area.top || y >= area.bottom) return false;
    p->at(x, y) = StoredValue(p->format, color);
    AddToUnion(dc.touched, {x, y, x + 1, y + 1});
    return true;
}

std::optional<uint32_t> GetPixel(const DrawingContext& dc, int32_t x, int32_t y) {
    const Picture* p = SelectedPicture(dc);
    if (!p || !p->Contains(x, y)) return std::nullopt;
    // The clip rectangle limits writing only, so pixels outside it can still be read.
    return ColorOfValue(p->format, p->at(x, y));
}
