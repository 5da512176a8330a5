// The whole run on the headless desktop, played as a player plays it: from
// what the window shows (the status bar, the screen reader's items) and the
// keys, menu and clicks it takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/commands.h"
#include "platform/files/whole_file.h"
#include "platform/module/program_module.h"
#include "records/interrupted_game.h"
#include "resources/embedded.h"
#include "shell/board_view.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "tests/headless/headless_desktop.h"
#include "tests/platform/registry/temp_folder.h"

namespace {

// Plays whole runs of the program by script and checks what the window shows and which files a run
// leaves. A test queues its script with Then and calls Run, which enters RunProgram; the script
// acts as the player, copies what it sees into local variables and closes the program so that the
// run returns. The checks follow after that. The registry and the user folder belong to the
// fixture, so settings and an interrupted game carry over from one run to the next within a test,
// while each run gets a desktop of its own.
constexpr COLORREF kBackground = 0x406040;  // the same in either byte order

class PlayedRun : public ::testing::Test {
protected:
    void SetUp() override {
        Settings settings;
        settings.BitmapBackground = false;  // a plain colour, so the board's pixels tell what it shows
        settings.BackgroundColor = kBackground;
        // A fixed window size keeps the layout the same from run to run.
        settings.PosW = 800;
        settings.PosH = 600;
        Store(settings);
    }
    // A fatal assertion needs a function that returns nothing, and it leaves this function alone:
    // a caller goes on after a failed save.
    void Store(const Settings& settings) { ASSERT_EQ(SaveSettings(registry, settings), ERROR_SUCCESS); }
    // Reads through a second Registry on the same folders, so the result is what was written out
    // and not something the fixture's own object holds in memory.
    Settings Stored() {
        Registry again(folders);
        Settings stored;
        LoadSettings(again, stored);
        return stored;
    }
    // Returns the program's exit code after reporting the failures the desktop recorded. The
    // desktop is the caller's, so its windows and records can still be read afterwards.
    int Run(HeadlessDesktop& desktop, std::string_view file = {}) {
        const int code = RunProgram(desktop, registry, program, file);
        for (const std::string& failure : desktop.Seen().failures) ADD_FAILURE() << failure;
        return code;
    }
    std::filesystem::path KeptGame() const { return folders.user / INTERRUPTED_GAME_FILE; }

    // The order of these fields matters: the folders are built from the temporary path and the
    // registry from the folders. Destruction runs the other way, so the temporary folder goes
    // last.
    TempFolder temp;
    RegistryFolders folders{temp.path() / "user", temp.path() / "machine"};
    Registry registry{folders};
    ProgramModule program{EmbeddedResources()};
};

// Part 0 is the count of tiles left and part 1 the clock. A part that is not there throws instead
// of giving an empty text.
const std::string& Status(const HeadlessDesktop& desktop, size_t part) { return desktop.Window().statusTexts.at(part); }

// Clicks two free tiles of one face, found as a screen reader finds them.
void TakeAFreePair(HeadlessDesktop& desktop) {
    // Maps a tile's name to the rectangle of the first free tile seen with that name.
    std::map<std::string, Rect> seen;
    for (const AccessiblePart& part : desktop.Window().accessible.parts) {
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // this tests for a prefix.
        if (part.description.rfind("свободна", 0) != 0) continue;
        // If the name is already there, emplace keeps the old entry and returns it, so this is the
        // first tile of the pair and the current part is the second.
        const auto [other, fresh] = seen.emplace(part.name, part.rect);
        if (fresh) continue;
        // The braces copy both rectangles before the first click, because the clicks can replace
        // the list that the current part refers to. Each click goes to the middle: edges at 100
        // and 140 give 120.
        for (const Rect& r : {other->second, part.rect})
            desktop.Click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        // Leaves at once, since the list being walked may have been rebuilt by the clicks.
        return;
    }
    ADD_FAILURE() << "no free pair on the board";
}

// Every pixel of the board is the background: not a tile, not a mark.
bool OnlyTheBackground(const Picture& board) {
    // The first pixel that differs decides the answer, so one remaining mark is enough to fail.
    for (int32_t y = 0; y < board.height; ++y)
        for (int32_t x = 0; x < board.width; ++x)
            if (board.at(x, y) != RgbFromColorref(kBackground)) return false;
    return true;
}

}  // namespace

TEST_F(PlayedRun, APauseStopsTheClockHidesTheBoardAndAKeyGoesOn) {
    HeadlessDesktop desktop;
    struct Seen {
        std::string clock;
        bool onlyBackground = false;
        std::string boardText;
        std::vector<std::string> items;
        bool checked = false;
    } paused, resumed;
    // Copies the values out while the program runs, because the checks come after the run, when
    // the window has moved on.
    const auto look = [&desktop](Seen& seen) {
        seen.clock = Status(desktop, 1);
        seen.onlyBackground = OnlyTheBackground(desktop.Board());
        seen.boardText = desktop.Window().boardText;
        seen.items.clear();
        for (const AccessiblePart& part : desktop.Window().accessible.parts) seen.items.push_back(part.name);
        seen.checked = FindMenuItem(desktop.Window().menu, CMD_PAUSE)->checked;
    };
    // This script does not run here but inside Run below. It holds references to the locals, which
    // therefore have to live until Run returns.
    desktop.Then([&] {
        TakeAFreePair(desktop);
        desktop.AdvanceTime(3000);
        desktop.ChooseMenu(CMD_PAUSE);
        // These five seconds must not reach the clock: it stays at 3, and the two seconds after
        // the key make it 5, not 10.
        desktop.AdvanceTime(5000);
        look(paused);
        desktop.Key({.virtualKey = VK_LEFT});  // a board key goes on, and only that
        desktop.AdvanceTime(2000);
        look(resumed);
        desktop.PressCloseBox();
    });
    EXPECT_EQ(Run(desktop), 0);
    EXPECT_EQ(paused.clock, "00:00:03");
    EXPECT_TRUE(paused.onlyBackground);
    EXPECT_EQ(paused.boardText, PAUSE_TEXT);
    EXPECT_EQ(paused.items, std::vector<std::string>{"Пауза"});
    EXPECT_TRUE(paused.checked);
    EXPECT_EQ(resumed.clock, "00:00:05");
    EXPECT_FALSE(resumed.onlyBackground);
    EXPECT_EQ(resumed.boardText, "");
    // 144 tiles less the one pair taken. The key that ended the pause did nothing else to the
    // board.
    EXPECT_EQ(resumed.items.size(), 142u);
    EXPECT_FALSE(resumed.checked);
}

TEST_F(PlayedRun, TheClockStandsWhileTheWindowIsMinimisedWhenThePlayerAsked) {
    for (const bool pauseWhenMinimized : {true, false}) {
        SCOPED_TRACE(pauseWhenMinimized ? "switched on" : "switched off");
        // Starts from the stored settings and changes one of them, so the plain background and
        // window size from SetUp stay in force.
        Settings settings = Stored();
        settings.PauseWhenMinimized = pauseWhenMinimized;
        Store(settings);
        HeadlessDesktop desktop;
        std::string minimised, restored;
        desktop.Then([&] {
            desktop.AdvanceTime(2000);
            desktop.Minimise();
            // With the switch on the clock stays at 2 seconds; with it off it reaches 2 + 10 = 12.
            // The second after restoring gives 3 or 13, which shows the clock running again.
            desktop.AdvanceTime(10000);
            minimised = Status(desktop, 1);
            desktop.Restore();
            desktop.AdvanceTime(1000);
            restored = Status(desktop, 1);
            desktop.PressCloseBox();
        });
        EXPECT_EQ(Run(desktop), 0);
        EXPECT_EQ(minimised, pauseWhenMinimized ? "00:00:02" : "00:00:12");
        EXPECT_EQ(restored, pauseWhenMinimized ? "00:00:03" : "00:00:13");
    }
}

TEST_F(PlayedRun, RedoTakesTheUndoneMoveAgainUntilTheNextMove) {
    HeadlessDesktop desktop;
    // Each look adds one entry to both lists, so equal positions describe the same moment.
    std::vector<std::string> tiles;
    std::vector<bool> redoable;
    const auto look = [&] {
        tiles.push_back(Status(desktop, 0));
        redoable.push_back(desktop.CommandEnabled(CMD_REDO));
    };
    desktop.Then([&] {
        look();
        TakeAFreePair(desktop);
        TakeAFreePair(desktop);
        // Two pairs bring 144 down to 140, and the two undos bring it back to 144 with two moves
        // to redo. Ctrl+Y takes one again, giving 142 with one still left.
        desktop.Key({.virtualKey = VK_BACK});
        desktop.Key({.virtualKey = VK_BACK});
        look();
        desktop.Key({.virtualKey = 'Y', .control = true});
        look();
        TakeAFreePair(desktop);  // a new move: the other undone one is gone
        look();
        // Nothing is left to redo here, so the count stays at 140. Taken as an undo, the key would
        // make it 142.
        desktop.Key({.virtualKey = 'Z', .shift = true, .control = true});
        look();
        desktop.PressCloseBox();
    });
    EXPECT_EQ(Run(desktop), 0);
    EXPECT_EQ(tiles, (std::vector<std::string>{"Осталось фишек:  144", "Осталось фишек:  144", "Осталось фишек:  142",
                                               "Осталось фишек:  140", "Осталось фишек:  140"}));
    EXPECT_EQ(redoable, (std::vector<bool>{false, true, true, false, false}));
}

// The game in progress at the end of a run is the next run's game: the same
// deal, tiles, clock and number, as a load shows them; the file goes once read.
TEST_F(PlayedRun, AGameLeftUnfinishedComesBackAtTheNextStart) {
    const struct {
        const char* how;
        std::function<void(HeadlessDesktop&)> end;
    } endings[] = {
        {"Alt+X", [](HeadlessDesktop& d) { d.Key({.virtualKey = 'X', .alt = true}); }},
        {"the close box", [](HeadlessDesktop& d) { d.PressCloseBox(); }},
        {"exit while paused",
         [](HeadlessDesktop& d) {
             d.ChooseMenu(CMD_PAUSE);
             d.ChooseMenu(CMD_EXIT);
         }},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.how);
        // The second run of the previous ending leaves a kept game, which the first run of this
        // one would otherwise load instead of a new deal.
        std::filesystem::remove(KeptGame());
        HeadlessDesktop first;
        std::vector<std::string> left;
        first.Then([&] {
            TakeAFreePair(first);
            first.AdvanceTime(4000);
            // Taken before the ending, since pausing or closing could change what the status bar
            // shows.
            left = first.Window().statusTexts;
            ending.end(first);
        });
        EXPECT_EQ(Run(first), 0);
        EXPECT_TRUE(std::filesystem::exists(KeptGame()));

        HeadlessDesktop next;
        std::vector<std::string> shown;
        bool keptWhileRunning = false;
        next.Then([&] {
            // Read first, before any time passes, so the clock is the one that was loaded.
            shown = next.Window().statusTexts;
            keptWhileRunning = std::filesystem::exists(KeptGame());
            next.PressCloseBox();
        });
        EXPECT_EQ(Run(next), 0);
        EXPECT_EQ(shown, left);
        // The comparison above would also hold for two clocks that never moved; this pins the four
        // seconds that were played.
        EXPECT_EQ(shown.at(1), "00:00:04");
        EXPECT_FALSE(keptWhileRunning);
        EXPECT_TRUE(std::filesystem::exists(KeptGame())) << "the second run ended with the game unfinished too";
    }
}

TEST_F(PlayedRun, NothingIsKeptOfAnUntouchedDealOrTheDemoOrWithTheSwitchOff) {
    const struct {
        const char* what;
        bool resumeGame;
        bool takeAPair;
        bool demo;
    } cases[] = {
        {"no pair taken", true, false, false},
        {"the switch off", false, true, false},
        {"the demo", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Settings settings = Stored();
        // Set in each case, because the setting stored by the previous case is still in the
        // registry.
        settings.ResumeGame = c.resumeGame;
        Store(settings);
        HeadlessDesktop desktop;
        desktop.Then([&] {
            if (c.takeAPair) TakeAFreePair(desktop);
            if (c.demo) {
                desktop.ChooseMenu(CMD_DEMO);
                desktop.AdvanceTime(5000);
            }
            desktop.PressCloseBox();
        });
        EXPECT_EQ(Run(desktop), 0);
        EXPECT_FALSE(std::filesystem::exists(KeptGame()));
    }
}

TEST_F(PlayedRun, WithTheSwitchOffAKeptGameIsNeitherReadNorRemoved) {
    HeadlessDesktop first;
    first.Then([&] {
        TakeAFreePair(first);
        first.PressCloseBox();
    });
    Run(first);
    // Without a kept game the rest would prove nothing, so the test stops here if the first run
    // left none.
    ASSERT_TRUE(std::filesystem::exists(KeptGame()));
    Settings settings = Stored();
    settings.ResumeGame = false;
    Store(settings);
    HeadlessDesktop next;
    std::string tiles;
    next.Then([&] {
        tiles = Status(next, 0);
        next.PressCloseBox();
    });
    Run(next);
    // The kept game has 142 tiles, so a full 144 means a new deal was made and the kept one was
    // not loaded.
    EXPECT_EQ(tiles, "Осталось фишек:  144");
    EXPECT_TRUE(std::filesystem::exists(KeptGame()));
}

// A file named on the command line is the game; the kept one waits its turn.
TEST_F(PlayedRun, ACommandLineFileWinsOverTheKeptGame) {
    HeadlessDesktop first;
    first.Then([&] {
        TakeAFreePair(first);
        first.PressCloseBox();
    });
    Run(first);
    const std::string kept = ReadWholeFile(KeptGame());
    ASSERT_FALSE(kept.empty());
    const std::filesystem::path other = temp.path() / "other.tzs";
    WriteWholeFile(other, kept);

    // The same game from the file: what shows is the file's, and the kept one stays.
    HeadlessDesktop next;
    std::string tiles;
    next.Then([&] {
        tiles = Status(next, 0);
        next.PressCloseBox();
    });
    Run(next, other.string());
    // 144 less the pair taken in the first run: the game came from a file and was not dealt anew.
    EXPECT_EQ(tiles, "Осталось фишек:  142");
    EXPECT_TRUE(std::filesystem::exists(KeptGame()));
}

TEST_F(PlayedRun, ADamagedKeptGameIsSetAsideAndANewGameDealt) {
    // No run has taken place yet in this test, so the folder may not exist, and writing the file
    // needs it.
    std::filesystem::create_directories(folders.user);
    WriteWholeFile(KeptGame(), "not a saved game");
    HeadlessDesktop desktop;
    std::string tiles;
    desktop.Then([&] {
        tiles = Status(desktop, 0);
        desktop.PressCloseBox();
    });
    // The news of the damaged file goes to the error stream and not into a box, so the stream is
    // captured around the run. The capture ends when the text is fetched.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(desktop), 0);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(tiles, "Осталось фишек:  144");
    EXPECT_TRUE(desktop.Seen().boxes.empty());
    EXPECT_FALSE(std::filesystem::exists(KeptGame()));
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(folders.user))
        if (entry.path().filename().string().rfind("interrupted-", 0) == 0) aside.push_back(entry.path());
    // Guards the uses of the first element below, and also rules out a second copy.
    ASSERT_EQ(aside.size(), 1u);
    // The damaged file is renamed or copied with its bytes unchanged, so its contents can still be
    // looked at.
    EXPECT_EQ(ReadWholeFile(aside[0]), "not a saved game");
    EXPECT_NE(told.find("damaged"), std::string::npos) << told;
    EXPECT_NE(told.find(aside[0].filename().string()), std::string::npos) << told;
}
