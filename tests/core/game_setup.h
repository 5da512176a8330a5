// Positions no play reaches, set by hand for the tests that need them: the
// one place outside the flow that writes a game's fields.
#pragma once

#include "core/board_lines.h"
#include "core/flow_access.h"

inline void SetGameState(Game& game, GameState state) { FlowAccess::Fields(game).state = state; }

// As before the first deal: an empty board and no pair.
inline void ReturnToStart(Game& game) {
    GameFields& fields = FlowAccess::Fields(game);
    ClearBoard(fields.board);
    fields.tilesLeft = 0;
    fields.pairsAvailable = BuildMatchLines(fields.board, fields.matchLines);
    fields.hintIndex = 0;
    fields.state = GameState::Starting;
}
