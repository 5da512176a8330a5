// Positions for the solver's tests: small ones laid by hand, a deal played on
// by the demo's draw of pairs, and the replay of a solution with the game's
// own rules.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "core/board_lines.h"
#include "core/board_moves.h"
#include "core/board_rules.h"
#include "core/solver/solver.h"
#include "tests/core/boards.h"

struct Laid {
    TileIndex at;
    int32_t kind;
};

inline Board Lay(std::initializer_list<Laid> tiles) {
    Board board;
    for (const Laid& t : tiles) board[t.at] = t.kind;
    return board;
}

struct HandCase {
    const char* name;
    Board board;
    Verdict verdict;
};

inline std::vector<HandCase> HandCases() {
    return {
        {"empty board", Board{}, Verdict::winnable},
        {"two apart", Lay({{{2, 0, 0}, 5}, {{20, 8, 0}, 5}}), Verdict::winnable},
        {"pair stacked on its partner", Lay({{{10, 6, 0}, 5}, {{10, 6, 1}, 5}}), Verdict::unwinnable},
        {"partner two layers down", Lay({{{10, 6, 0}, 5}, {{10, 6, 1}, 7}, {{11, 7, 2}, 5}, {{2, 0, 0}, 7}}),
         Verdict::unwinnable},
        {"row A B A B", Lay({{{2, 0, 0}, 1}, {{4, 0, 0}, 2}, {{6, 0, 0}, 1}, {{8, 0, 0}, 2}}), Verdict::unwinnable},
        {"row A B B A", Lay({{{2, 0, 0}, 1}, {{4, 0, 0}, 2}, {{6, 0, 0}, 2}, {{8, 0, 0}, 1}}), Verdict::winnable},
        {"row A A B B: only its ends are free", Lay({{{2, 0, 0}, 1}, {{4, 0, 0}, 1}, {{6, 0, 0}, 2}, {{8, 0, 0}, 2}}),
         Verdict::unwinnable},
        {"crossed stacks", Lay({{{2, 0, 0}, 1}, {{2, 0, 1}, 2}, {{20, 8, 0}, 2}, {{20, 8, 1}, 1}}),
         Verdict::unwinnable},
        {"two flowers", Lay({{{2, 0, 0}, 35}, {{20, 8, 0}, 38}}), Verdict::winnable},
        {"two seasons", Lay({{{2, 0, 0}, 39}, {{20, 8, 0}, 42}}), Verdict::winnable},
        {"a flower and a season", Lay({{{2, 0, 0}, 35}, {{20, 8, 0}, 39}}), Verdict::unwinnable},
        {"odd group", Lay({{{2, 0, 0}, 3}, {{20, 8, 0}, 3}, {{10, 4, 0}, 3}}), Verdict::unwinnable},
        // Four of a kind where the top one must pair with the free one beside
        // the stack, not with its neighbour on the other side.
        {"choice of partner",
         Lay({{{10, 6, 0}, 4}, {{10, 6, 1}, 9}, {{4, 0, 0}, 4}, {{6, 0, 0}, 9}, {{8, 0, 0}, 4}, {{10, 0, 0}, 4}}),
         Verdict::winnable},
        // A row whose middle waits for a pair whose end waits for the middle.
        {"row waits on itself",
         Lay({{{2, 0, 0}, 1}, {{4, 0, 0}, 2}, {{6, 0, 0}, 1}, {{8, 0, 0}, 3}, {{8, 0, 1}, 2}, {{20, 8, 0}, 3}}),
         Verdict::unwinnable},
    };
}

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

// The game's shuffle of what is left, drawn from `seed`.
inline Board Shuffled(Board board, uint32_t seed) {
    GameGenerator gen;
    GameSrand(gen, seed);
    ShuffleBoard(board, gen, CountTiles(board));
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
