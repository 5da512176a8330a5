// Feeds arbitrary bytes to the saved-game reader. A file it accepts must be
// a game that can be played on: undo goes back to a full deal without ever
// covering a tile, a shuffle ends, and the game saves back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/pairs.h"
#include "core/rules.h"
#include "records/saved_game.h"
#include "tools/cli/quiet_host.h"

namespace {

uint32_t CountTiles(const Board& board) {
    uint32_t tiles = 0;
    for (int32_t cell : board.cells) tiles += cell != CELL_EMPTY;
    return tiles;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const SavedGameReading reading = DecodeSavedGame(std::span<const uint8_t>(data, size));
    if (!reading.game) return 0;
    QuietHost host;
    Settings settings;
    Game game(host, settings);
    ApplySavedGame(*reading.game, game);
    game.state = GS_PLAYING;
    const SavedGameImage image = EncodeSavedGame(game);
    const SavedGameReading again = DecodeSavedGame(image);
    if (!again.game || EncodeSavedGame(game) != image) std::abort();

    Game shuffled(host, settings);
    ApplySavedGame(*reading.game, shuffled);
    shuffled.state = GS_PLAYING;
    if (shuffled.tilesLeft > 0) ShuffleTiles(shuffled);
    if (CountTiles(shuffled.board) != shuffled.tilesLeft) std::abort();

    UpdatePairsAvailable(game);
    while (game.tilesLeft < FULL_BOARD_TILES) {
        const uint32_t before = game.tilesLeft;
        UndoMove(game);
        if (game.tilesLeft != before + 2 || CountTiles(game.board) != game.tilesLeft) std::abort();
    }
    return 0;
}
