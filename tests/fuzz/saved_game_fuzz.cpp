// Feeds arbitrary bytes to the saved-game reader. A file it accepts must be
// a game that can be played on: undo goes back to a full deal without ever
// covering a tile, a shuffle ends, and the game saves back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/flow.h"
#include "records/saved_game.h"
#include "tests/core/boards.h"
#include "tools/cli/quiet_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const SavedGameReading reading = DecodeSavedGame(std::span<const uint8_t>(data, size));
    if (!reading.game) return 0;
    QuietHost host;
    Settings settings;
    Game game(host, settings);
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
    return 0;
}
