// The keyboard's focus frame: a ring round a tile's face, laid over the
// board and its marks when the window is composed, never drawn with XOR.
#pragma once

#include "core/board.h"
#include "display/geometry.h"
#include "platform/gdi/dc.h"

void DrawFocusFrame(DrawingContext& dc, const BoardGeometry& g, TileIndex tile);
