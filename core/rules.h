// When a tile is free, which kinds match, selecting and removing pairs with
// the left button, and undo back to the deal.
#pragma once

#include <cstdint>

#include "core/board.h"
#include "core/game.h"

bool IsTileFree(const Board& board, TileIndex tile);
bool TilesMatch(int32_t kindA, int32_t kindB);

void OnBoardLeftClick(Game& g, int px, int py);
void RecordMove(Game& g, TileIndex first, int32_t firstKind, TileIndex second, int32_t secondKind);
void UndoMove(Game& g);

void ClearSelection(Game& g);

// A full redraw wipes every mark from the window: the right-button marks are
// then gone, and the selection is marked again, or dropped when the tile is no
// longer free (an undo may have covered or boxed it in).
void RedrawBoard(Game& g);
