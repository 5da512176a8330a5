// The board on the main window, painted from the game when the core says
// what changed and when the window asks: whole, where a pair came or went,
// or where the marks and the keyboard's ring changed. The display composes
// the pixels; the shell picks the area and tells the window what was drawn.
#pragma once

#include "core/board.h"
#include "display/painter.h"
#include "platform/gdi/dc.h"
#include "shell/shell.h"

// The game's marks and the keyboard's ring, as the window is to show them.
BoardMarks MarksToShow(Shell& shell);

// The whole board into the window's context (the paint handler's own), the
// fireworks' sparks with it.
void PaintWholeBoard(Shell& shell, DrawingContext& window);
void ShowWholeBoard(Shell& shell);
void ShowChangedTiles(Shell& shell, TileIndex a, TileIndex b);
void ShowChangedMarks(Shell& shell);
