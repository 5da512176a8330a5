// Feeds arbitrary bytes to the saved-game reader. A file it accepts must be
// a game that can be played on: undo goes back to a full deal without ever
// covering a tile, a shuffle ends, and the game saves back to the same bytes.
// Then it is played back the player's way, as the load command takes it up:
// undo to the deal through the command, a shuffle and a save, which must
// load again as the same position.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/flow.h"
#include "records/saved_game.h"
#include "tests/core/boards.h"
#include "tools/cli/quiet_host.h"

namespace {

void CheckReloads(const Game& game) {
    const SavedGameReading again = DecodeSavedGame(EncodeSavedGame(game));
    if (!again.game || again.game->tilesLeft != game.tilesLeft() || again.game->board.cells != game.board().cells ||
        again.game->gameNumber != game.gameNumber())
        std::abort();
}

// The flow refuses undo on a cleared board; elsewhere each one puts a pair back.
void PlayBack(Game& game) {
    for (int step = 0; step < 72 && game.tilesLeft() < FULL_BOARD_TILES; ++step) {
        const uint32_t before = game.tilesLeft();
        OnGameCommand(game, CMD_UNDO);
        if (game.tilesLeft() == before) break;
        if (game.tilesLeft() != before + 2 || CountTiles(game.board()) != game.tilesLeft()) std::abort();
    }
    OnGameCommand(game, CMD_SHUFFLE);
    if (CountTiles(game.board()) != game.tilesLeft()) std::abort();
    CheckReloads(game);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const SavedGameReading reading = DecodeSavedGame(std::span<const uint8_t>(data, size));
    if (!reading.game) return 0;
    QuietHost host;
    Game game(host);
    TakeUpGame(game, *reading.game);
    const SavedGameImage image = EncodeSavedGame(game);
    const SavedGameReading again = DecodeSavedGame(image);
    if (!again.game || EncodeSavedGame(game) != image) std::abort();

    SavedGame shuffled = *reading.game;
    GameGenerator gen;
    ShuffleBoard(shuffled.board, gen, shuffled.tilesLeft);
    if (CountTiles(shuffled.board) != shuffled.tilesLeft) std::abort();

    // Undo as the flow does it, also from a cleared board, where the flow allows none.
    SavedGame undone = *reading.game;
    while (undone.tilesLeft < FULL_BOARD_TILES) {
        if (!UndoPair(undone.board, undone.moveHistory[undone.tilesLeft / 2])) std::abort();
        undone.tilesLeft += 2;
        if (CountTiles(undone.board) != undone.tilesLeft) std::abort();
    }

    PlayBack(game);
    return 0;
}
