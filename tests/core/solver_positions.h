// Positions for the solver's tests: a deal played on by the demo's draw of
// pairs, and the replay of a solution with the game's own rules.
#pragma once

#include <string>
#include <vector>

#include "core/board_lines.h"
#include "core/board_moves.h"
#include "core/board_rules.h"
#include "core/solver.h"
#include "tests/core/boards.h"

// The deal after the demo's pairs, until `tilesLeft` remain or no pair is free.
inline Board PlayedDown(uint16_t number, uint32_t tilesLeft) {
    Board board = Dealt(number);
    GameGenerator gen;
    GameSrand(gen, number * 7u + 1u);
    MatchLines lines;
    while (CountTiles(board) > tilesLeft && BuildMatchLines(board, lines)) {
        TMatchLine pair;
        DrawDemoPair(board, gen, pair);
        RemovePair(board, pair.tiles[0], pair.tiles[1]);
    }
    return board;
}

// Empty when the pairs clear the board under the game's rules; else what broke.
inline std::string ReplayFault(Board board, const std::vector<SolverPair>& pairs) {
    for (size_t i = 0; i < pairs.size(); ++i) {
        const auto [a, b] = pairs[i];
        const std::string step = "step " + std::to_string(i) + ": ";
        if (!InsideGrid(a) || !InsideGrid(b) || a == b) return step + "not two cells";
        if (board[a] == CELL_EMPTY || board[b] == CELL_EMPTY) return step + "an empty cell";
        if (!IsTileFree(board, a) || !IsTileFree(board, b)) return step + "a tile that is not free";
        if (!TilesMatch(board[a], board[b])) return step + "tiles that do not match";
        RemovePair(board, a, b);
    }
    return CountTiles(board) == 0 ? "" : std::to_string(CountTiles(board)) + " tiles left";
}
