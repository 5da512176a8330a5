// Painting the board into the off-screen frame and copying it to the window.
// Marks live on the window only and never enter the frame.
#pragma once

#include "display/display.h"

// The whole board area into the frame, as the game state asks.
void PaintFrame(Display& d);
// One tile into the frame.
void DrawTile(Display& d, TileIndex tile);
// PaintFrame, then the board area to the window; marks on it vanish.
void ShowBoard(Display& d);
// The board part of the main window's paint handler; the marks are gone after it.
void PaintWindow(Display& d);
// The frame painted anew, and copied to the window, only where the two
// tiles that came or went change it: the box of each one's face and sides,
// which also holds what its coming or going shows or hides of its
// neighbours. The pixels there are those a whole repaint gives; a mark
// inside is wiped.
void RepaintTiles(Display& d, TileIndex a, TileIndex b);
// The hint and selection marks of the game as it stands, on the window.
void RedrawMarks(Display& d);

// Marks invert the face, less a two-pixel margin, on the window; a second
// toggle restores it.
void MarkTile(Display& d, TileIndex tile);
// Groups of fewer than two tiles are not marked.
void MarkGroup(Display& d, const TMatchLine& line);
