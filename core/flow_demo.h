// The demo: a random deal played by the program, one pair every two ticks.
#pragma once

#include <cstdint>

#include "core/board.h"
#include "core/game.h"

void ToggleDemo(Game& g);
void DemoStep(Game& g);

// The pieces of a demo, for tools that replay it on a chosen deal.
void StartDemo(Game& g, uint16_t number);
bool DemoIsOver(const Game& g);
TileIndex ChooseDemoPair(Game& g);  // returns the drawn position
void RemoveDemoPair(Game& g);
