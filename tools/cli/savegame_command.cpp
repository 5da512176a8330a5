/*
 * Reads one file, decodes it with DecodeSavedGame and prints the resulting game as a single JSON
 * line. A file that cannot be read or decoded gives a JSON refusal on standard output instead.
 */
#include "tools/cli/savegame_command.h"

#include <cstdio>

#include "platform/files/whole_file.h"
#include "records/saved_game.h"
#include "tools/cli/json.h"

namespace {

int Refuse(const std::string& error) {
    std::printf("{\"ok\":false,\"error\":%s}\n", JsonString(error).c_str());
    return 1;
}

}  // namespace

int RunSavegameCommand(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "tanzuri-cli: %s\n", SAVEGAME_USAGE);
        return 2;
    }
    // One byte more than a saved game, so that a longer file is refused as the game refuses it.
    const auto bytes = ReadFileHead(args[0], SAVED_GAME_BYTES + 1);
    // No bytes means that reading failed; a file of the wrong length still gets as far as the
    // decoder, whose own error text is printed.
    if (!bytes) return Refuse("cannot be opened");
    const SavedGameReading reading = DecodeSavedGame(*bytes);
    if (!reading.game) return Refuse(reading.error);
    const SavedGame& saved = *reading.game;
    const GameClock& c = saved.clock;
    std::printf("{\"game\":%d,\"tilesLeft\":%u,\"clock\":[%d,%d,%d],\"unfair\":%d,\"tiles\":%s}\n",
                int(saved.gameNumber), unsigned(saved.tilesLeft), int(c.hours), int(c.minutes), int(c.seconds),
                saved.unfairGame ? 1 : 0, JsonTiles(saved.board).c_str());
    return 0;
}
