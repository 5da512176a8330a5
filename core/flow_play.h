// The player's hand on the board: the left button selects and removes pairs,
// the right button shows a tile's partners, and undo, redo, hint and shuffle.
#pragma once

#include "core/game.h"

// The left button, or the keyboard's press, on the tile the window found
// there (NO_TILE for none). Outside play it only ends the fireworks.
void OnBoardLeftClick(Game& g, TileIndex tile);
// The selected tile is let go, as a second click on it lets it go.
void DropSelection(Game& g);
// The right button went down on the tile (NO_TILE for none).
void OnBoardRightDown(Game& g, TileIndex tile);
void OnBoardRightUp(Game& g);

void UndoMove(Game& g);
// Takes back up to `count` moves as one step: one sound, one redraw.
void UndoMoves(Game& g, uint32_t count);
// Takes the last undone move again, as the player took it; nothing once a
// new move, a shuffle, a load or a new game came after the undo.
void RedoMove(Game& g);
void NextHint(Game& g);
void ShuffleTiles(Game& g);
