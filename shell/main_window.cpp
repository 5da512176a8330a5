#include "shell/main_window.h"

#include <algorithm>
#include <cstring>

#include "core/commands.h"
#include "core/flow.h"
#include "display/geometry.h"
#include "records/about.h"
#include "records/game_file_commands.h"
#include "records/score_dialogs.h"
#include "shell/background_commands.h"
#include "shell/bars.h"
#include "shell/board_accessible.h"
#include "shell/board_view.h"
#include "shell/dialogs.h"
#include "shell/keyboard.h"
#include "shell/tile_set_commands.h"
#include "shell/window_placement.h"

namespace {

void Quit(Shell& shell) {
    ReleaseDisplay(shell.display);
    shell.ui.PostQuitMessage(0);
}

void OnCommand(Shell& shell, CommandId id) {
    if (OnGameCommand(shell.game, id)) return;
    Display& display = shell.display;
    switch (id) {
        case CMD_CHOOSE_NUMBER: SelectGameDialog(shell); break;
        case CMD_LOAD_GAME: LoadGame(shell.ui, shell.mainWindow(), shell.game); break;
        case CMD_SAVE_GAME: SaveGame(shell.ui, shell.mainWindow(), shell.game); break;
        case CMD_SCORES: ShowScores(shell.ui, shell.mainWindow(), shell.scores); break;
        case CMD_EXIT: Quit(shell); break;
        case CMD_DEFAULT_TILESET: UseDefaultTileSet(shell); break;
        case CMD_LOAD_TILESET: ChooseTileSet(shell); break;
        case CMD_BACKGROUND_COLOR: ChooseBackgroundColor(shell); break;
        case CMD_BACKGROUND_PICTURE: ChooseBackgroundPicture(shell); break;
        case CMD_SETUP: SetupDialog(shell); break;
        case CMD_SOUND: shell.settings.Sound = !shell.settings.Sound; break;
        case CMD_DEFAULT_BACKGROUND: UseDefaultBackground(shell); break;
        case CMD_ABOUT: ShowAbout(shell.ui, shell.mainWindow(), display.tileSet.module.get()); break;
        default: break;
    }
}

// A frame of the new screen's size, and the board laid out on it again.
void FollowNewScreen(Shell& shell) {
    RecreateFrame(shell.display, ScreenOf(shell));
    FitBoardToWindow(shell);
    PrepareFaces(shell.display);
    shell.ui.ShowWindow(shell.mainWindow(), shell.settings.Size);
    shell.ui.InvalidateRect(shell.mainWindow(), nullptr, true);
}

void SetTrackingLimits(Shell& shell, MINMAXINFO& info) {
    info.ptMinTrackSize = {MINIMUM_WINDOW_WIDTH, MinimumWindowHeight(shell.ui.GetSystemMetrics(SM_CYCAPTION),
                                                                     shell.ui.GetSystemMetrics(SM_CYMENU))};
    // Before the frame exists no screen size has been read: the platform's own limit stays.
    if (shell.display.screenWidth > 0 && shell.display.screenHeight > 0)
        info.ptMaxTrackSize = {shell.display.screenWidth, shell.display.screenHeight};
}

void FillToolTip(const Shell& shell, NMTTDISPINFOA& request) {
    if (request.hdr.idFrom > 0xFFFF) return;  // no command has such an id
    const std::string text = ToolTipFor(shell, uint16_t(request.hdr.idFrom));
    if (text.empty()) return;
    size_t length = std::min(text.size(), sizeof request.szText - 1);
    // Never cut a character in two.
    while (length < text.size() && length > 0 && (uint8_t(text[length]) & 0xC0) == 0x80) --length;
    std::memcpy(request.szText, text.data(), length);
    request.szText[length] = '\0';
    request.lpszText = request.szText;
}

}  // namespace

std::string ToolTipFor(const Shell& shell, uint16_t id) {
    const Settings& settings = shell.settings;
    switch (id) {
        case CMD_NEW_GAME: return "Новая игра";
        case CMD_REPLAY: return "Повторить игру";
        case CMD_LOAD_GAME: return "Загрузить игру";
        case CMD_SAVE_GAME: return "Сохранить игру";
        case CMD_UNDO: return shell.game.tilesLeft() == FULL_BOARD_TILES ? "Возврат невозможен" : "Возврат хода";
        case CMD_HINT:
            if (!settings.Hints) return "Подсказки выключены";
            return shell.game.state() == GameState::Hint ? "Вернуться к игре" : "Следующая подсказка";
        case CMD_SOUND: return settings.Sound ? "Выключить звук" : "Включить звук";
        default: return {};
    }
}

void TimerTick(Shell& shell, uintptr_t timerId) {
    if (timerId != uintptr_t(CLOCK_TIMER) && timerId != uintptr_t(FIREWORKS_TIMER)) return;
    OnGameTimer(shell.game, int(timerId));
}

namespace {

// The topmost tile whose face lies under a mouse message's client point.
TileIndex TileAt(const Shell& shell, LPARAM point) {
    return HitTest(shell.display.geometry, shell.game.board(), LOWORD(uintptr_t(point)), HIWORD(uintptr_t(point)));
}

LRESULT HandleMessage(Shell& shell, Window* window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    Display& display = shell.display;
    switch (message) {
        case WM_CREATE:
            // A layout made before any tile set is loaded must not divide by zero.
            display.tileSet.TileWidth = 1;
            display.tileSet.TileHeight = 1;
            display.tileSet.TileDepth = 1;
            return 0;
        case WM_DESTROY: Quit(shell); return 0;
        case WM_MOVE:
            SavePlacement(shell);
            FitBoardToWindow(shell);
            return 0;
        case WM_SIZE: ResizeBoard(shell, wParam, lParam); return 0;
        case WM_PAINT: {
            if (shell.mainWindow() != window) break;  // not yet known as the main window: validate only
            PaintWindow(shell);
            ShowStatus(shell.ui, shell.statusBar, StatusOf(shell.game));  // the game as it is now
            return 0;
        }
        case WM_GETMINMAXINFO:
            if (lParam == 0) return 0;
            SetTrackingLimits(shell, *reinterpret_cast<MINMAXINFO*>(lParam));
            return 0;
        case WM_NOTIFY:
            if (lParam != 0 && reinterpret_cast<const NMHDR*>(lParam)->code == TTN_NEEDTEXTA)
                FillToolTip(shell, *reinterpret_cast<NMTTDISPINFOA*>(lParam));
            break;
        case WM_DISPLAYCHANGE: FollowNewScreen(shell); return 0;
        case WM_DPICHANGED:
            RecreateFrame(display, ScreenOf(shell));
            return 0;  // the size message that follows lays out and paints
        case WM_COMMAND: OnCommand(shell, LOWORD(wParam)); return 0;
        case WM_TIMER: TimerTick(shell, wParam); return 0;
        case WM_OPENFILE:
            if (const auto path = shell.ui.TakeFileToOpen(wParam))
                LoadGameFromPath(shell.ui, shell.mainWindow(), shell.game, *path);
            return 0;
        case WM_LBUTTONDOWN: {
            const TileIndex hit = TileAt(shell, lParam);
            FocusClickedTile(shell, hit);
            OnBoardLeftClick(shell.game, hit);
            return 0;
        }
        case WM_KEYDOWN:
            if (OnBoardKey(shell, uint16_t(wParam))) return 0;
            break;
        case WM_RBUTTONDOWN:
            OnBoardRightDown(shell.game, TileAt(shell, lParam));
            shell.ui.SetCapture(window);
            return 0;
        case WM_RBUTTONUP:
            OnBoardRightUp(shell.game);
            shell.ui.ReleaseCapture();
            return 0;
        default: break;
    }
    return shell.ui.DefWindowProc(window, message, wParam, lParam);
}

// The messages after which the board may look different to a screen reader.
bool MayChangeTheBoard(uint32_t message, WPARAM wParam, GameState stateBefore) {
    switch (message) {
        case WM_PAINT:
        case WM_SIZE:
        case WM_COMMAND:
        case WM_OPENFILE:
        case WM_LBUTTONDOWN:
        case WM_KEYDOWN: return true;
        // The demo's moves; in play the clock only counts, and a fireworks frame draws no tiles.
        case WM_TIMER: return wParam == uintptr_t(CLOCK_TIMER) && stateBefore == GameState::Demo;
        default: return false;
    }
}

}  // namespace

LRESULT MainWindowProc(Shell& shell, Window* window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    const GameState stateBefore = shell.game.state();
    const LRESULT result = HandleMessage(shell, window, message, wParam, lParam);
    if (window == shell.mainWindow() && MayChangeTheBoard(message, wParam, stateBefore)) UpdateAccessibleBoard(shell);
    if (message != WM_DESTROY) KeepTimersInStep(shell);
    return result;
}

void KeepTimersInStep(Shell& shell) {
    constexpr uint32_t CLOCK_TIMER_PERIOD = 1000;
    constexpr uint32_t FIREWORKS_TIMER_PERIOD = 50;
    Window* main = shell.mainWindow();
    if (!main || !shell.ui.IsWindow(main)) return;
    const GameState state = shell.game.state();
    const auto keep = [&](bool wanted, int id, uint32_t period) {
        if (wanted == shell.ui.HasTimer(main, uintptr_t(id))) return;
        if (wanted)
            shell.ui.SetTimer(main, uintptr_t(id), period);
        else
            shell.ui.KillTimer(main, uintptr_t(id));
    };
    keep(state == GameState::Playing || state == GameState::Demo, CLOCK_TIMER, CLOCK_TIMER_PERIOD);
    keep(state == GameState::Fireworks, FIREWORKS_TIMER, FIREWORKS_TIMER_PERIOD);
}
