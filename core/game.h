// The state of the game in play. Only the flow (core/flow*.cpp) changes it;
// everyone else reads it and calls the flow's entry points.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>

#include "core/board.h"
#include "core/board_lines.h"
#include "core/board_moves.h"
#include "core/game_rules.h"
#include "core/generator.h"

class GameHost;

// What the main window is doing. Starting holds only until the first deal.
enum class GameState : uint16_t {
    Starting = 0,
    Playing = 4097,
    NoMoves = 4098,    // the dead end was announced; the board stays as it is
    Fireworks = 4099,  // a fair win: fireworks over a black board
    GameOver = 4100,   // the win message was shown; the end picture
    Hint = 4101,       // a hint on show pauses play
    Demo = 4102,
};

// Undo and shuffle act only on a game in play or at a dead end: not while a
// hint pauses play, after a win, during the demo or before the first deal.
constexpr bool TakesBoardCommands(GameState s) { return s == GameState::Playing || s == GameState::NoMoves; }

struct GameClock {
    int32_t hours = 0;
    int32_t minutes = 0;
    int32_t seconds = 0;
    friend bool operator==(const GameClock&, const GameClock&) = default;
};

// What a saved game keeps of a game; the flow takes one up with TakeUpGame.
struct GameRecord {
    uint16_t gameNumber = 0;
    uint32_t tilesLeft = 0;
    GameClock clock{};
    bool unfairGame = false;
    MoveHistory moveHistory{};
    Board board{};
};

struct Game {
    explicit Game(GameHost& host) : host(host) {}

    GameHost& host;
    GameRules rules;
    std::function<uint32_t()> now = [] { return uint32_t(std::time(nullptr)); };

    Board board;
    GameGenerator rng;
    uint16_t gameNumber = 0;
    GameState state = GameState::Starting;
    GameClock clock;
    bool unfairGame = false;

    uint32_t tilesLeft = 0;
    int32_t undoCount = 0;
    MoveHistory moveHistory{};
    TileIndex selectedTile;
    bool hasSelection = false;

    MatchLines matchLines{};
    bool pairsAvailable = false;
    int32_t hintIndex = 0;
    TMatchLine rightLine;
    bool rightLineShown = false;
    TMatchLine solverPair;  // marked on the window while solverPairShown
    bool solverPairShown = false;

    int demoPhase = 0;  // 0: the next tick chooses a pair, 1: it removes it
};
