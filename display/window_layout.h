// The board's layout in the main window, the window's placement and its
// full-screen mode.
#pragma once

#include "display/display.h"
#include "platform/ui/win_types.h"

// Recomputes the geometry from the client size, the bars and the tile set.
void LayoutBoard(Display& d);
// The placement into the settings, then a new layout.
void SavePlacement(Display& d);
// The main window's size handler, with the size message's arguments.
void ResizeBoard(Display& d, WPARAM sizeType, LPARAM size);
// Full-screen or windowed, as the FullScreen setting says.
void ApplyWindowMode(Display& d);

// The tile under a client point, or NO_TILE.
TileIndex HitTest(const Display& d, int32_t px, int32_t py);
