// The flow's way in to a game's fields. Only the flow's own files
// (core/flow_*.cpp) include this header: everyone else reads a Game through
// its accessors and changes it through the flow's entry points.
#pragma once

#include "core/game.h"

struct FlowAccess {
    static GameFields& Fields(Game& game) { return game.fields_; }
    static const GameFields& Fields(const Game& game) { return game.fields_; }
};
