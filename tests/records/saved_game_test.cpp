// The saved-game file: its byte layout, the files it refuses, and the save
// and load commands on the headless desktop with a recording game host.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/board_rules.h"
#include "core/flow.h"
#include "platform/bytes/little_endian.h"
#include "records/error_caption.h"
#include "records/game_file_commands.h"
#include "records/saved_game.h"
#include "tests/core/recorder.h"
#include "tests/headless/headless_desktop.h"
#include "tests/platform/files/file_size_limit.h"
#include "tests/platform/registry/temp_folder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Where the fields lie, as the file format lays them down.
constexpr size_t TILES_AT = 2;
// The game number fills the first two bytes and each field after it four, so the offsets step by 4
// from 2 up to the flag at 18, and the history begins at 22.
constexpr size_t HOURS_AT = 6;
constexpr size_t MINUTES_AT = 10;
constexpr size_t SECONDS_AT = 14;
constexpr size_t UNFAIR_AT = 18;
// A slot is 32 bytes: two positions of three 4-byte numbers, then two 4-byte kinds. Slots run from
// 0 to 71, so the last one starts at 2294 and ends at 2326, where the cells begin.
size_t SlotAt(int slot) { return 22 + 32 * size_t(slot); }
// The cells run x first, then y, then z, in a grid of 30 by 16 by 5. The last one, (29, 15, 4),
// starts at 2326 + 4 * 2399 = 11922, which makes the file 11926 bytes long.
size_t CellAt(int x, int y, int z) { return 2326 + 4 * size_t(x * 80 + y * 5 + z); }

// The casts keep the bit pattern of negative coordinates, so the -1s of NO_TILE are written as
// 0xFFFFFFFF.
void PutPosition(Bytes& b, size_t at, TileIndex t) {
    WriteLe32(b, at, uint32_t(t.x));
    WriteLe32(b, at + 4, uint32_t(t.y));
    WriteLe32(b, at + 8, uint32_t(t.z));
}

// Copied into a vector so that a test can shorten, lengthen or overwrite the image before it is
// decoded.
Bytes ImageOf(const Game& g) {
    const SavedGameImage image = EncodeSavedGame(g);
    return Bytes(image.begin(), image.end());
}

// Deal `number`, then take away every tile but `keep`, pair by pair in heap
// order, and take that up as a loaded game.
void LeaveOnly(Table& t, uint16_t number, const std::vector<TileIndex>& keep) {
    StartGame(t.game, number);
    GameRecord record{t.game.gameNumber(), FULL_BOARD_TILES, {}, false, {}, t.game.board()};
    std::vector<TileIndex> gone;
    for (TileIndex tile : TurtleLayout)
        if (std::find(keep.begin(), keep.end(), tile) == keep.end()) gone.push_back(tile);
    // The two tiles of a pair need not match, since the board is changed directly and not by
    // clicks. Keeping two tiles leaves 142 to go, which is 71 pairs; with an odd number the last
    // tile would stay on the board.
    for (size_t i = 0; i + 1 < gone.size(); i += 2) {
        record.tilesLeft -= 2;
        // The count goes down before it picks the slot: the first pair makes it 142 and lands in
        // slot 71, the next makes it 140 and lands in slot 70. Play fills the history in the same
        // order, and the decoder takes the slots in use from the tile count.
        record.moveHistory[record.tilesLeft / 2] = RemovePair(record.board, gone[i], gone[i + 1]);
    }
    // Taking up the record is what makes the game judge the board left over, so a dead end or a
    // win can follow here. Clearing the host afterwards leaves the test only the calls it causes
    // itself.
    TakeUpGame(t.game, record);
    t.host.Clear();
}

// Game 1 with its first two hint pairs taken by the player: 140 tiles, the
// history in slots 71 and 70.
void PlayTwoPairs(Table& t) {
    StartGame(t.game, 1);
    t.Click({4, 10, 0});
    t.Click({6, 12, 0});
    t.Click({0, 7, 0});
    t.Click({8, 10, 1});
    t.host.Clear();
}

// Every field of the game core that a command could change.
std::vector<int64_t> StateOf(const Game& g) {
    // The fields are flattened into one list of numbers, so two states compare with a plain ==. A
    // field that is not added here can change without the tests of refused files noticing.
    std::vector<int64_t> s(g.board().cells.begin(), g.board().cells.end());
    auto add = [&s](std::initializer_list<int64_t> values) { s.insert(s.end(), values); };
    auto addLine = [&](const TMatchLine& line) {
        add({line.count});
        for (TileIndex t : line.tiles) add({t.x, t.y, t.z});
    };
    add({g.gameNumber(), int64_t(g.state()), g.clock().hours, g.clock().minutes, g.clock().seconds, g.unfairGame(),
         g.tilesLeft(), g.undoCount(), g.rules().cheat, g.hasSelection(), g.selectedTile().x, g.selectedTile().y,
         g.selectedTile().z, g.pairsAvailable(), g.hintIndex(), g.rightLineShown(), g.demoPairChosen()});
    for (const tzMove& m : g.moveHistory())
        add({m.first.x, m.first.y, m.first.z, m.second.x, m.second.y, m.second.z, m.firstKind, m.secondKind});
    for (const TMatchLine& line : g.matchLines()) addLine(line);
    addLine(g.rightLine());
    return s;
}

}  // namespace

// ------------------------------------------------------------ the format

TEST(SavedGameImage, HoldsTheFieldsInFileOrder) {
    Table t;
    PlayTwoPairs(t);
    // 3723 ticks are 3600 + 2 * 60 + 3 seconds, which gives the hours, minutes and seconds three
    // different values; swapped fields would show.
    for (int second = 0; second < 3723; ++second) ClockTick(t.game);  // 1:02:03
    MarkGameUnfair(t.game);
    const Bytes image = ImageOf(t.game);

    ASSERT_EQ(image.size(), 11926u);
    // The game number is the one field of two bytes, low byte first, so it is put together by
    // hand.
    EXPECT_EQ(image[0] | image[1] << 8, 1);
    EXPECT_EQ(ReadLe32(image, TILES_AT), 140u);
    EXPECT_EQ(ReadLe32(image, HOURS_AT), 1u);
    EXPECT_EQ(ReadLe32(image, MINUTES_AT), 2u);
    EXPECT_EQ(ReadLe32(image, SECONDS_AT), 3u);
    EXPECT_EQ(ReadLe32(image, UNFAIR_AT), 1u);
    // Slot 71 holds the first removal: the click that completed it first.
    const uint32_t first[] = {6, 12, 0, 4, 10, 0, 5, 5};
    // Eight numbers fill the slot: the tile clicked second, the tile clicked first, and the kinds
    // of both, here 5 and 5.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(ReadLe32(image, SlotAt(71) + 4 * size_t(i)), first[i]) << i;
    // A slot never used: no tiles, no kinds.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ReadLe32(image, SlotAt(0) + 4 * size_t(i)), 0xFFFFFFFFu) << i;
    // Byte 24 follows the six coordinates and holds the first kind. Unlike the coordinates, an
    // unused kind is 0 and not -1.
    EXPECT_EQ(ReadLe32(image, SlotAt(0) + 24), 0u);
    EXPECT_EQ(ReadLe32(image, CellAt(2, 0, 0)), 24u);
    EXPECT_EQ(ReadLe32(image, CellAt(0, 7, 0)), 0u);  // taken
    // Checks the helper itself with three different coordinates: 1 * 80 + 2 * 5 + 3 = 93.
    EXPECT_EQ(CellAt(1, 2, 3), 2326u + 4 * 93);
}

TEST(SavedGameImage, AnyNonZeroFlagMakesTheGameUnfair) {
    Table t;
    StartGame(t.game, 3);
    Bytes image = ImageOf(t.game);
    // Only the top bit is set: the value is negative when read as signed and its low byte is 0, so
    // a test for 1, for a positive number or of the first byte alone would miss it.
    WriteLe32(image, UNFAIR_AT, 0x80000000);
    const SavedGameReading reading = DecodeSavedGame(image);
    ASSERT_TRUE(reading.game) << reading.error;
    EXPECT_TRUE(reading.game->unfairGame);
}

// Each game goes the whole way round: encode, decode, take up in a second table, encode again.
// Comparing the two images covers every byte, unused history slots included.
TEST(SavedGameImage, GamesMadeByPlayComeBackByteForByte) {
    const struct {
        const char* name;
        std::function<void(Table&)> play;
    } games[] = {
        {"just dealt", [](Table& t) { StartGame(t.game, 7); }},
        {"two pairs taken", PlayTwoPairs},
        {"shuffled, then a pair taken",
         [](Table& t) {
             // After the shuffle the test cannot know where the tiles lie, so it takes the first
             // match line that offers at least two. The count goes from 140 to 138, which puts
             // this pair in slot 69.
             PlayTwoPairs(t);
             ShuffleTiles(t.game);
             for (const TMatchLine& line : t.game.matchLines())
                 if (line.count >= 2) {
                     t.Click(line.tiles[0]);
                     t.Click(line.tiles[1]);
                     break;
                 }
             // An ASSERT in a lambda leaves only the lambda; the failure is recorded, but the
             // round trip below still runs.
             ASSERT_EQ(t.game.tilesLeft(), 138u);
         }},
        {"a cheat pair of two kinds",
         [](Table& t) {
             // In game 1 these places hold kinds 13 and 24. Such a pair comes back right only if
             // the slot keeps both kinds separately.
             StartGame(t.game, 1);
             t.Rule(&GameRules::cheat, true);
             t.Click({0, 7, 0});
             t.Click({2, 0, 0});
             ASSERT_EQ(t.game.tilesLeft(), 142u);
         }},
        {"cleared", [](Table& t) { LeaveOnly(t, 9, {}); }},
    };
    for (const auto& game : games) {
        Table played;
        game.play(played);
        Bytes image = ImageOf(played.game);
        // No clock ticks in these games, so distinct values are written in. Hour 25 must come back
        // as 25, neither refused nor wrapped at 24.
        WriteLe32(image, HOURS_AT, 25);  // a clock past a day
        WriteLe32(image, MINUTES_AT, 59);
        WriteLe32(image, SECONDS_AT, 59);
        const SavedGameReading reading = DecodeSavedGame(image);
        ASSERT_TRUE(reading.game) << game.name << ": " << reading.error;
        Table loaded;
        TakeUpGame(loaded.game, *reading.game);
        EXPECT_EQ(ImageOf(loaded.game), image) << game.name;
    }
}

TEST(SavedGameImage, RefusesWhatIsNoPlayableGame) {
    using Damage = std::function<void(Bytes&)>;
    // The helpers return closures that capture by value, because they run long after the table's
    // rows have been built.
    auto set = [](size_t at, uint32_t value) -> Damage { return [=](Bytes& b) { WriteLe32(b, at, value); }; };
    auto setPosition = [](size_t at, TileIndex t) -> Damage { return [=](Bytes& b) { PutPosition(b, at, t); }; };
    // Most rows break one rule and keep the others, so that the wanted check is the one that
    // answers: 146 is even but above 144, and a kind changed to 16 leaves the count at 140 but
    // makes five of that kind. With 140 tiles left, slots 70 and 71 are in use; the 70 slots below
    // them may hold garbage.
    const struct {
        const char* name;
        Damage damage;
        const char* reason;  // empty: the file is taken
    } files[] = {
        {"empty", [](Bytes& b) { b.clear(); }, "bytes long"},
        {"a byte short", [](Bytes& b) { b.pop_back(); }, "bytes long"},
        {"a byte more", [](Bytes& b) { b.push_back(0); }, "bytes long"},
        {"odd tile count", set(TILES_AT, 141), "tile count"},
        {"tile count above a full board", set(TILES_AT, 146), "tile count"},
        {"tile count far out", set(TILES_AT, 0xFFFFFFFE), "tile count"},
        {"negative hours", set(HOURS_AT, uint32_t(-1)), "clock"},
        {"too many hours", set(HOURS_AT, MAX_SAVED_HOURS + 1), "clock"},
        {"60 minutes", set(MINUTES_AT, 60), "clock"},
        {"negative seconds", set(SECONDS_AT, uint32_t(-1)), "clock"},
        {"a cell still being dealt", set(CellAt(2, 0, 0), uint32_t(CELL_TO_FILL)), "holds -1"},
        {"kind 43", set(CellAt(2, 0, 0), 43), "holds 43"},
        {"a tile missing", set(CellAt(2, 0, 0), 0), "board holds 139 tiles"},
        {"an extra tile", set(CellAt(0, 7, 0), 13), "board holds 141 tiles"},
        {"a tile off the heap",
         [](Bytes& b) {
             // Moves the tile one column over instead of removing it. The board still holds 140
             // tiles, so only the check of places can refuse it.
             WriteLe32(b, CellAt(3, 0, 0), ReadLe32(b, CellAt(2, 0, 0)));
             WriteLe32(b, CellAt(2, 0, 0), 0);
         },
         "no place of the turtle heap"},
        // Only kinds 5 and 13 were taken; (2, 0, 0) holds a 24.
        {"a fifth tile of a kind", set(CellAt(2, 0, 0), 16), "more tiles of kind 16"},
        {"a second flower", set(CellAt(2, 0, 0), 35), "more tiles of kind 35"},
        {"history outside the grid", set(SlotAt(71), 30), "history slot 71: [30,12,0] lies outside the grid"},
        {"history slot in use never written", setPosition(SlotAt(70), NO_TILE), "history slot 70: [-1,-1,-1]"},
        {"history kind 0", set(SlotAt(71) + 24, 0), "history slot 71: 0 is not a tile kind"},
        {"history onto a tile", setPosition(SlotAt(71), {2, 0, 0}), "where one lies"},
        {"history puts both tiles on one place", setPosition(SlotAt(70) + 12, {8, 10, 1}), "where one lies"},
        {"history off the heap", setPosition(SlotAt(71), {1, 7, 0}), "no place of the turtle heap"},
        {"history brings a fifth tile", set(SlotAt(71) + 24, 16), "history slot 71: more tiles of kind 16"},
        {"garbage in slots not in use", [](Bytes& b) { std::memset(b.data() + SlotAt(0), 0x7F, 32 * 70); }, ""},
        {"the clock at its limit", set(HOURS_AT, MAX_SAVED_HOURS), ""},
    };
    Table t;
    PlayTwoPairs(t);
    for (const auto& file : files) {
        // A new image for each row, so the damage of one never reaches the next.
        Bytes image = ImageOf(t.game);
        file.damage(image);
        const SavedGameReading reading = DecodeSavedGame(image);
        if (std::string(file.reason).empty()) {
            EXPECT_TRUE(reading.game) << file.name << ": " << reading.error;
            continue;
        }
        EXPECT_FALSE(reading.game) << file.name;
        // Looks for a part of the message only. The reasons that name a slot, a position or a kind
        // also check that the decoder points at the right spot.
        EXPECT_NE(reading.error.find(file.reason), std::string::npos) << file.name << ": " << reading.error;
    }
}

// ----------------------------------------------------------- the commands

namespace {

// Gives each test a folder, a scripted desktop and a table with a recording host. A test queues
// the answers first, then runs a command that takes them as its dialogs and boxes come up, and
// afterwards looks at what the desktop and the host recorded.
class GameFileCommands : public ::testing::Test {
protected:
    void TearDown() override {
        for (const std::string& failure : desktop.Seen().failures) ADD_FAILURE() << failure;
        // An answer still queued means a dialog or box that never came up, so a test that
        // announces an error box also proves that it was shown.
        EXPECT_EQ(desktop.AnswersLeft(), 0u);
    }

    // boxFollows: the error box the command should show next is answered.
    bool Save(const std::filesystem::path& path, bool boxFollows = false) {
        // The answers are queued in the order the command asks for them: the file dialog first,
        // then the box about the failure.
        desktop.AnswerSaveFile(path.string());
        if (boxFollows) desktop.AnswerMessageBox(IDOK);
        return SaveGame(desktop, game, lastFolder);
    }
    bool Load(const std::filesystem::path& path, bool boxFollows = false) {
        desktop.AnswerOpenFile(path.string());
        if (boxFollows) desktop.AnswerMessageBox(IDOK);
        return LoadGame(desktop, game, lastFolder);
    }
    // Saves the table's game and starts another one to load it into.
    std::filesystem::path SaveAndMoveOn() {
        const std::filesystem::path file = folder.path() / "game.tzs";
        EXPECT_TRUE(Save(file));
        // The new game differs from the saved one, so a load that did nothing would show. The host
        // is cleared so that only the load's own calls are seen.
        StartGame(game, 2);
        table.host.Clear();
        return file;
    }
    const std::vector<HeadlessDesktop::Records::Box>& Boxes() { return desktop.Seen().boxes; }

    TempFolder folder;
    HeadlessDesktop desktop;
    Table table;
    // Refers to the table's game, so it must be declared after the table: members are set up in
    // the order of their declaration.
    Game& game = table.game;
    std::string lastFolder;  // where the last saved game went
};

}  // namespace

TEST_F(GameFileCommands, DialogsAskForTzsFiles) {
    StartGame(game, 1);
    // An empty answer cancels the dialog. Both commands then return false, and the folder checked
    // at the end is still empty.
    desktop.AnswerSaveFile(std::nullopt);
    desktop.AnswerOpenFile(std::nullopt);
    EXPECT_FALSE(SaveGame(desktop, game, lastFolder));
    EXPECT_FALSE(LoadGame(desktop, game, lastFolder));

    ASSERT_EQ(desktop.Seen().fileDialogs.size(), 2u);
    const HeadlessDesktop::Records::File& save = desktop.Seen().fileDialogs[0];
    const HeadlessDesktop::Records::File& open = desktop.Seen().fileDialogs[1];
    EXPECT_TRUE(save.save);
    EXPECT_FALSE(open.save);
    EXPECT_EQ(save.request.title, "Save file...");
    EXPECT_EQ(open.request.title, "");
    for (const FileDialogRequest& r : {save.request, open.request}) {
        EXPECT_EQ(r.filterName, "Tanzuri game files (*.tzs)");
        EXPECT_EQ(r.filterPattern, "*.tzs");
        EXPECT_EQ(r.defaultExtension, "tzs");
        // Nothing has been saved yet, so lastFolder is empty and the dialogs open in the desktop's
        // documents folder.
        EXPECT_EQ(r.initialPath, "/home/player/Documents");
    }
    const uint32_t both = OFN_HIDEREADONLY | OFN_NONETWORKBUTTON | OFN_NOCHANGEDIR;
    EXPECT_EQ(save.request.flags, both | OFN_OVERWRITEPROMPT);
    EXPECT_EQ(open.request.flags, both | OFN_PATHMUSTEXIST);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// Not where another dialog was last, such as the tile sets' folder the
// player may not write.
TEST_F(GameFileCommands, DialogsOpenWhereTheLastSavedGameWent) {
    StartGame(game, 1);
    std::filesystem::create_directory(folder.path() / "games");
    const std::string games = (folder.path() / "games").string();
    desktop.SetDocumentsFolder(folder.path().string());
    EXPECT_TRUE(Save(folder.path() / "games" / "first.tzs"));
    EXPECT_FALSE(Save(folder.path() / "nowhere" / "second.tzs", true));  // a failed save goes nowhere
    EXPECT_TRUE(Load(folder.path() / "games" / "first.tzs"));
    desktop.AnswerOpenFile(std::nullopt);
    EXPECT_FALSE(LoadGame(desktop, game, lastFolder));
    // lastFolder still names this folder, but it is gone now, so the next dialog must fall back to
    // the documents folder.
    std::filesystem::remove_all(folder.path() / "games");
    desktop.AnswerOpenFile(std::nullopt);
    EXPECT_FALSE(LoadGame(desktop, game, lastFolder));

    std::vector<std::string> opened;
    for (const HeadlessDesktop::Records::File& dialog : desktop.Seen().fileDialogs)
        opened.push_back(dialog.request.initialPath);
    // One entry for each dialog: the first save opens in the documents folder, the second where
    // the first game went, the load there too and not in "nowhere", the cancelled one there again,
    // and the last one back in the documents folder.
    EXPECT_EQ(opened, (std::vector<std::string>{folder.path().string(), games, games, games, folder.path().string()}));
}

TEST_F(GameFileCommands, SavedRightAfterTheDealLoadsWithUndoDisabled) {
    StartGame(game, 5);
    const std::filesystem::path file = folder.path() / "fresh";  // the dialog adds ".tzs"
    ASSERT_TRUE(Save(file));
    const std::string bytes = ReadWholeFile(folder.path() / "fresh.tzs");
    ASSERT_EQ(bytes.size(), 11926u);
    // The cast is needed because 144 does not fit a signed char and would compare as -112. It is
    // the low byte of the count.
    EXPECT_EQ(uint8_t(bytes[TILES_AT]), 144);

    // Puts another game with a history in the way, so that game number 5 and the full board can
    // only come from the file.
    PlayTwoPairs(table);
    ASSERT_TRUE(Load(folder.path() / "fresh.tzs"));
    EXPECT_EQ(game.tilesLeft(), 144u);
    EXPECT_EQ(game.gameNumber(), 5);
    EXPECT_EQ(table.host.Only("Disable 108").size(), 1u);
    EXPECT_FALSE(table.host.Has("Enable 108"));
    // With 144 tiles left no history slot is in use, so this undo must leave the board as it is.
    UndoMove(game);
    EXPECT_EQ(game.tilesLeft(), 144u);
}

TEST_F(GameFileCommands, LoadRestoresTheGameAndUndoGoesBackToTheDeal) {
    StartGame(game, 1);
    const Board deal = game.board();
    PlayTwoPairs(table);
    // 3725 ticks make 1:02:05, the clock expected after the load.
    for (int i = 0; i < 3725; ++i) ClockTick(game);
    MarkGameUnfair(game);
    const Board played = game.board();
    const MoveHistory history = game.moveHistory();
    const std::filesystem::path file = SaveAndMoveOn();

    // Into a game with three moves taken back, paused with a selection made before the hint.
    for (int undo = 0; undo < 3; ++undo) {
        const TMatchLine& line = game.matchLines()[NextHintGroup(game.matchLines(), 0)];
        // Copied before the clicks, because taking the pair changes the match lines that the
        // reference looks into.
        const TileIndex a = line.tiles[0], b = line.tiles[1];
        table.Click(a);
        table.Click(b);
        UndoMove(game);
    }
    table.Click({0, 7, 0});
    NextHint(game);
    ASSERT_EQ(game.state(), GameState::Hint);
    ASSERT_EQ(game.undoCount(), 3);
    table.host.Clear();
    ASSERT_TRUE(Load(file));

    EXPECT_EQ(game.board().cells, played.cells);
    EXPECT_EQ(game.gameNumber(), 1);
    EXPECT_EQ(game.clock(), (GameClock{1, 2, 5}));
    EXPECT_TRUE(game.unfairGame());
    EXPECT_EQ(game.tilesLeft(), 140u);
    for (int slot : {70, 71}) {
        EXPECT_EQ(game.moveHistory()[slot].first, history[slot].first);
        EXPECT_EQ(game.moveHistory()[slot].second, history[slot].second);
    }
    EXPECT_EQ(game.state(), GameState::Playing);
    EXPECT_FALSE(game.hasSelection());
    EXPECT_EQ(game.selectedTile(), NO_TILE);
    // The file has no field for the undo count, and the load leaves the running game's count
    // alone: three before, three after.
    EXPECT_EQ(game.undoCount(), 3);
    EXPECT_TRUE(game.pairsAvailable());
    // The whole list is compared, so an extra call, a missing one or another order fails. The
    // status shows the loaded 140 tiles and the clock 1:2:5.
    EXPECT_EQ(table.host.calls, (std::vector<std::string>{"Disable 120", "Status 140 1:2:5 1", "Enable 108",
                                                          "Enable 110", "Enable 109"}));

    // The two undos use slot 70 and then slot 71, going from 140 over 142 to 144 tiles. The board
    // must then equal the deal copied before the first click.
    UndoMove(game);
    UndoMove(game);
    EXPECT_EQ(game.board().cells, deal.cells);
    EXPECT_EQ(game.tilesLeft(), 144u);
    // The host was last cleared before the load, so this single call comes from the undo that
    // reached the deal.
    EXPECT_EQ(table.host.Only("Disable 108").size(), 1u);
}

TEST_F(GameFileCommands, BrokenFileIsRefusedAndTheGameGoesOnUntouched) {
    PlayTwoPairs(table);
    const Bytes good = ImageOf(game);
    const struct {
        const char* name;
        std::function<void(Bytes&)> damage;
    } files[] = {
        {"a byte short", [](Bytes& b) { b.pop_back(); }},
        {"twice as long", [&good](Bytes& b) { b.insert(b.end(), good.begin(), good.end()); }},
        {"tile count odd", [](Bytes& b) { WriteLe32(b, TILES_AT, 139); }},
        {"a cell out of range", [](Bytes& b) { WriteLe32(b, CellAt(29, 15, 4), 0x7FFFFFFF); }},
        {"history outside the grid", [](Bytes& b) { WriteLe32(b, SlotAt(70) + 12, uint32_t(-5)); }},
    };
    table.Click({2, 0, 0});  // a selection, which a load would clear
    table.host.Clear();
    const std::vector<int64_t> before = StateOf(game);
    for (const auto& file : files) {
        // Each row starts from the good image again; only the file on disk is overwritten from
        // turn to turn.
        Bytes bytes = good;
        file.damage(bytes);
        const std::filesystem::path path = folder.path() / "broken.tzs";
        WriteWholeFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        EXPECT_FALSE(Load(path, true)) << file.name;
        // Compared after every file, with the selection made above still part of the state.
        EXPECT_EQ(StateOf(game), before) << file.name;
        EXPECT_TRUE(table.host.calls.empty()) << file.name;
    }
    ASSERT_EQ(Boxes().size(), std::size(files));
    for (const HeadlessDesktop::Records::Box& box : Boxes()) {
        EXPECT_EQ(box.text, NOT_A_SAVED_GAME_TEXT);
        EXPECT_EQ(box.caption, "Velmora Tanzuri - ошибка");
        EXPECT_EQ(box.flags, MB_OK | MB_ICONEXCLAMATION);
    }
}

TEST_F(GameFileCommands, NoFileToReadChangesNothingAndSaysNothing) {
    PlayTwoPairs(table);
    const std::vector<int64_t> before = StateOf(game);
    // A folder with the right ending: the path exists, but there is no file to read.
    std::filesystem::create_directory(folder.path() / "folder.tzs");
    const std::filesystem::path paths[] = {folder.path() / "missing.tzs", folder.path() / "nowhere" / "game.tzs",
                                           folder.path() / "folder.tzs"};
    // No box answer is queued here. Through the dialog these paths fail silently, whereas
    // LoadGameFromPath reports a missing file or a folder.
    for (const std::filesystem::path& path : paths) EXPECT_FALSE(Load(path)) << path;
    desktop.AnswerOpenFile(std::nullopt);
    EXPECT_FALSE(LoadGame(desktop, game, lastFolder));  // cancelled

    EXPECT_EQ(StateOf(game), before);
    EXPECT_TRUE(table.host.calls.empty());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(GameFileCommands, DemoShowsNoDialog) {
    ToggleDemo(game);
    ASSERT_EQ(game.state(), GameState::Demo);
    const std::vector<int64_t> before = StateOf(game);
    // No answer is queued for either command, since both must return before they ask for a file.
    EXPECT_FALSE(SaveGame(desktop, game, lastFolder));
    EXPECT_FALSE(LoadGame(desktop, game, lastFolder));
    EXPECT_TRUE(desktop.Seen().fileDialogs.empty());
    EXPECT_EQ(StateOf(game), before);
}

TEST_F(GameFileCommands, DeadEndIsAnnouncedUnlessCheating) {
    // Two free tiles of different kinds: no pair, unless any two make one.
    LeaveOnly(table, 1, {{0, 7, 0}, {2, 0, 0}});
    // Makes sure of the premise: kinds 13 and 24 do not match, so without the cheat rule the two
    // tiles are a dead end.
    ASSERT_FALSE(TilesMatch(game.board().at(0, 7, 0), game.board().at(2, 0, 0)));
    const std::filesystem::path file = SaveAndMoveOn();

    ASSERT_TRUE(Load(file));
    EXPECT_EQ(game.state(), GameState::NoMoves);
    ASSERT_EQ(table.host.messages.size(), 1u);
    EXPECT_EQ(table.host.messages[0], GAME_OVER_CAPTION + "|" + NoMovesMessageText(game));
    EXPECT_TRUE(table.host.Has("Sound SND_NOMOVES"));

    table.host.Clear();
    // The cheat rule belongs to the running game and not to the file, so the same file now loads
    // into a game that can go on.
    table.Rule(&GameRules::cheat, true);
    ASSERT_TRUE(Load(file));
    EXPECT_EQ(game.state(), GameState::Playing);
    EXPECT_TRUE(table.host.messages.empty());
}

TEST_F(GameFileCommands, ClearedBoardWinsAgain) {
    LeaveOnly(table, 1, {});
    const std::filesystem::path fair = SaveAndMoveOn();
    LeaveOnly(table, 1, {});
    // Same empty board as before; only the flag differs, so the different endings below come from
    // it alone.
    MarkGameUnfair(game);
    const std::filesystem::path unfair = folder.path() / "unfair.tzs";
    ASSERT_TRUE(Save(unfair));
    StartGame(game, 2);
    table.host.Clear();

    ASSERT_TRUE(Load(fair));
    EXPECT_EQ(game.state(), GameState::Fireworks);
    EXPECT_TRUE(table.host.Has("StartFireworks"));
    EXPECT_TRUE(table.host.Has("Sound SND_WOW"));
    EXPECT_TRUE(table.host.messages.empty());

    ShowWinMessage(game);  // the click that ends the fireworks, so the next load may run
    table.host.Clear();
    ASSERT_TRUE(Load(unfair));
    EXPECT_EQ(game.state(), GameState::GameOver);
    EXPECT_FALSE(table.host.Has("StartFireworks"));
    ASSERT_EQ(table.host.messages.size(), 1u);
    EXPECT_EQ(table.host.messages[0], GAME_OVER_CAPTION + "|" + WinMessageText(game));
    EXPECT_TRUE(table.host.Has("ShowScores"));
    // An unfair win still shows the message and the scores, but no score is entered.
    EXPECT_TRUE(table.host.Only("EnterScore").empty());
}

TEST_F(GameFileCommands, FailedSaveKeepsTheOldFileAndSaysSo) {
    PlayTwoPairs(table);
    const std::filesystem::path old = folder.path() / "old.tzs";
    WriteWholeFile(old, "the player's old game");
    // The reason follows on a line of its own.
    const std::pair<std::filesystem::path, std::string> targets[] = {
        {old, SAVE_FAILED_TEXT + "\nФайл слишком велик"},
        {folder.path() / "nowhere" / "game.tzs", SAVE_FAILED_TEXT + "\nНет такого файла или папки"},
    };
    for (const auto& [target, text] : targets) {
        // The saved game needs 11926 bytes, so a limit of 100 stops the write partway. The limit
        // lives for one turn of the loop and is gone before the save that must succeed.
        FileSizeLimit full(100);  // as a full disk would
        EXPECT_FALSE(Save(target, true)) << target;
    }
    EXPECT_EQ(ReadWholeFile(old), "the player's old game");
    // A save into a missing folder fails and does not create the folder.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "nowhere"));
    ASSERT_EQ(Boxes().size(), 2u);
    for (size_t i = 0; i < Boxes().size(); ++i) {
        const HeadlessDesktop::Records::Box& box = Boxes()[i];
        EXPECT_EQ(box.text, targets[i].second);
        EXPECT_EQ(box.caption, PROGRAM_ERROR_CAPTION);
        EXPECT_EQ(box.flags, MB_OK | MB_ICONEXCLAMATION);
    }

    // Once there is room the old file is replaced whole, and nothing else is left.
    ASSERT_TRUE(Save(old));
    EXPECT_EQ(ReadWholeFile(old).size(), 11926u);
    // One entry in the folder means that neither the failed saves nor the good one left a second
    // file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(GameFileCommands, AFileFromOutsideHasTheCommandsChecksAndEndsADemoOnlyWhenGood) {
    StartGame(game, 7);
    const std::filesystem::path good = SaveAndMoveOn();
    // Making the good file already took a save dialog, so the test compares with this count and
    // not with zero.
    const size_t dialogs = desktop.Seen().fileDialogs.size();
    const std::filesystem::path broken = folder.path() / "broken.tzs";
    WriteWholeFile(broken, "no saved game");
    const std::filesystem::path missing = folder.path() / "missing.tzs";
    const struct {
        const char* what;
        bool demo;
        std::filesystem::path file;
        bool loads;
        std::string told;  // the box's text; empty: none
    } cases[] = {
        {"a good file during play", false, good, true, ""},
        {"a good file during the demo", true, good, true, ""},
        {"a broken file during play", false, broken, false, NOT_A_SAVED_GAME_TEXT},
        {"a broken file during the demo", true, broken, false, NOT_A_SAVED_GAME_TEXT},
        {"a missing file", false, missing, false,
         NOT_A_SAVED_GAME_TEXT + "\n" + missing.string() + ": нет такого файла или папки"},
        {"a folder", true, folder.path(), false, NOT_A_SAVED_GAME_TEXT + "\n" + folder.path().string() + ": на месте файла папка"},
    };
    for (const auto& c : cases) {
        StartGame(game, 2);
        if (c.demo) ToggleDemo(game);
        table.host.Clear();
        // Taken after the demo was switched on, so for a refused file an equal state also means
        // that the demo is still running.
        const std::vector<int64_t> before = StateOf(game);
        const size_t boxes = Boxes().size();
        if (!c.told.empty()) desktop.AnswerMessageBox(IDOK);

        EXPECT_EQ(LoadGameFromPath(desktop, game, c.file.string()), c.loads) << c.what;
        // Must stop the test on a mismatch, since back() below needs a box to be there.
        ASSERT_EQ(Boxes().size(), boxes + (c.told.empty() ? 0 : 1)) << c.what;
        if (!c.told.empty()) {
            EXPECT_EQ(Boxes().back().text, c.told) << c.what;
        }
        if (c.loads) {
            EXPECT_EQ(game.gameNumber(), 7) << c.what;
            EXPECT_EQ(game.state(), GameState::Playing) << c.what;
            // The call is expected exactly in the rows where a demo was running, and must be
            // absent when a good file is loaded during play.
            EXPECT_EQ(table.host.Has("Uncheck 105"), c.demo) << c.what;
        } else {
            EXPECT_EQ(StateOf(game), before) << c.what;
            EXPECT_TRUE(table.host.calls.empty()) << c.what;
        }
    }
    for (const HeadlessDesktop::Records::Box& box : Boxes()) {
        EXPECT_EQ(box.caption, PROGRAM_ERROR_CAPTION);
        EXPECT_EQ(box.flags, MB_OK | MB_ICONEXCLAMATION);
    }
    EXPECT_EQ(desktop.Seen().fileDialogs.size(), dialogs);  // the path needs no dialog
}

TEST_F(GameFileCommands, AFileFromOutsideDuringTheFireworksLetsTheWinnerInFirst) {
    StartGame(game, 7);
    const std::filesystem::path next = SaveAndMoveOn();
    // Game 1's first hint pair, the last on the board, taken.
    LeaveOnly(table, 1, {{4, 10, 0}, {6, 12, 0}});
    OnBoardLeftClick(game, {4, 10, 0});
    OnBoardLeftClick(game, {6, 12, 0});
    // The win is still waiting for the click that ends the fireworks, so no score has been entered
    // yet when the load comes.
    ASSERT_EQ(game.state(), GameState::Fireworks);

    ASSERT_TRUE(LoadGameFromPath(desktop, game, next.string()));
    EXPECT_EQ(game.gameNumber(), 7);
    EXPECT_EQ(game.state(), GameState::Playing);
    const std::vector<std::string> entered = table.host.Only("EnterScore");
    ASSERT_EQ(entered.size(), 1u);
    // The score belongs to the finished game 1, not to game 7 from the file. The clock never
    // ticked, hence 0 seconds.
    EXPECT_EQ(entered[0], "EnterScore 0s game 1");
    const auto score = std::find(table.host.calls.begin(), table.host.calls.end(), entered[0]);
    const auto loaded = std::find_if(table.host.calls.begin(), table.host.calls.end(),
                                     [](const std::string& call) { return call.ends_with(" 7"); });  // its number shown
    EXPECT_LT(score, loaded);  // entered before the next game took over
}
