// The companion's solve and classify: the JSON lines, the clearing replayed
// on the deal, the saved game's position, and bad arguments.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "core/board_moves.h"
#include "core/board_rules.h"
#include "core/deal.h"
#include "core/flow.h"
#include "records/saved_game.h"
#include "tests/tools/cli_run.h"
#include "tools/cli/quiet_host.h"

namespace {

// The process id in the name keeps test processes that run side by side from sharing one stderr
// file.
CliRun Cli(const std::string& args) {
    return RunCli(args, testing::TempDir() + "solver-cli-stderr-" + std::to_string(getpid()) + ".txt");
}

std::vector<int> Numbers(const std::string& text) {
    std::vector<int> out;
    const std::regex number("-?[0-9]+");
    for (std::sregex_iterator i(text.begin(), text.end(), number), end; i != end; ++i)
        out.push_back(std::stoi(i->str()));
    return out;
}

// The pairs of a solve line, replayed on the board with the game's rules.
bool ClearsBoard(Board board, const std::string& line) {
    // Cutting from the pairs key to the nodes key keeps the game number and node count out of the
    // list. A line without pairs makes substr throw.
    const size_t open = line.find("\"pairs\":");
    const size_t close = line.find(",\"nodes\"");
    const std::vector<int> n = Numbers(line.substr(open, close - open));
    // Six numbers make a pair, three for each tile. An empty list passes here and then succeeds
    // only on an empty board.
    if (n.size() % 6 != 0) return false;
    for (size_t i = 0; i < n.size(); i += 6) {
        const TileIndex a{n[i], n[i + 1], n[i + 2]};
        const TileIndex b{n[i + 3], n[i + 4], n[i + 5]};
        // The grid test comes first because the later tests index the board with these numbers. A
        // tile paired with itself would match, hence a == b.
        if (!InsideGrid(a) || !InsideGrid(b) || a == b || !IsTileFree(board, a) || !IsTileFree(board, b) ||
            !TilesMatch(board[a], board[b]))
            return false;
        // Each removal changes which tiles are free, so the pairs must be replayed in the order
        // printed. The board is a copy, and the caller's stays whole.
        RemovePair(board, a, b);
    }
    return std::all_of(board.cells.begin(), board.cells.end(), [](int32_t c) { return c == CELL_EMPTY; });
}

Board Dealt(uint16_t number) {
    Board board;
    GameGenerator gen;
    DealBoard(board, gen, number, 0);
    return board;
}

}  // namespace

TEST(SolverCli, SolveGivesTheVerdictAndAClearingOfTheDeal) {
    const CliRun won = Cli("solve 4");
    ASSERT_EQ(won.status, 0);
    // regex_match must cover the whole output, so a second line or a missing newline fails.
    EXPECT_TRUE(std::regex_match(
        won.out, std::regex(R"([{]"game":4,"verdict":"winnable","pairs":\[.*\],"nodes":[1-9][0-9]*[}]\n)")))
        << won.out;
    EXPECT_TRUE(ClearsBoard(Dealt(4), won.out));
    EXPECT_TRUE(won.err.empty());

    const CliRun lost = Cli("solve 166");
    ASSERT_EQ(lost.status, 0);
    // An unwinnable deal is still an answer: the status is 0 and the pair list is empty.
    EXPECT_TRUE(std::regex_match(
        lost.out, std::regex(R"([{]"game":166,"verdict":"unwinnable","pairs":\[\],"nodes":[0-9]+[}]\n)")))
        << lost.out;

    // With a limit of 3 nodes the search ends undecided, and the count may not pass the limit.
    const CliRun cut = Cli("solve 10 --nodes 3");
    EXPECT_TRUE(
        std::regex_match(cut.out, std::regex(R"([{]"game":10,"verdict":"unknown","pairs":\[\],"nodes":[0-3][}]\n)")))
        << cut.out;
}

TEST(SolverCli, SolveSaveWorksFromTheSavedPosition) {
    const CliRun full = Cli("solve 4");
    // Takes the first pair of the clearing, as a player would.
    const std::vector<int> n = Numbers(full.out.substr(full.out.find("\"pairs\":")));
    // This list runs to the end of the output and so takes in the node count too; only the first
    // six numbers are used.
    ASSERT_GE(n.size(), 6u);
    const TileIndex a{n[0], n[1], n[2]};
    const TileIndex b{n[3], n[4], n[5]};
    GameRecord record;
    record.gameNumber = 4;
    record.board = Dealt(4);
    // The first pair leaves 142 tiles, which is 71 pairs, the same number as the history slot
    // filled below.
    record.tilesLeft = 142;
    // RemovePair changes the board and returns the history entry, so the deal must already be in
    // the record.
    record.moveHistory[71] = RemovePair(record.board, a, b);
    QuietHost host;
    Game game{host};
    TakeUpGame(game, record);
    const std::string file = testing::TempDir() + "solver-cli-" + std::to_string(getpid()) + ".tzs";
    const SavedGameImage image = EncodeSavedGame(game);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the program opens it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));

    const CliRun run = Cli("solve --save " + file);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("{\"game\":4,\"verdict\":\"winnable\",", 0), 0u) << run.out;
    // The replay starts from the position with the first pair gone, not from the fresh deal.
    EXPECT_TRUE(ClearsBoard(record.board, run.out));

    // A file that cannot be opened gives status 1 and a JSON error on standard output, unlike bad
    // arguments, which give 2 and print nothing there.
    const CliRun refused = Cli("solve --save " + testing::TempDir() + "no-such-game.tzs");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "{\"ok\":false,\"error\":\"cannot be opened\"}\n");
}

TEST(SolverCli, ClassifyListsGamesInOrderWithTotals) {
    const CliRun run = Cli("classify 166 177 --jobs 3 --nodes 100000");
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(run.err.empty());  // no progress when standard error is not a terminal
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = run.out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(run.out.substr(at, end - at));
    // Both ends of the range count: 166 to 177 is 12 games, and the totals make the thirteenth
    // line.
    ASSERT_EQ(lines.size(), 13u);
    const std::string verdicts = "(winnable|unwinnable|unknown)";
    // The verdict list brings its own parentheses, so group 1 is the game, 2 the verdict and 3 the
    // nodes.
    const std::regex GAME_LINE("[{]\"game\":([0-9]+),\"verdict\":\"" + verdicts + "\",\"nodes\":([0-9]+)[}]");
    int counts[3] = {};
    for (int i = 0; i < 12; ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[size_t(i)], m, GAME_LINE)) << lines[size_t(i)];
        EXPECT_EQ(std::stoi(m[1]), 166 + i);
        ++counts[m[2] == "winnable" ? 0 : m[2] == "unwinnable" ? 1 : 2];
        // One job or three, the same search.
        const CliRun alone = Cli("solve " + std::to_string(166 + i) + " --nodes 100000");
        EXPECT_NE(alone.out.find("\"verdict\":\"" + m[2].str() + "\""), std::string::npos) << 166 + i;
        // The closing brace makes the count exact; without it 12 would also be found in 123.
        EXPECT_NE(alone.out.find("\"nodes\":" + m[3].str() + "}"), std::string::npos) << 166 + i;
    }
    EXPECT_GE(counts[1], 1);  // 166
    // The totals must equal the counts tallied from the lines above; only the seconds are free to
    // vary.
    EXPECT_TRUE(std::regex_match(
        lines[12], std::regex("\\{\"games\":12,\"winnable\":" + std::to_string(counts[0]) +
                              ",\"unwinnable\":" + std::to_string(counts[1]) +
                              ",\"unknown\":" + std::to_string(counts[2]) + ",\"seconds\":[0-9]+\\.[0-9]{2}[}]")))
        << lines[12];
}

TEST(SolverCli, BadArgumentsGiveOneLineAndExitTwo) {
    // 65536 is one more than the 16-bit number Dealt takes can hold; 5 1 is a range that runs
    // backwards.
    for (const char* args :
         {"solve", "solve x", "solve 1 2", "solve 65536", "solve --save", "solve 1 --nodes 0", "solve 1 --nodes",
          "classify", "classify 1", "classify 0 5", "classify 5 1", "classify 1 70000", "classify 1 5 --jobs 0",
          "classify 1 5 --jobs", "classify 1 5 --jobs x", "classify 1 5 --jobs 2 --jobs 3", "classify 1 5 6"}) {
        const CliRun run = Cli(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_TRUE(run.out.empty()) << args;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << args;
    }
}
