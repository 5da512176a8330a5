// The companion's outputs: the known figures of games 1, 2 and 65535, the
// golden outputs that keep them stable, and the error convention.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/flow.h"
#include "records/saved_game.h"
#include "tests/platform/registry/temp_folder.h"
#include "tests/tools/cli_run.h"
#include "tools/cli/quiet_host.h"

namespace {

// ctest runs test cases as parallel processes that share TempDir(): each keeps its own file.
CliRun Cli(const std::string& args) {
    // The calls within one process follow one another, and the shell's redirection empties the
    // file each time, so one name per process is enough.
    return RunCli(args, testing::TempDir() + "cli-stderr-" + std::to_string(getpid()) + ".txt");
}

// A golden file that cannot be opened gives an empty string, so it shows up as a difference in the
// comparison and not as an error of its own.
std::string Golden(const std::string& name) {
    std::ifstream in(std::string(GOLDEN_DIR) + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
}

}  // namespace

TEST(Cli, GoldenOutputsOfGameOne) {
    for (const char* command : {"deal", "hints", "demo", "shuffle"}) {
        const CliRun run = Cli(std::string(command) + " 1");
        EXPECT_EQ(run.status, 0) << command;
        EXPECT_EQ(run.out, Golden(std::string(command) + "-1.json")) << command;
        EXPECT_TRUE(run.err.empty()) << command;
    }
}

TEST(Cli, DealFiguresOfKnownGames) {
    const struct {
        const char* number;
        const char* draws;
        std::vector<std::string> tiles;
    } games[] = {
        {"1", "51408", {"[10,6,0,1]", "[14,2,1,1]", "[12,4,2,1]", "[12,2,1,1]", "[10,10,2,42]"}},
        {"2", "37446", {"[2,0,0,1]", "[8,0,0,1]", "[18,8,0,1]", "[16,10,2,1]", "[18,6,0,42]"}},
        {"65535", "39504", {"[8,12,1,1]", "[8,4,1,1]", "[6,12,0,1]", "[12,10,1,1]", "[12,0,0,42]"}},
    };
    for (const auto& game : games) {
        const CliRun run = Cli(std::string("deal ") + game.number);
        ASSERT_EQ(run.status, 0);
        // The search is held to position 0, so the output must begin with this text. The comma at
        // the end keeps 51408 from matching a longer number with the same first digits.
        EXPECT_EQ(run.out.rfind(std::string("{\"game\":") + game.number + ",\"draws\":" + game.draws + ",", 0), 0u);
        for (const std::string& tile : game.tiles) EXPECT_TRUE(Contains(run.out, tile)) << game.number << tile;
    }
}

TEST(Cli, HintOrderAndDemoOfGameOne) {
    const CliRun hints = Cli("hints 1");
    EXPECT_TRUE(Contains(hints.out,
                         "{\"group\":5,\"tiles\":[[4,10,0],[6,12,0]]},{\"group\":13,\"tiles\":"
                         "[[0,7,0],[8,10,1]]},{\"group\":16,\"tiles\":[[2,14,0],[6,2,0],[8,8,1],[8,12,1]]},"
                         "{\"group\":21,"));
    std::string order;
    // The searched text is 8 characters long, so the number begins 8 past the match and runs to
    // the next comma. For group 13 the comma lies 10 past the match, and 10 - 8 leaves two digits.
    for (size_t at = 0; (at = hints.out.find("\"group\":", at)) != std::string::npos; at += 8)
        order += hints.out.substr(at + 8, hints.out.find(',', at) - at - 8) + " ";
    EXPECT_EQ(order, "5 13 16 21 24 26 35 ");

    const CliRun demo = Cli("demo 1");
    EXPECT_TRUE(Contains(demo.out,
                         "\"pairs\":[{\"drawn\":[2,0,0],\"tiles\":[[2,0,0],[8,4,1]]},"
                         "{\"drawn\":[16,10,2],\"tiles\":[[16,10,2],[18,6,1]]},"
                         "{\"drawn\":[14,10,2],\"tiles\":[[10,4,2],[14,10,2]]},"));
    EXPECT_TRUE(Contains(demo.out, "],\"tilesLeft\":74,\"end\":\"stuck\"}\n"));
    size_t pairs = 0;
    // Stepping one character past each match lets the search move on; without it the same match
    // would be found for ever.
    for (size_t at = 0; (at = demo.out.find("\"drawn\"", at)) != std::string::npos; ++at) ++pairs;
    // 35 pairs are 70 tiles, and 144 - 70 gives the 74 left that the end of the output reports.
    EXPECT_EQ(pairs, 35u);
}

TEST(Cli, RandomGameNamesItsNumber) {
    const CliRun run = Cli("deal 0");
    ASSERT_EQ(run.status, 0);
    const size_t comma = run.out.find(',');
    // The output begins with 8 characters before the number, so the digits run from there to the
    // first comma.
    const int number = std::stoi(run.out.substr(8, comma - 8));
    EXPECT_GE(number, 0);
    EXPECT_LE(number, 32767);
    EXPECT_EQ(Cli("deal " + std::to_string(number)).out.substr(comma), run.out.substr(comma));
}

TEST(Cli, BadArgumentsGiveOneLineAndExitTwo) {
    // Covers no command, a missing number, one past 65535, a negative one, digits with letters
    // after them, an argument too many and an unknown command.
    for (const char* args : {"", "deal", "deal 65536", "deal -1", "deal 12x", "deal 1 2", "fly 1", "hints abc",
                             "savegame", "savegame a.tzs b.tzs"}) {
        const CliRun run = Cli(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_TRUE(run.out.empty()) << args;
        // Counting line ends checks that the message is one finished line; the empty standard
        // output means that a reader of the results gets nothing to parse.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << args;
    }
}

TEST(Cli, EveryCommandAnswersHelpWithItsUsage) {
    for (const std::string command : {"deal", "hints", "demo", "shuffle", "render", "tileset", "pack-tileset", "jpeg",
                                      "savegame", "scores", "import-reg", "solve", "classify", "layouts"}) {
        // After the command, wherever it comes, and whatever else is given.
        for (const std::string& args : {command + " --help", command + " 1 --help", command + " --help x.tzs"}) {
            const CliRun run = Cli(args);
            EXPECT_EQ(run.status, 0) << args;
            const std::string usage = "usage: tanzuri-cli " + command;
            // After the command's name there must be a space with its arguments or the end of the
            // line, so a longer name that begins the same way does not pass.
            EXPECT_TRUE(run.out.starts_with(usage + " ") || run.out == usage + "\n") << args << ": " << run.out;
            EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << args;
            EXPECT_TRUE(run.err.empty()) << args << ": " << run.err;
        }
    }
    // A command's usage error names the same usage.
    for (const std::string command : {"render", "tileset", "pack-tileset", "savegame", "import-reg", "solve"}) {
        const std::string usage = Cli(command + " --help").out;
        // The line end is cut off, because in the error message other text may follow the usage on
        // the same line.
        EXPECT_TRUE(Contains(Cli(command).err, usage.substr(0, usage.size() - 1))) << command;
    }
}

TEST(Cli, RenderReplacesThePictureWholeOrWritesNothing) {
    const TempFolder folder;
    // Opens the folder afresh on each call, since a directory iterator can be walked just once.
    // The count includes any temporary file the command left.
    const auto entries = [&folder] {
        const std::filesystem::directory_iterator all(folder.path());
        return std::distance(begin(all), end(all));
    };
    const std::string png = (folder.path() / "board.png").string();
    WriteWholeFile(png, "an older picture");
    const CliRun drawn = Cli("render 1 --size 80x50 -o '" + png + "'");
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    // The eight bytes that open every PNG file, so the older text is gone from the start of the
    // file.
    EXPECT_EQ(ReadWholeFile(png).substr(0, 8), "\x89PNG\r\n\x1A\n");
    EXPECT_EQ(entries(), 1) << "a temporary file was left behind";

    // Into a missing folder, and over a folder.
    for (const std::string& out : {(folder.path() / "missing" / "board.png").string(), folder.path().string()}) {
        const CliRun refused = Cli("render 1 --size 80x50 -o '" + out + "'");
        // A failed write gives 1, while wrong arguments give 2, so a script can tell the two
        // apart.
        EXPECT_EQ(refused.status, 1) << out;
        EXPECT_TRUE(refused.out.empty()) << out;
        EXPECT_TRUE(Contains(refused.err, "cannot write '" + out + "'")) << refused.err;
    }
    // Still the one picture: the refused writes left no temporary file and did not create the
    // missing folder.
    EXPECT_EQ(entries(), 1);
}

TEST(Cli, SavegameShowsTheFileAsTheGameWouldLoadIt) {
    QuietHost host;
    Game game{host};
    StartGame(game, 1);
    // 3723 ticks are 3600 + 2 * 60 + 3 seconds, which the output must split into [1,2,3].
    for (int second = 0; second < 3723; ++second) ClockTick(game);  // 1:02:03
    MarkGameUnfair(game);
    const std::string file = testing::TempDir() + "cli-game-1-" + std::to_string(getpid()) + ".tzs";
    const SavedGameImage image = EncodeSavedGame(game);
    const char* bytes = reinterpret_cast<const char*>(image.data());
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before the command reads it.
    std::ofstream(file, std::ios::binary).write(bytes, std::streamsize(image.size()));

    const CliRun run = Cli("savegame " + file);
    EXPECT_EQ(run.status, 0);
    // The same tiles as the deal shows.
    const std::string deal = Golden("deal-1.json");
    // The head is written out here and the tiles are taken from the golden deal of the same game,
    // so both commands must print them alike.
    EXPECT_EQ(run.out,
              "{\"game\":1,\"tilesLeft\":144,\"clock\":[1,2,3],\"unfair\":1," + deal.substr(deal.find("\"tiles\"")));
    EXPECT_TRUE(run.err.empty());

    // Cut short, so the game would refuse it; then no file at all.
    std::ofstream(file, std::ios::binary).write(bytes, 100);
    const std::pair<std::string, std::string> refusals[] = {
        {file, "{\"ok\":false,\"error\":\"not 11926 bytes long\"}\n"},
        {testing::TempDir() + "no-such-game.tzs", "{\"ok\":false,\"error\":\"cannot be opened\"}\n"},
    };
    for (const auto& [path, out] : refusals) {
        const CliRun refused = Cli("savegame " + path);
        // A refused file is an answer and not a wrong call: the reason goes to standard output as
        // JSON, with status 1 instead of 2.
        EXPECT_EQ(refused.status, 1) << path;
        EXPECT_EQ(refused.out, out) << path;
    }
}
