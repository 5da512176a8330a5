// Keyboard play in the main window on the headless desktop: the key map,
// the focus frame shown by the first board key and hidden by a click, the
// frame leaving no pixel behind on either background and at three sizes, a
// whole game won with the keys alone, and the board as a screen reader
// hears it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/board_lines.h"
#include "core/board_rules.h"
#include "core/flow.h"
#include "display/geometry.h"
#include "shell/face_names.h"
#include "shell/keyboard.h"
#include "shell/main_window.h"
#include "tests/shell/headless_shell.h"

namespace {

using Step = HeadlessDesktop::Step;

BoardKey Pressed(uint16_t virtualKey, bool shift = false) {
    const uint32_t character = virtualKey == VK_SPACE ? ' ' : virtualKey == VK_RETURN ? '\r' : 0;
    return {.virtualKey = virtualKey, .character = character, .shift = shift};
}

struct KeyRow {
    BoardKey key;
    std::optional<BoardKeyAction::Action> action;
    FocusMove move;
};

const KeyRow KEY_MAP[] = {
    {{VK_LEFT}, BoardKeyAction::Move, FocusMove::Left},
    {{VK_RIGHT}, BoardKeyAction::Move, FocusMove::Right},
    {{VK_UP}, BoardKeyAction::Move, FocusMove::Up},
    {{VK_DOWN}, BoardKeyAction::Move, FocusMove::Down},
    {{VK_PRIOR}, BoardKeyAction::Move, FocusMove::LayerUp},
    {{VK_NEXT}, BoardKeyAction::Move, FocusMove::LayerDown},
    {{VK_HOME}, BoardKeyAction::Move, FocusMove::RowStart},
    {{VK_END}, BoardKeyAction::Move, FocusMove::RowEnd},
    {{VK_TAB}, BoardKeyAction::Move, FocusMove::NextFree},
    {{VK_TAB, 0, true}, BoardKeyAction::Move, FocusMove::PreviousFree},
    {{VK_RIGHT, 0, true}, BoardKeyAction::Move, FocusMove::Right},
    {{VK_SPACE, ' '}, BoardKeyAction::Press, {}},
    {{VK_RETURN, '\r'}, BoardKeyAction::Press, {}},
    {{VK_ESCAPE}, BoardKeyAction::Drop, {}},
    // The shortcuts' keys and Ctrl or Alt with a board key are not board keys.
    {{VK_BACK}, std::nullopt, {}},
    {{VK_F2}, std::nullopt, {}},
    {{'L', 'l', false, true}, std::nullopt, {}},
    {{VK_LEFT, 0, false, true}, std::nullopt, {}},
    {{VK_TAB, 0, false, false, true}, std::nullopt, {}},
    {{'A', 'a'}, std::nullopt, {}},
};

TEST(BoardKeyFor, TheKeyMap) {
    for (const KeyRow& row : KEY_MAP) {
        SCOPED_TRACE(row.key.virtualKey);
        const std::optional<BoardKeyAction> key = BoardKeyFor(row.key);
        ASSERT_EQ(key.has_value(), row.action.has_value());
        if (!key) continue;
        EXPECT_EQ(key->action, *row.action);
        if (key->action == BoardKeyAction::Move) {
            EXPECT_EQ(key->move, row.move);
        }
    }
}

// The pairs that clear the board, by a search over the board functions.
bool Solve(Board& board, uint32_t left, std::unordered_set<std::string>& seen,
           std::vector<std::pair<TileIndex, TileIndex>>& pairs) {
    if (left == 0) return true;
    if (!seen.insert(std::string(reinterpret_cast<const char*>(board.cells.data()), sizeof board.cells)).second)
        return false;
    MatchLines lines{};
    BuildMatchLines(board, lines);
    for (const TMatchLine& line : lines)
        for (int i = 0; i < line.count; ++i)
            for (int j = i + 1; j < line.count; ++j) {
                const TileIndex a = line.tiles[size_t(i)], b = line.tiles[size_t(j)];
                const int32_t kindA = board[a], kindB = board[b];
                board[a] = board[b] = CELL_EMPTY;
                pairs.emplace_back(a, b);
                if (Solve(board, left - 2, seen, pairs)) return true;
                pairs.pop_back();
                board[a] = kindA;
                board[b] = kindB;
            }
    return false;
}

class KeyboardPlay : public ::testing::Test, protected HeadlessShell {
protected:
    void Open(bool bitmapBackground) {
        settings.BitmapBackground = bitmapBackground;
        ASSERT_TRUE(OpenMainWindow());
        StartNewGame(game, 9);
        KeepTimersInStep(shell);
    }
    void TearDown() override {
        for (const std::string& failure : desktop.Seen().failures) ADD_FAILURE() << failure;
    }

    void Key(uint16_t key, bool shift = false) { desktop.Key(Pressed(key, shift)); }
    // A point of the board with no tile under it.
    static Point Nowhere() { return {1, 1}; }

    // What the player sees now.
    std::vector<uint32_t> Shown() { return desktop.Board().pixels; }
    // The board drawn anew from the game, as after the frame was lost.
    std::vector<uint32_t> FreshPaint() {
        RepaintBoard(shell);
        return desktop.Board().pixels;
    }
    bool RingAt(TileIndex t) {
        const Picture& board = desktop.Board();
        const Rect face = FaceRect(display.geometry, t);
        const int32_t x = face.left, y = face.top;
        return board.at(x, y) == 0x000000 && board.at(x + 1, y + 1) == 0xFFC800 && board.at(x + 2, y + 2) == 0x000000;
    }
    // Tab through the free tiles until the focus is on the tile.
    void TabTo(TileIndex t) {
        for (int i = 0; i < FULL_BOARD_TILES && shell.focus.tile != t; ++i) Key(VK_TAB);
        ASSERT_EQ(shell.focus.tile, t);
    }
    const AccessibleParts& Told() const { return desktop.Window().accessible; }
    const AccessiblePart* ToldOf(TileIndex t) const {
        for (const AccessiblePart& p : Told().parts)
            if (p.id == CellOffset(t.x, t.y, t.z)) return &p;
        return nullptr;
    }
};

TEST_F(KeyboardPlay, FirstKeyShowsTheFocusAndAClickHidesIt) {
    Open(true);
    const std::vector<uint32_t> before = Shown();
    Key(VK_RIGHT);  // only shows: on the first free tile, not one further
    EXPECT_TRUE(shell.focus.shown);
    EXPECT_EQ(shell.focus.tile, FirstFreeTile(game.board()));
    EXPECT_TRUE(RingAt(shell.focus.tile));
    Key(VK_RIGHT);
    EXPECT_EQ(shell.focus.tile, MoveFocus(game.board(), FirstFreeTile(game.board()), FocusMove::Right));
    EXPECT_TRUE(RingAt(shell.focus.tile));
    EXPECT_FALSE(RingAt(FirstFreeTile(game.board())));

    // A click selects, moves the focus there and hides the frame; the next
    // key shows it on the selected tile.
    const TileIndex clicked{28, 7, 0};
    desktop.Click(FaceCentre(clicked));
    ASSERT_TRUE(game.hasSelection());
    EXPECT_FALSE(shell.focus.shown);
    EXPECT_EQ(shell.focus.tile, clicked);
    EXPECT_FALSE(RingAt(clicked));
    Key(VK_HOME);
    EXPECT_EQ(shell.focus.tile, clicked);
    EXPECT_TRUE(RingAt(clicked));
    Key(VK_ESCAPE);
    EXPECT_FALSE(game.hasSelection());
    desktop.Click(Nowhere());
    EXPECT_EQ(Shown(), before);  // what a mouse player saw, to the pixel
}

// Keys that change nothing: while the demo plays and after the game.
TEST_F(KeyboardPlay, KeysOutsidePlayShowNothing) {
    Open(true);
    const auto endTheGame = [&] {
        TakeUpGame(game, {.gameNumber = 9});  // a cleared board: the fireworks
        desktop.AnswerMessageBox(IDOK);
        desktop.AnswerDialog({Step::Press(IDOK)});  // the name
        desktop.AnswerDialog({Step::Press(IDOK)});  // the table
        desktop.ChooseMenu(CMD_NEW_GAME);           // which only ends the fireworks
    };
    const struct {
        GameState state;
        std::function<void()> enter;
    } cases[] = {{GameState::Demo, [&] { desktop.ChooseMenu(CMD_DEMO); }}, {GameState::GameOver, endTheGame}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.state));
        c.enter();
        ASSERT_EQ(game.state(), c.state);
        const std::vector<uint32_t> before = Shown();
        for (uint16_t k : {VK_RIGHT, VK_TAB, VK_SPACE, VK_ESCAPE}) Key(k);
        EXPECT_FALSE(shell.focus.shown);
        EXPECT_EQ(game.state(), c.state);
        EXPECT_EQ(Shown(), before);
        EXPECT_EQ(Told().focus, -1);
    }
}

// The frame over the selection, over a hint, on covered tiles: whatever it
// crossed, the window is what a fresh paint of the game makes of it.
class KeyboardFrame : public KeyboardPlay, public ::testing::WithParamInterface<std::pair<bool, Size>> {};

TEST_P(KeyboardFrame, LeavesNoPixelBehind) {
    Open(GetParam().first);
    desktop.Resize(GetParam().second);
    Key(VK_TAB);
    Key(VK_SPACE);  // the first free tile selected under the frame
    ASSERT_TRUE(game.hasSelection());
    desktop.ChooseMenu(CMD_HINT);
    ASSERT_EQ(game.state(), GameState::Hint);
    for (uint16_t k : {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_NEXT, VK_NEXT, VK_DOWN, VK_END,
                       VK_PRIOR, VK_UP, VK_LEFT, VK_TAB, VK_TAB, VK_TAB})
        Key(k);
    const TileIndex focused = shell.focus.tile;
    EXPECT_TRUE(RingAt(focused));
    const std::vector<uint32_t> live = Shown();
    EXPECT_EQ(FreshPaint(), live);
    EXPECT_TRUE(RingAt(focused));
    // Each tile of the hint line in turn, then the frame goes: no trace.
    for (int i = 0; i < 4; ++i) {
        Key(VK_TAB, true);
        const std::vector<uint32_t> now = Shown();
        EXPECT_EQ(FreshPaint(), now) << i;
    }
    Key(VK_SPACE);  // puts the hint away
    EXPECT_EQ(game.state(), GameState::Playing);
    desktop.Click(Nowhere());
    EXPECT_FALSE(RingAt(focused));
    const std::vector<uint32_t> hidden = Shown();
    EXPECT_EQ(FreshPaint(), hidden);
}

// The smallest window the player can size, the one the tests open, and the whole work area.
INSTANTIATE_TEST_SUITE_P(BackgroundsAndSizes, KeyboardFrame,
                         ::testing::Values(std::pair{true, Size{800, 600}}, std::pair{false, Size{800, 600}},
                                           std::pair{true, Size{601, 478}}, std::pair{false, Size{1024, 744}}),
                         [](const auto& info) {
                             return std::string(info.param.first ? "Picture" : "Colour") +
                                    std::to_string(info.param.second.cx);
                         });

// The solver's pair is one of the marks the frame must leave as it found them.
TEST_F(KeyboardPlay, TheFrameCrossesTheSolversPairWithoutATrace) {
    Open(true);
    desktop.ChooseMenu(CMD_SOLVER_HINT);
    ASSERT_TRUE(game.solverPairShown());
    Key(VK_TAB);
    TabTo(game.solverPair().tiles[0]);
    Key(VK_TAB);
    TabTo(game.solverPair().tiles[1]);
    Key(VK_TAB);
    ASSERT_TRUE(game.solverPairShown());
    const std::vector<uint32_t> live = Shown();
    EXPECT_EQ(FreshPaint(), live);
}

TEST_F(KeyboardPlay, TheFocusMovesOnWhenItsTileIsTaken) {
    Open(false);
    Key(VK_TAB);  // (0,7,0); game 9 pairs it with a free tile found below
    const TileIndex first = shell.focus.tile;
    TileIndex partner = NO_TILE;
    ForEachCell([&](int x, int y, int z) {
        const TileIndex t{x, y, z};
        if (partner == NO_TILE && t != first && game.board()[t] != CELL_EMPTY && IsTileFree(game.board(), t) &&
            TilesMatch(game.board()[t], game.board()[first]))
            partner = t;
    });
    ASSERT_NE(partner, NO_TILE);
    Key(VK_SPACE);
    TabTo(partner);
    Key(VK_SPACE);
    ASSERT_EQ(game.tilesLeft(), 142u);
    EXPECT_EQ(shell.focus.tile, NearestTile(game.board(), partner));
    EXPECT_NE(shell.focus.tile, partner);
    EXPECT_TRUE(RingAt(shell.focus.tile));
    // Undo puts the pair back and redraws the board; the focus stays.
    const TileIndex focused = shell.focus.tile;
    Key(VK_BACK);
    EXPECT_EQ(game.tilesLeft(), 144u);
    EXPECT_EQ(shell.focus.tile, focused);
    EXPECT_TRUE(RingAt(focused));
    const std::vector<uint32_t> live = Shown();
    EXPECT_EQ(FreshPaint(), live);
}

TEST_F(KeyboardPlay, AKeyboardPlayerWinsAWholeGame) {
    Open(true);
    Board board = game.board();
    std::unordered_set<std::string> seen;
    std::vector<std::pair<TileIndex, TileIndex>> pairs;
    ASSERT_TRUE(Solve(board, game.tilesLeft(), seen, pairs));  // game 9 clears
    ASSERT_EQ(pairs.size(), 72u);
    Key(VK_HOME);  // shows the focus
    for (const auto& [a, b] : pairs) {
        const uint32_t left = game.tilesLeft();
        TabTo(a);
        Key(VK_SPACE);
        TabTo(b);
        Key(left == 2 ? VK_RETURN : VK_SPACE);
        ASSERT_EQ(game.tilesLeft(), left - 2);
    }
    EXPECT_EQ(game.state(), GameState::Fireworks);
    // The win message, the winner's name and the table, all by Enter.
    desktop.AnswerMessageBox(IDOK);
    desktop.AnswerDialog({Step::Press(IDOK)});
    desktop.AnswerDialog({Step::Press(IDOK)});
    Key(VK_SPACE);
    EXPECT_EQ(game.state(), GameState::GameOver);
    EXPECT_EQ(shell.scores[0].gameNumber, 9);
    EXPECT_EQ(desktop.AnswersLeft(), 0u);
}

TEST(TileFaceName, EveryKindHasItsFace) {
    const std::pair<int32_t, const char*> names[] = {
        {1, "Точки 1"},
        {7, "Точки 7"},
        {9, "Точки 9"},
        {10, "Белый дракон"},
        {11, "Бамбук 1"},
        {13, "Бамбук 3"},
        {20, "Зелёный дракон"},
        {25, "Иероглифы 5"},
        {30, "Красный дракон"},
        {31, "Северный ветер"},
        {32, "Южный ветер"},
        {33, "Восточный ветер"},
        {34, "Западный ветер"},
        {35, "Цветок: слива"},
        {36, "Цветок: орхидея"},
        {37, "Цветок: хризантема"},
        {38, "Цветок: бамбук"},
        {39, "Весна"},
        {40, "Лето"},
        {41, "Осень"},
        {42, "Зима"},
        {0, ""},
        {43, ""},
        {-1, ""},
    };
    for (const auto& [kind, name] : names) EXPECT_EQ(TileFaceName(kind), name) << kind;
}

// What the screen reader is told after a few keys: every tile, its state,
// the selection and the focus; no focus while the demo plays.
TEST_F(KeyboardPlay, TheBoardAsAScreenReaderHearsIt) {
    Open(true);
    Key(VK_HOME);   // shows the focus on (0,7,0)
    Key(VK_SPACE);  // selects it
    Key(VK_RIGHT);  // (2,6,0), closed
    ASSERT_EQ(Told().parts.size(), 144u);
    const AccessiblePart* selected = ToldOf({0, 7, 0});
    const AccessiblePart* focused = ToldOf({2, 6, 0});
    const AccessiblePart* top = ToldOf({13, 7, 4});
    ASSERT_TRUE(selected && focused && top);
    EXPECT_EQ(selected->name, TileFaceName(game.board().at(0, 7, 0)));
    EXPECT_EQ(selected->description, "свободна, выбрана, слой 1");
    EXPECT_TRUE(selected->selected);
    EXPECT_EQ(focused->description, "закрыта, слой 1");
    EXPECT_FALSE(focused->selected);
    EXPECT_EQ(top->description, "свободна, слой 5");
    EXPECT_EQ(Told().focus, focused->id);
    EXPECT_EQ(focused->rect, FaceRect(display.geometry, {2, 6, 0}));
    EXPECT_EQ(focused->rect.bottom - focused->rect.top, display.geometry.tileHeight);

    // A click hides the frame, and with it the reader's focus.
    desktop.Click(Nowhere());
    EXPECT_EQ(Told().focus, -1);
    // The demo plays with no focus of the player's.
    Key(VK_HOME);
    desktop.ChooseMenu(CMD_DEMO);
    EXPECT_EQ(Told().parts.size(), 144u);
    EXPECT_EQ(Told().focus, -1);
}

// The demo's moves come on the clock's ticks, and the reader hears each.
TEST_F(KeyboardPlay, TheReaderHearsTheDemosMoves) {
    Open(false);
    desktop.ChooseMenu(CMD_DEMO);
    for (int tick = 0; tick < 50 && game.tilesLeft() > 140; ++tick) desktop.AdvanceTime(1000);
    ASSERT_LE(game.tilesLeft(), 140u);
    EXPECT_EQ(Told().parts.size(), game.tilesLeft());
    ForEachCell([&](int x, int y, int z) {
        if (game.board().at(x, y, z) != CELL_EMPTY) {
            EXPECT_NE(ToldOf({x, y, z}), nullptr) << x << "," << y << "," << z;
        }
    });
}

// The reader hears the whole board from the moment the program has started,
// before any key.
TEST(ScreenReaderAtStart, HearsTheDealtBoard) {
    TempFolder userFolder, machineFolder;
    Registry registry{RegistryFolders{userFolder.path(), machineFolder.path()}};
    HeadlessDesktop desktop;
    const ProgramModule program{EmbeddedResources()};
    size_t partsTold = 0;
    desktop.Then([&] {
        partsTold = desktop.Window().accessible.parts.size();
        desktop.PressCloseBox();
    });
    EXPECT_EQ(RunProgram(desktop, registry, program), 0);
    EXPECT_EQ(partsTold, 144u);
    for (const std::string& failure : desktop.Seen().failures) ADD_FAILURE() << failure;
}

}  // namespace
