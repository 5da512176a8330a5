// The player's hand on the board: the left button selects and removes pairs,
// the right button shows a tile's partners, and undo, hint and shuffle.
#pragma once

#include "core/game.h"

void OnBoardLeftClick(Game& g, int px, int py);
// The left button on a tile already found, as the keyboard presses it.
void OnBoardTileClick(Game& g, TileIndex tile);
// The selected tile is let go, as a second click on it lets it go.
void DropSelection(Game& g);
void OnBoardRightDown(Game& g, int px, int py);
void OnBoardRightUp(Game& g);

void UndoMove(Game& g);
// Takes back up to `count` moves as one step: one sound, one redraw.
void UndoMoves(Game& g, uint32_t count);
void NextHint(Game& g);
void ShuffleTiles(Game& g);
