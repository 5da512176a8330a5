// The state of the game in play. Only the flow (core/flow_*.cpp) changes it;
// everyone else reads it and calls the flow's entry points.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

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
// A pause hides a game the player could go on with; the same states.
constexpr bool CanPause(GameState s) { return TakesBoardCommands(s); }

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

// The fields of a game, which only the flow writes (core/flow_access.h).
struct GameFields {
    explicit GameFields(GameHost& host) : host(host) {}

    GameHost& host;
    GameRules rules;
    std::function<uint32_t()> now = RandomDealSeed;  // seeds a random deal; new at every call

    Board board;
    GameGenerator rng;
    uint16_t gameNumber = 0;
    GameState state = GameState::Starting;
    GameClock clock;
    bool unfairGame = false;
    bool takenUpCleared = false;  // a board taken up with no tiles: its win was not played here

    uint32_t tilesLeft = 0;
    int32_t undoCount = 0;
    MoveHistory moveHistory{};
    uint32_t redoCount = 0;  // undone moves still in the history above tilesLeft
    bool paused = false;     // the clock stands and the board is hidden
    TileIndex selectedTile;
    bool hasSelection = false;

    MatchLines matchLines{};
    bool pairsAvailable = false;
    int32_t hintIndex = 0;
    TMatchLine rightLine;
    bool rightLineShown = false;
    TMatchLine solverPair;  // on show while solverPairShown
    bool solverPairShown = false;
    uint64_t solverJob = 0;        // the question the solver thinks about; 0: none
    uint64_t solverJobsAsked = 0;  // numbers each question, so a late answer is known

    bool demoPairChosen = false;  // the next tick removes the pair the last one chose
};

// The game in play, read by everyone and changed by the flow's entry points.
class Game {
public:
    explicit Game(GameHost& host) : fields_(host) {}
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Where the seeds of random deals come from; tests fix them.
    void SetTimeSource(std::function<uint32_t()> now) { fields_.now = std::move(now); }

    const GameRules& rules() const { return fields_.rules; }
    const Board& board() const { return fields_.board; }
    const GameGenerator& rng() const { return fields_.rng; }
    uint16_t gameNumber() const { return fields_.gameNumber; }
    GameState state() const { return fields_.state; }
    const GameClock& clock() const { return fields_.clock; }
    bool unfairGame() const { return fields_.unfairGame; }
    uint32_t tilesLeft() const { return fields_.tilesLeft; }
    int32_t undoCount() const { return fields_.undoCount; }
    const MoveHistory& moveHistory() const { return fields_.moveHistory; }
    uint32_t redoCount() const { return fields_.redoCount; }
    bool paused() const { return fields_.paused; }
    TileIndex selectedTile() const { return fields_.selectedTile; }
    bool hasSelection() const { return fields_.hasSelection; }
    const MatchLines& matchLines() const { return fields_.matchLines; }
    bool pairsAvailable() const { return fields_.pairsAvailable; }
    int32_t hintIndex() const { return fields_.hintIndex; }
    const TMatchLine& rightLine() const { return fields_.rightLine; }
    bool rightLineShown() const { return fields_.rightLineShown; }
    const TMatchLine& solverPair() const { return fields_.solverPair; }
    bool solverPairShown() const { return fields_.solverPairShown; }
    bool solverThinking() const { return fields_.solverJob != 0; }
    bool demoPairChosen() const { return fields_.demoPairChosen; }

private:
    friend struct FlowAccess;
    GameFields fields_;
};
