// The keyboard's focus frame: a ring round a tile's face, drawn on the
// window over the board and its marks. It never enters the off-screen frame
// and is never drawn with XOR, so taking it off copies the face back from
// the frame and lays the marks on it again.
#pragma once

#include "display/display.h"

void DrawFocusFrame(Display& d, TileIndex tile);
// Puts back what the ring covered; harmless where no ring is drawn.
void EraseFocusFrame(Display& d, TileIndex tile);
