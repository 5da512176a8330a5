// Fills, rectangles and single pixels. Like the copies, they are clipped to
// the selected picture and return false, drawing nothing, when no well-formed
// picture is selected. On a 1-bit picture every colour becomes the nearer of
// black and white.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/gdi/dc.h"
#include "platform/gdi/rect.h"

// Fills the rectangle with the brush given, whatever the drawing mode; a
// null brush fills nothing.
bool FillRect(DrawingContext& dc, const Rect& rect, Brush brush);

// Draws with the context's pen and brush in its drawing mode. The pen runs
// one pixel wide along the inside of [left, right) x [top, bottom), the brush
// fills what lies within. With a null pen the brush fills
// [left, right - 1) x [top, bottom - 1), one pixel smaller, as on Windows.
// Swapped edges are put in order first.
bool Rectangle(DrawingContext& dc, int32_t left, int32_t top, int32_t right, int32_t bottom);

// Sets one pixel regardless of the drawing mode; false when it lies outside
// the picture or the clip rectangle.
bool SetPixel(DrawingContext& dc, int32_t x, int32_t y, uint32_t color);

// A pixel of a 1-bit picture reads as black or white; nothing outside.
std::optional<uint32_t> GetPixel(const DrawingContext& dc, int32_t x, int32_t y);
