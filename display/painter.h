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
// The main window's paint handler: the board, the status bar, then the
// hint and selection marks again.
void PaintWindow(Display& d);
// The frame painted anew, and copied to the window, only where the two
// tiles that came or went change it: their faces and sides and those of the
// tiles their coming or going shows or hides. The pixels there are those a
// whole repaint gives; a mark inside is wiped.
void RepaintTiles(Display& d, TileIndex a, TileIndex b);

// Marks invert the face, less a two-pixel margin, on the window; a second
// toggle restores it.
void MarkTile(Display& d, TileIndex tile);
// Groups of fewer than two tiles are not marked.
void MarkGroup(Display& d, const TMatchLine& line);
