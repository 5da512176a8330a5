// tanzuri-cli: deals, hints, demo games and shuffles without a window, as JSON.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/flow.h"
#include "tools/cli/decimal.h"
#include "tools/cli/import_reg_command.h"
#include "tools/cli/jpeg_command.h"
#include "tools/cli/json.h"
#include "tools/cli/layouts_command.h"
#include "tools/cli/pack_tileset_command.h"
#include "tools/cli/quiet_host.h"
#include "tools/cli/render_command.h"
#include "tools/cli/savegame_command.h"
#include "tools/cli/scores_command.h"
#include "tools/cli/solve_command.h"
#include "tools/cli/tileset_command.h"

namespace {

constexpr const char* USAGE =
    "usage: tanzuri-cli deal|hints|demo|shuffle N (game number 0..65535, 0 = random), "
    "render N --size WxH [options] -o OUT.png, tileset PATH, pack-tileset MANIFEST -o OUT.tzt, jpeg FILE, "
    "savegame FILE, scores, import-reg FILE.reg, solve N|--save FILE.tzs, classify FIRST LAST [--jobs J], or layouts";

constexpr const char* GAME_NUMBER_USAGE = " N (game number 0..65535, 0 = random)";

// What `tanzuri-cli COMMAND --help` prints.
std::optional<std::string> UsageOf(const std::string& command) {
    // The first four entries need a std::string on the left, because two C strings cannot be
    // joined with +.
    const std::map<std::string, std::string> usages = {
        {"deal", std::string("usage: tanzuri-cli deal") + GAME_NUMBER_USAGE},
        {"hints", std::string("usage: tanzuri-cli hints") + GAME_NUMBER_USAGE},
        {"demo", std::string("usage: tanzuri-cli demo") + GAME_NUMBER_USAGE},
        {"shuffle", std::string("usage: tanzuri-cli shuffle") + GAME_NUMBER_USAGE},
        {"jpeg", "usage: tanzuri-cli jpeg FILE"},
        {"render", RENDER_USAGE},
        {"tileset", TILESET_USAGE},
        {"pack-tileset", PACK_TILESET_USAGE},
        {"savegame", SAVEGAME_USAGE},
        {"scores", SCORES_USAGE},
        {"import-reg", IMPORT_REG_USAGE},
        {"solve", SOLVE_USAGE},
        {"classify", CLASSIFY_USAGE},
        {"layouts", LAYOUTS_USAGE},
    };
    const auto found = usages.find(command);
    if (found == usages.end()) return std::nullopt;
    return found->second;
}

// host is declared before game because members are built in that order and game is constructed
// from it; it is also destroyed after game.
struct Core {
    QuietHost host;
    Game game{host};
};

// Opens the JSON object and leaves it open: each caller appends its own fields and the closing
// brace. The number is read from the game and not from the argument, where 0 only asks for a
// random one.
std::string Header(const Game& g) { return "{\"game\":" + std::to_string(g.gameNumber()); }

std::string Deal(Core& s, uint16_t number) {
    Game& g = s.game;
    StartGame(g, number);
    return Header(g) + ",\"draws\":" + std::to_string(g.rng().draws) + ",\"tiles\":" + JsonTiles(g.board()) + "}";
}

// Uses the current hint index to look up the match line, so call it only while the game is in the
// Hint state, as the loop in Hints does.
std::string HintGroup(const Game& g) {
    const TMatchLine& line = g.matchLines()[g.hintIndex()];
    JsonArray tiles;
    for (int i = 0; i < line.count; ++i) tiles.add(JsonPosition(line.tiles[i]));
    return "{\"group\":" + std::to_string(g.hintIndex()) + ",\"tiles\":" + tiles.str() + "}";
}

// Presses the hint command until the cycle comes back to its first group.
std::string Hints(Core& s, uint16_t number) {
    Game& g = s.game;
    StartGame(g, number);
    JsonArray groups;
    NextHint(g);
    // With no group to show, the state is not Hint after the first press, the loop is skipped and
    // "groups" stays empty.
    const int32_t first = g.hintIndex();
    while (g.state() == GameState::Hint) {
        groups.add(HintGroup(g));
        // Two presses move on by one group: the first leaves the hint, the second shows the next.
        // If the cycle runs 0, 1, 2, the third round comes back to 0, equal to first, and the loop
        // ends with three groups.
        NextHint(g);  // back to play
        NextHint(g);
        if (g.hintIndex() == first) break;
    }
    return Header(g) + ",\"groups\":" + groups.str() + "}";
}

// Plays a whole demo game and records each pair. The game ends either with no tiles left, reported
// as "cleared", or with tiles that no longer allow a move, reported as "stuck".
std::string Demo(Core& s, uint16_t number) {
    Game& g = s.game;
    StartDemo(g, number);
    JsonArray pairs;
    while (!DemoIsOver(g)) {
        // The order matters: choosing fills the right line, its two tiles are then read for the
        // output, and only after that is the pair removed.
        const TileIndex drawn = ChooseDemoPair(g);
        const std::string pair =
            JsonArray().add(JsonPosition(g.rightLine().tiles[0])).add(JsonPosition(g.rightLine().tiles[1])).str();
        pairs.add("{\"drawn\":" + JsonPosition(drawn) + ",\"tiles\":" + pair + "}");
        RemoveDemoPair(g);
    }
    return Header(g) + ",\"pairs\":" + pairs.str() + ",\"tilesLeft\":" + std::to_string(g.tilesLeft()) +
           ",\"end\":" + (g.tilesLeft() == 0 ? "\"cleared\"" : "\"stuck\"") + "}";
}

// Shuffles once straight after the deal, so the tiles printed are those after the shuffle and the
// original deal is not shown.
std::string Shuffle(Core& s, uint16_t number) {
    Game& g = s.game;
    StartGame(g, number);
    ShuffleTiles(g);
    return Header(g) + ",\"tiles\":" + JsonTiles(g.board()) + "}";
}

// For wrong command lines only: main returns its 2 directly, which keeps them apart from the 1
// that stands for a failed run.
int Fail(const std::string& message) {
    std::fprintf(stderr, "tanzuri-cli: %s\n", message.c_str());
    return 2;
}

}  // namespace

// Tries the global options first, then a command's --help, then the commands that parse their own
// arguments, and last the four table commands, which share one signature and take exactly one game
// number.
int main(int argc, char** argv) {
    using Command = std::string (*)(Core&, uint16_t);
    const std::map<std::string, Command> commands = {
        {"deal", Deal}, {"hints", Hints}, {"demo", Demo}, {"shuffle", Shuffle}};

    if (argc < 2) return Fail(USAGE);
    // printf returns a negative number when it fails, so the comparison gives exit code 0 on
    // success and 1 on a failed write.
    if (argc == 2 && std::string(argv[1]) == "--help") return std::printf("%s\n", USAGE) < 0;
    if (argc == 2 && std::string(argv[1]) == "--version") return std::printf("tanzuri-cli %s\n", TANZURI_VERSION) < 0;
    // argc is at least 2 here, so argv + 2 is at most the end of the arguments and rest may be
    // empty.
    const std::vector<std::string> rest(argv + 2, argv + argc);
    // Asked for anywhere after a command, as the program answers it.
    if (const std::optional<std::string> usage = UsageOf(argv[1]);
        usage && std::find(rest.begin(), rest.end(), "--help") != rest.end())
        return std::printf("%s\n", usage->c_str()) < 0;
    if (std::string(argv[1]) == "render") return RunRenderCommand(rest);
    if (std::string(argv[1]) == "tileset") return RunTilesetCommand(rest);
    if (std::string(argv[1]) == "pack-tileset") return RunPackTilesetCommand(rest);
    if (std::string(argv[1]) == "savegame") return RunSavegameCommand(rest);
    if (std::string(argv[1]) == "scores") return RunScoresCommand(rest);
    if (std::string(argv[1]) == "import-reg") return RunImportRegCommand(rest);
    if (std::string(argv[1]) == "solve") return RunSolveCommand(rest);
    if (std::string(argv[1]) == "classify") return RunClassifyCommand(rest);
    if (std::string(argv[1]) == "layouts") return RunLayoutsCommand(rest);
    if (std::string(argv[1]) == "jpeg") {
        if (argc != 3) return Fail(std::string("jpeg takes one file; ") + USAGE);
        const JpegCommandResult result = JpegCommand(argv[2]);
        std::fputs(result.text.c_str(), result.ok ? stdout : stderr);
        // Only the success text gets a newline added; an error text goes to standard error as it
        // stands.
        if (result.ok) std::fputc('\n', stdout);
        return result.ok ? 0 : 1;
    }
    const auto command = commands.find(argv[1]);
    if (command == commands.end()) return Fail(std::string("unknown command '") + argv[1] + "'; " + USAGE);
    if (argc != 3) return Fail(std::string(argv[1]) + " takes one game number; " + USAGE);
    const std::optional<uint16_t> number = ParseGameNumber(argv[2]);
    if (!number) return Fail(std::string("bad game number '") + argv[2] + "' (0..65535)");

    // Built only once the command and number are known to be good, and used for a single command,
    // so no state carries over.
    Core core;
    std::printf("%s\n", command->second(core, *number).c_str());
    return 0;
}
