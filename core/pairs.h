// The free tiles sorted into match lines, the hint cycle, the right-button
// display and the shuffle.
#pragma once

#include <cstdint>

#include "core/board.h"
#include "core/game.h"

void BuildMatchLines(Game& g);
bool UpdatePairsAvailable(Game& g);
void CollectMatchingFree(const Board& board, TMatchLine& line, int32_t kind);

void NextHint(Game& g);
void OnBoardRightDown(Game& g, int px, int py);
void OnBoardRightUp(Game& g);
void ShuffleTiles(Game& g);
