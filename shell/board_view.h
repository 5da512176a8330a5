// The board on the main window, painted from the game when the core says
// what changed and when the window asks: whole, where a pair came or went,
// or where the marks and the keyboard's ring changed. The display composes
// the pixels; the shell picks the area and tells the window what was drawn.
#pragma once

#include "core/board.h"
#include "display/painter.h"
#include "shell/shell.h"

// The game's marks and the keyboard's ring, as the window is to show them.
BoardMarks MarksToShow(Shell& shell);

// The main window's paint handler: the whole board, and the fireworks'
// sparks with it. A picture the state shows is loaded first, never while
// painting.
void PaintWindow(Shell& shell);
void ShowWholeBoard(Shell& shell);
void ShowChangedTiles(Shell& shell, TileIndex a, TileIndex b);
void ShowChangedMarks(Shell& shell);
// One fireworks frame: the sparks' old places black, a step, the sparks at
// their new places. The frame stays black, so a tick costs the same on any
// size of window.
void ShowFireworksFrame(Shell& shell, GameGenerator& rng);
