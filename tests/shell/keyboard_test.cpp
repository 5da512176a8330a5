// Keyboard play in the main window on the headless backend: the key map,
// the focus frame shown by the first board key and hidden by a click, the
// frame leaving no pixel behind on either background and at two sizes, and
// a whole game won with the keys alone.
#include <gtest/gtest.h>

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

struct KeyRow {
    uint16_t key;
    KeyModifiers modifiers;
    std::optional<BoardKey::Action> action;
    FocusMove move;
};

const KeyRow KEY_MAP[] = {
    {VK_LEFT, {}, BoardKey::Move, FocusMove::Left},
    {VK_RIGHT, {}, BoardKey::Move, FocusMove::Right},
    {VK_UP, {}, BoardKey::Move, FocusMove::Up},
    {VK_DOWN, {}, BoardKey::Move, FocusMove::Down},
    {VK_PRIOR, {}, BoardKey::Move, FocusMove::LayerUp},
    {VK_NEXT, {}, BoardKey::Move, FocusMove::LayerDown},
    {VK_HOME, {}, BoardKey::Move, FocusMove::RowStart},
    {VK_END, {}, BoardKey::Move, FocusMove::RowEnd},
    {VK_TAB, {}, BoardKey::Move, FocusMove::NextFree},
    {VK_TAB, {.shift = true}, BoardKey::Move, FocusMove::PreviousFree},
    {VK_RIGHT, {.shift = true}, BoardKey::Move, FocusMove::Right},
    {VK_SPACE, {}, BoardKey::Press, {}},
    {VK_RETURN, {}, BoardKey::Press, {}},
    {VK_ESCAPE, {}, BoardKey::Drop, {}},
    // The accelerators' keys and Ctrl or Alt with a board key are not board keys.
    {VK_BACK, {}, std::nullopt, {}},
    {VK_F2, {}, std::nullopt, {}},
    {'L', {.control = true}, std::nullopt, {}},
    {VK_LEFT, {.control = true}, std::nullopt, {}},
    {VK_TAB, {.alt = true}, std::nullopt, {}},
    {'A', {}, std::nullopt, {}},
};

TEST(BoardKeyFor, TheKeyMap) {
    for (const KeyRow& row : KEY_MAP) {
        const std::optional<BoardKey> key = BoardKeyFor(row.key, row.modifiers);
        ASSERT_EQ(key.has_value(), row.action.has_value()) << row.key;
        if (!key) continue;
        EXPECT_EQ(key->action, *row.action) << row.key;
        if (key->action == BoardKey::Move) {
            EXPECT_EQ(key->move, row.move) << row.key;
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
    void Open(int32_t bitmapBackground) {
        settings.BitmapBackground = bitmapBackground;
        main = OpenMainWindow(
            [this](Window* w, uint32_t m, WPARAM wp, LPARAM lp) { return MainWindowProc(shell, w, m, wp, lp); },
            WS_OVERLAPPEDWINDOW);
        ASSERT_NE(main, nullptr);
        PrepareFaces(display);
        StartNewGame(game, 9);
        Pump();
    }

    void Pump() {
        Msg msg;
        while (ui.PeekMessage(msg)) ui.DispatchMessage(msg);
    }
    void Key(uint16_t key, KeyModifiers modifiers = {}) {
        ui.OnUserKey(main, WM_KEYDOWN, key, key == VK_SPACE ? ' ' : 0, modifiers);
        Pump();
    }
    void ClickAt(Point p) {
        ui.OnUserMouse(main, WM_LBUTTONDOWN, p, MK_LBUTTON);
        ui.OnUserMouse(main, WM_LBUTTONUP, p, 0);
        Pump();
    }
    // A point of the board area with no tile under it.
    Point Nowhere() const { return {1, display.geometry.originY + 1}; }

    // The board drawn anew from the game, as a paint after being uncovered.
    std::vector<uint32_t> FreshPaint() {
        ui.InvalidateRect(main, nullptr, true);
        Pump();
        return main->surface.pixels;
    }
    uint32_t Pixel(int32_t x, int32_t y) const {
        return main->surface.pixels[size_t(y) * size_t(main->surface.width) + size_t(x)];
    }
    bool RingAt(TileIndex t) const {
        const Rect face = FaceRect(display.geometry, t);
        const int32_t x = face.left, y = face.top;
        return Pixel(x, y) == 0x000000 && Pixel(x + 1, y + 1) == 0xFFC800 && Pixel(x + 2, y + 2) == 0x000000;
    }
    // Tab through the free tiles until the focus is on the tile.
    void TabTo(TileIndex t) {
        for (int i = 0; i < FULL_BOARD_TILES && shell.focus.tile != t; ++i) Key(VK_TAB);
        ASSERT_EQ(shell.focus.tile, t);
    }

    Window* main = nullptr;
};

TEST_F(KeyboardPlay, FirstKeyShowsTheFocusAndAClickHidesIt) {
    Open(1);
    const std::vector<uint32_t> before = main->surface.pixels;
    Key(VK_RIGHT);  // only shows: on the first free tile, not one further
    EXPECT_TRUE(shell.focus.shown);
    EXPECT_EQ(shell.focus.tile, FirstFreeTile(game.board()));
    EXPECT_TRUE(RingAt(shell.focus.tile));
    Key(VK_RIGHT);
    EXPECT_EQ(shell.focus.tile, MoveFocus(game.board(), FirstFreeTile(game.board()), FocusMove::Right));

    // A click selects, moves the focus there and hides the frame; the next
    // key shows it on the selected tile.
    const TileIndex clicked{28, 7, 0};
    ClickAt(FaceCentre(clicked));
    ASSERT_TRUE(game.hasSelection());
    EXPECT_FALSE(shell.focus.shown);
    EXPECT_EQ(shell.focus.tile, clicked);
    EXPECT_FALSE(RingAt(clicked));
    Key(VK_HOME);
    EXPECT_EQ(shell.focus.tile, clicked);
    EXPECT_TRUE(RingAt(clicked));
    Key(VK_ESCAPE);
    EXPECT_FALSE(game.hasSelection());
    ClickAt(Nowhere());
    EXPECT_EQ(main->surface.pixels, before);  // what a mouse player saw, to the pixel
}

// Keys that change nothing: while the demo plays and after the game.
TEST_F(KeyboardPlay, KeysOutsidePlayShowNothing) {
    Open(1);
    OnGameCommand(game, CMD_DEMO);
    const std::vector<uint32_t> before = main->surface.pixels;
    for (uint16_t k : {VK_RIGHT, VK_TAB, VK_SPACE, VK_ESCAPE}) Key(k);
    EXPECT_FALSE(shell.focus.shown);
    EXPECT_EQ(main->surface.pixels, before);
}

// The frame over the selection, over a hint, on covered tiles: whatever it
// crossed, the window is what a fresh paint of the game makes of it.
class KeyboardFrame : public KeyboardPlay, public ::testing::WithParamInterface<std::pair<int32_t, Size>> {};

TEST_P(KeyboardFrame, LeavesNoPixelBehind) {
    Open(GetParam().first);
    ui.MoveWindow(main, 0, 0, GetParam().second.cx, GetParam().second.cy, true);
    Pump();
    Key(VK_TAB);
    Key(VK_SPACE);  // the first free tile selected under the frame
    ASSERT_TRUE(game.hasSelection());
    OnGameCommand(game, CMD_HINT);
    ASSERT_EQ(game.state(), GameState::Hint);
    for (uint16_t k : {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_NEXT, VK_NEXT, VK_DOWN, VK_END,
                       VK_PRIOR, VK_UP, VK_LEFT, VK_TAB, VK_TAB, VK_TAB})
        Key(k);
    const TileIndex focused = shell.focus.tile;
    EXPECT_TRUE(RingAt(focused));
    const std::vector<uint32_t> live = main->surface.pixels;
    EXPECT_EQ(FreshPaint(), live);
    EXPECT_TRUE(RingAt(focused));
    // Each tile of the hint line in turn, then the frame goes: no trace.
    for (int i = 0; i < 4; ++i) {
        Key(VK_TAB, {.shift = true});
        const std::vector<uint32_t> now = main->surface.pixels;
        EXPECT_EQ(FreshPaint(), now) << i;
    }
    Key(VK_SPACE);  // puts the hint away
    EXPECT_EQ(game.state(), GameState::Playing);
    ClickAt(Nowhere());
    EXPECT_FALSE(RingAt(focused));
    const std::vector<uint32_t> hidden = main->surface.pixels;
    EXPECT_EQ(FreshPaint(), hidden);
}

// The solver's pair is one of the marks the frame must leave as it found them.
TEST_F(KeyboardPlay, TheFrameCrossesTheSolversPairWithoutATrace) {
    Open(1);
    OnGameCommand(game, CMD_SOLVER_HINT);
    ASSERT_TRUE(game.solverPairShown());
    Key(VK_TAB);
    TabTo(game.solverPair().tiles[0]);
    Key(VK_TAB);
    TabTo(game.solverPair().tiles[1]);
    Key(VK_TAB);
    ASSERT_TRUE(game.solverPairShown());
    const std::vector<uint32_t> live = main->surface.pixels;
    EXPECT_EQ(FreshPaint(), live);
}

INSTANTIATE_TEST_SUITE_P(BackgroundsAndSizes, KeyboardFrame,
                         ::testing::Values(std::pair{1, Size{800, 600}}, std::pair{0, Size{800, 600}},
                                           std::pair{1, Size{420, 330}}, std::pair{0, Size{1200, 900}}),
                         [](const auto& info) {
                             return std::string(info.param.first ? "Picture" : "Colour") +
                                    std::to_string(info.param.second.cx);
                         });

TEST_F(KeyboardPlay, TheFocusMovesOnWhenItsTileIsTaken) {
    Open(0);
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
    OnGameCommand(game, CMD_UNDO);
    EXPECT_EQ(game.tilesLeft(), 144u);
    EXPECT_EQ(shell.focus.tile, focused);
    EXPECT_TRUE(RingAt(focused));
    const std::vector<uint32_t> live = main->surface.pixels;
    EXPECT_EQ(FreshPaint(), live);
}

TEST_F(KeyboardPlay, AKeyboardPlayerWinsAWholeGame) {
    Open(1);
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
    backend.AnswerMessageBox(IDOK);
    backend.AnswerDialog({ScriptStep::PressButton(IDOK)});
    backend.AnswerDialog({ScriptStep::PressButton(IDOK)});
    Key(VK_SPACE);
    EXPECT_EQ(game.state(), GameState::GameOver);
    EXPECT_EQ(shell.scores[0].gameNumber, 9);
}

}  // namespace

namespace {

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
// the selection and the focus; nothing once the board is gone.
TEST_F(KeyboardPlay, TheBoardAsAScreenReaderHearsIt) {
    Open(1);
    FreshPaint();
    const AccessibleParts& told = main->accessible;
    ASSERT_EQ(told.parts.size(), 144u);
    EXPECT_EQ(told.focus, -1);
    Key(VK_HOME);
    Key(VK_SPACE);  // (0,7,0) selected
    Key(VK_RIGHT);  // (2,6,0), closed
    const auto part = [&told](TileIndex t) -> const AccessiblePart* {
        for (const AccessiblePart& p : told.parts)
            if (p.id == CellOffset(t.x, t.y, t.z)) return &p;
        return nullptr;
    };
    const AccessiblePart* selected = part({0, 7, 0});
    const AccessiblePart* focused = part({2, 6, 0});
    const AccessiblePart* top = part({13, 7, 4});
    ASSERT_TRUE(selected && focused && top);
    EXPECT_EQ(selected->name, TileFaceName(game.board().at(0, 7, 0)));
    EXPECT_EQ(selected->description, "свободна, выбрана, слой 1");
    EXPECT_TRUE(selected->selected);
    EXPECT_EQ(focused->description, "закрыта, слой 1");
    EXPECT_EQ(top->description, "свободна, слой 5");
    EXPECT_EQ(told.focus, focused->id);
    EXPECT_EQ(focused->rect.left, FaceRect(display.geometry, {2, 6, 0}).left);
    EXPECT_EQ(focused->rect.bottom - focused->rect.top, display.geometry.tileHeight);
    // The demo plays with no focus of the player's.
    OnGameCommand(game, CMD_DEMO);
    FreshPaint();
    EXPECT_EQ(told.parts.size(), 144u);
    EXPECT_EQ(told.focus, -1);
}

// The demo's moves come on the clock's ticks, and the reader hears each.
TEST_F(KeyboardPlay, TheReaderHearsTheDemosMoves) {
    Open(0);
    OnGameCommand(game, CMD_DEMO);
    FreshPaint();
    for (int tick = 0; tick < 50 && game.tilesLeft() > 140; ++tick)
        MainWindowProc(shell, main, WM_TIMER, uintptr_t(CLOCK_TIMER), 0);
    ASSERT_LE(game.tilesLeft(), 140u);
    EXPECT_EQ(main->accessible.parts.size(), game.tilesLeft());
}

}  // namespace
