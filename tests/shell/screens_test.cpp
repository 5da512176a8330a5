// Whole games played through the main window, and the board widget's pixels
// taken after every input: clicks, hints, the right button, the solver's
// pair, undo, going back to a position that can be cleared, shuffles,
// keyboard play, the demo, a dead end, the fireworks and the end picture.
// golden/screens.txt holds what the board showed after each of these inputs;
// a change in how the board is painted must leave every screen as it was.
//
// TANZURI_RECORD_SCREENS=<file> writes the screens to that file instead of
// comparing them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/board_rules.h"
#include "core/flow.h"
#include "core/solver/solver.h"
#include "shell/main_window.h"
#include "tests/shell/headless_shell.h"

namespace {

using Step = HeadlessDesktop::Step;

constexpr int32_t IDC_GAME_NUMBER = 131;  // the select dialog's field

// FNV-1a over the board's size and pixels.
std::string ScreenHash(const Picture& surface) {
    uint64_t h = 14695981039346656037ull;
    const auto add = [&h](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 0xFF;
            h *= 1099511628211ull;
        }
    };
    add(uint32_t(surface.width));
    add(uint32_t(surface.height));
    for (uint32_t p : surface.pixels) add(p);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

struct Screen {
    std::string label;
    std::string hash;
};

class Screens : public ::testing::Test, protected HeadlessShell {
protected:
    // The frame of that size in screen pixels, the game not yet dealt.
    void Open(int32_t width, int32_t height, bool bars, bool picture, bool outline) {
        settings.BitmapBackground = picture;
        settings.OutlineTiles = outline;
        settings.RightButtonHints = true;
        game.SetTimeSource([] { return 1234567u; });  // the demo's and a new game's random deals
        ASSERT_TRUE(OpenMainWindow());
        if (!bars) {
            settings.ToolBar = settings.StatusBar = false;
            desktop.ShowToolbar(false);
            desktop.ShowStatusBar(false);
        }
        desktop.Resize({width, height});
    }

    // The board after the input, under the label. What the input painted,
    // only where something changed, is also what a paint of the whole
    // widget shows.
    void Take(const std::string& label) {
        const Picture& board = desktop.Board();
        screens.push_back({label, ScreenHash(board)});
        const std::vector<uint32_t> drawn = board.pixels;
        desktop.UpdateBoard({0, 0, board.width, board.height});
        EXPECT_TRUE(desktop.Board().pixels == drawn) << screens.size() - 1 << ": " << label;
    }

    void Click(TileIndex t, const std::string& label) {
        desktop.Click(FaceCentre(t));
        Take(label + " " + Name(t));
    }
    void RightDown(TileIndex t) {
        desktop.Press(MouseButton::Right, FaceCentre(t));
        Take("right down " + Name(t));
    }
    void RightUp() {
        desktop.Release(MouseButton::Right, {1, 1});
        Take("right up");
    }
    void Key(uint16_t key, const std::string& label) {
        desktop.Key({key, key == VK_SPACE ? uint32_t(' ') : 0});
        Take("key " + label);
    }
    // Chosen from the menu, where the scenes only choose what is enabled.
    void Command(uint16_t id, const std::string& label) {
        EXPECT_TRUE(desktop.CommandEnabled(id)) << label;
        desktop.ChooseMenu(id);
        Take(label);
    }
    void Tick(int32_t timer, const std::string& label) {
        EXPECT_TRUE(desktop.FireTimer(timer)) << label;
        Take(label);
    }
    void Paint() {
        const Picture& board = desktop.Board();
        desktop.UpdateBoard({0, 0, board.width, board.height});
        Take("paint");
    }
    // The deal, by its number in the select dialog.
    void Deal(uint16_t number) {
        desktop.AnswerDialog({Step::Type(IDC_GAME_NUMBER, std::to_string(number)), Step::Press(IDOK)});
        desktop.ChooseMenu(CMD_CHOOSE_NUMBER);
        Take("deal " + std::to_string(number));
    }

    static std::string Name(TileIndex t) {
        return std::to_string(t.x) + "," + std::to_string(t.y) + "," + std::to_string(t.z);
    }
    std::vector<TileIndex> FreeTiles() const {
        std::vector<TileIndex> free;
        ForEachCell([&](int x, int y, int z) {
            if (game.board().at(x, y, z) != CELL_EMPTY && IsTileFree(game.board(), {x, y, z}))
                free.push_back({x, y, z});
        });
        return free;
    }
    // A free tile that does not match the other.
    TileIndex Mismatch(TileIndex other) const {
        for (TileIndex t : FreeTiles())
            if (t != other && !TilesMatch(game.board()[t], game.board()[other])) return t;
        return NO_TILE;
    }
    // The first free pair in scan order whose removal leaves a board that
    // cannot be cleared.
    std::pair<TileIndex, TileIndex> LosingPair() const {
        const std::vector<TileIndex> free = FreeTiles();
        for (size_t i = 0; i < free.size(); ++i)
            for (size_t j = i + 1; j < free.size(); ++j) {
                if (!TilesMatch(game.board()[free[i]], game.board()[free[j]])) continue;
                Board after = game.board();
                after[free[i]] = after[free[j]] = CELL_EMPTY;
                if (SolveBoard(after).verdict == Verdict::unwinnable) return {free[i], free[j]};
            }
        return {NO_TILE, NO_TILE};
    }
    // Clears the board by the solver's pairs, clicked, the screen taken
    // after every click; a pair every `keysEvery` is played with the keys.
    void ClearByClicks(size_t keysEvery = 0) {
        const SolveResult clearing = SolveBoard(game.board());
        ASSERT_EQ(clearing.verdict, Verdict::winnable);
        for (size_t i = 0; i < clearing.pairs.size(); ++i) {
            const SolverPair& p = clearing.pairs[i];
            if (keysEvery && i % keysEvery == keysEvery - 1) {
                TabTo(p.first);
                Key(VK_SPACE, "space");
                TabTo(p.second);
                Key(VK_RETURN, "enter");
            } else {
                Click(p.first, "click");
                Click(p.second, "click");
            }
        }
    }
    void TabTo(TileIndex t) {
        for (int i = 0; i < FULL_BOARD_TILES && shell.focus.tile != t; ++i) Key(VK_TAB, "tab");
        ASSERT_EQ(shell.focus.tile, t);
    }
    // A fair win: the message, the winner's name, then the table.
    void AnswerTheWin() {
        desktop.AnswerMessageBox(IDOK);
        desktop.AnswerDialog({Step::Press(IDOK)});
        desktop.AnswerDialog({Step::Press(IDOK)});
    }

    // Compares the screens with the scene's recorded ones, or records them.
    void Check(const std::string& scene) {
        ASSERT_TRUE(desktop.Seen().failures.empty()) << desktop.Seen().failures.front();
        EXPECT_EQ(desktop.AnswersLeft(), 0u);
        const char* record = std::getenv("TANZURI_RECORD_SCREENS");
        if (record && *record) {
            std::ofstream out(record, std::ios::app);
            for (size_t i = 0; i < screens.size(); ++i)
                out << scene << ' ' << i << ' ' << screens[i].hash << ' ' << screens[i].label << '\n';
            return;
        }
        std::ifstream in(std::string(SCREENS_GOLDEN));
        ASSERT_TRUE(in) << SCREENS_GOLDEN;
        std::vector<Screen> recorded;
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string name, hash;
            size_t index = 0;
            fields >> name >> index >> hash;
            if (name != scene) continue;
            std::string label;
            std::getline(fields >> std::ws, label);
            ASSERT_EQ(index, recorded.size()) << line;
            recorded.push_back({label, hash});
        }
        ASSERT_EQ(screens.size(), recorded.size()) << scene;
        for (size_t i = 0; i < screens.size(); ++i) {
            ASSERT_EQ(screens[i].label, recorded[i].label) << scene << " screen " << i;
            EXPECT_EQ(screens[i].hash, recorded[i].hash) << scene << " screen " << i << ": " << screens[i].label;
        }
    }

    std::vector<Screen> screens;
};

// Game 1: hints, the right button over the selection and the hint, the
// solver's pair under the keyboard's frame, undo and shuffle with a tile
// selected, a mismatch, two losing moves taken back at once, then the rest
// cleared with clicks and keys: an unfair win.
TEST_F(Screens, AGameWithEveryKindOfHelp) {
    Open(800, 600, true, true, false);
    Deal(1);
    Command(CMD_HINT, "hint");
    Command(CMD_HINT, "hint away");
    Command(CMD_HINT, "hint");
    Click({4, 10, 0}, "click in a hint");
    Command(CMD_HINT, "hint away");
    Click({4, 10, 0}, "click");
    Command(CMD_HINT, "hint with a selection");
    Command(CMD_HINT, "hint away");
    RightDown({6, 12, 0});  // the selected tile's partner: the selection is in the line
    RightUp();
    RightDown({2, 14, 0});
    Command(CMD_HINT, "hint while held");
    RightUp();
    Command(CMD_HINT, "hint away");
    RightDown({6, 12, 0});
    Click({6, 12, 0}, "click while held");  // the pair goes, and the line with it
    RightUp();
    Command(CMD_SOLVER_HINT, "solver pair");
    Key(VK_TAB, "tab");
    Key(VK_TAB, "tab");
    Key(VK_RIGHT, "right");
    Key(VK_NEXT, "page down");
    Key(VK_SPACE, "space");  // puts the solver's pair away
    Command(CMD_SOLVER_HINT, "solver pair");
    Command(CMD_SOLVER_HINT, "solver pair away");
    Command(CMD_SOLVER_HINT, "solver pair");
    TabTo(game.solverPair().tiles[0]);
    Key(VK_TAB, "tab");
    Command(CMD_HINT, "hint over the solver's pair");
    Key(VK_TAB, "tab");
    Command(CMD_HINT, "hint away");
    Key(VK_ESCAPE, "escape");
    const TileIndex selected = FreeTiles().back();
    Click(selected, "click");
    Click(Mismatch(selected), "mismatch");
    Click(selected, "click");
    Click(selected, "click again");
    const SolveResult next = SolveBoard(game.board());
    ASSERT_EQ(next.verdict, Verdict::winnable);
    Click(next.pairs[0].first, "click");
    Click(next.pairs[0].second, "click");
    Click(next.pairs[1].first, "click");
    Command(CMD_UNDO, "undo with a selection");
    Key(VK_HOME, "home");
    Command(CMD_SHUFFLE, "shuffle with a selection");
    Command(CMD_HINT, "hint after the shuffle");
    Command(CMD_HINT, "hint away");
    Key(VK_ESCAPE, "escape");
    // On until some pair would lose the game.
    for (int move = 0; move < 40 && LosingPair().first == NO_TILE; ++move) {
        const SolveResult on = SolveBoard(game.board());
        ASSERT_EQ(on.verdict, Verdict::winnable);
        Click(on.pairs[0].first, "click");
        Click(on.pairs[0].second, "click");
    }
    for (int move = 0; move < 2; ++move) {
        const auto [a, b] = LosingPair();
        ASSERT_NE(a, NO_TILE);
        Click(a, "losing click");
        Click(b, "losing click");
    }
    desktop.AnswerMessageBox(IDOK);
    Command(CMD_SOLVER_HINT, "solver finds nothing");
    Key(VK_TAB, "tab");
    Command(CMD_BACK_TO_WINNABLE, "back to winnable");
    Key(VK_TAB, "tab");
    Command(CMD_BACK_TO_WINNABLE, "already winnable");
    desktop.AnswerMessageBox(IDOK);  // an unfair win: the message and the table come at once
    desktop.AnswerDialog({Step::Press(IDOK)});
    ClearByClicks(9);
    ASSERT_EQ(game.state(), GameState::GameOver);
    Paint();
    Deal(2);
    Check("help");
}

// Game 9 cleared fairly: every pair, the fireworks tick by tick, the click
// that ends them and the end picture; outlined tiles on a colour.
TEST_F(Screens, AFairWinWithItsFireworks) {
    Open(760, 560, true, false, true);
    Deal(9);
    Key(VK_END, "end");
    ClearByClicks(5);
    ASSERT_EQ(game.state(), GameState::Fireworks);
    for (int tick = 0; tick < 120; ++tick) Tick(FIREWORKS_TIMER, "fireworks");
    AnswerTheWin();
    Click({13, 7, 4}, "click ends the fireworks");
    ASSERT_EQ(game.state(), GameState::GameOver);
    Paint();
    Command(CMD_REPLAY, "replay");
    Check("fireworks");
}

// The demo on the clock, left by its command; a saved dead end taken up,
// then undone; with no bars.
TEST_F(Screens, TheDemoAndADeadEnd) {
    Open(640, 480, false, true, false);
    Deal(3);
    Command(CMD_DEMO, "demo");
    for (int tick = 0; tick < 30; ++tick) Tick(CLOCK_TIMER, "demo tick");
    Command(CMD_DEMO, "demo left");
    Paint();
    GameRecord stuck{.gameNumber = 1, .tilesLeft = 6};
    stuck.board.at(0, 0, 0) = 1;
    stuck.board.at(0, 0, 1) = 2;
    stuck.board.at(8, 0, 0) = 2;
    stuck.board.at(8, 0, 1) = 1;
    stuck.board.at(16, 0, 0) = 4;
    stuck.board.at(24, 0, 0) = 5;
    stuck.moveHistory[stuck.tilesLeft / 2] = tzMove{{16, 4, 0}, {24, 4, 0}, 3, 3};
    desktop.AnswerMessageBox(IDOK);
    TakeUpGame(game, stuck);
    RepaintBoard(shell);  // as after a load
    Take("dead end loaded");
    Key(VK_TAB, "tab");
    Click({16, 0, 0}, "click at a dead end");
    Command(CMD_UNDO, "undo out of the dead end");
    Click({16, 4, 0}, "click");
    Key(VK_TAB, "tab");
    desktop.AnswerMessageBox(IDOK);
    Click({24, 4, 0}, "click into the dead end again");
    Check("demo");
}

}  // namespace
