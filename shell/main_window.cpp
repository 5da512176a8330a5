/*
 * Turns the window's inputs into calls on the game, the dialogs and the display, all reached
 * through one shared Shell. Menu and toolbar commands are offered to the game first and only then
 * matched against the shell's own. After input that can change the game, AfterInput brings what
 * depends on it back in step: the screen reader's board, the timers and the pause command. Those
 * steps compare the wanted state with the present one, so they can run after every event.
 */
#include "shell/main_window.h"

#include "core/commands.h"
#include "core/flow.h"
#include "records/about.h"
#include "records/game_file_commands.h"
#include "records/rules.h"
#include "records/score_dialogs.h"
#include "shell/background_commands.h"
#include "shell/board_accessible.h"
#include "shell/board_view.h"
#include "shell/dialogs.h"
#include "shell/keyboard.h"
#include "shell/solver_search.h"
#include "shell/tile_set_commands.h"
#include "shell/window_placement.h"

namespace {

// Both the exit command and the window's close request end here. The search and the display are
// let go before the desktop is told to quit.
void Quit(Shell& shell) {
    DropSolverSearch(shell.game);  // the desktop waits for a worker still running as it goes
    ReleaseDisplay(shell.display);
    shell.desktop.Quit(0);
}

// A command the game takes never reaches the switch, and an id that neither knows is ignored.
// Loading repaints only when it reports success.
void OnMenuCommand(Shell& shell, CommandId id) {
    if (OnGameCommand(shell.game, id)) return;
    Desktop& desktop = shell.desktop;
    switch (id) {
        case CMD_CHOOSE_NUMBER: SelectGameDialog(shell); break;
        case CMD_LOAD_GAME:
            if (LoadGame(desktop, shell.game, shell.savedGamesFolder)) RepaintBoard(shell);
            break;
        case CMD_SAVE_GAME: SaveGame(desktop, shell.game, shell.savedGamesFolder); break;
        case CMD_SCORES: ShowScores(desktop, shell.program, shell.scores); break;
        case CMD_EXIT: Quit(shell); break;
        case CMD_DEFAULT_TILESET: UseDefaultTileSet(shell); break;
        case CMD_LOAD_TILESET: ChooseTileSet(shell); break;
        case CMD_BACKGROUND_COLOR: ChooseBackgroundColor(shell); break;
        case CMD_BACKGROUND_PICTURE: ChooseBackgroundPicture(shell); break;
        case CMD_SETUP: SetupDialog(shell); break;
        case CMD_SOUND: shell.settings.Sound = !shell.settings.Sound; break;
        case CMD_DEFAULT_BACKGROUND: UseDefaultBackground(shell); break;
        case CMD_RULES: ShowRules(desktop, shell.program); break;
        case CMD_ABOUT: ShowAbout(desktop, shell.program, shell.display.tileSet.module.get()); break;
        default: break;
    }
}

}  // namespace

std::string ToolTipFor(const Shell& shell, uint16_t id) {
    const Settings& settings = shell.settings;
    const Game& game = shell.game;
    switch (id) {
        case CMD_NEW_GAME: return "Новая игра";
        case CMD_REPLAY: return "Повторить игру";
        case CMD_LOAD_GAME: return "Загрузить игру";
        case CMD_SAVE_GAME: return "Сохранить игру";
        // A full board means no tile has been removed yet, so there is no move to take back.
        case CMD_UNDO: return game.tilesLeft() == FULL_BOARD_TILES ? "Возврат невозможен" : "Возврат хода";
        case CMD_HINT:
            if (!settings.Hints) return "Подсказки выключены";
            return game.state() == GameState::Hint ? "Вернуться к игре" : "Следующая подсказка";
        case CMD_SOUND: return settings.Sound ? "Выключить звук" : "Включить звук";
        default: return {};
    }
}

void MainWindowEvents::OnCommand(uint16_t command) {
    OnMenuCommand(shell_, command);
    AfterInput(true);
}

void MainWindowEvents::OnPaintBoard(Picture& band, Point origin, const Rect& area) {
    PaintBoardPixels(shell_, band, origin, area);
}

void MainWindowEvents::OnBoardMouse(const BoardMouse& mouse) {
    if (mouse.button == MouseButton::Left && mouse.action == MouseAction::Press) {
        // Looked up once, before the click can change the board, so that the focus and the game
        // act on the same tile.
        const TileIndex hit = TileAt(shell_, mouse.point);
        FocusClickedTile(shell_, hit);
        OnBoardLeftClick(shell_.game, hit);
        AfterInput(true);
    } else if (mouse.button == MouseButton::Right) {
        // Any right-button action other than a press counts as the release. Neither refreshes the
        // screen reader's board, but both may change the state that the timers follow.
        if (mouse.action == MouseAction::Press)
            OnBoardRightDown(shell_.game, TileAt(shell_, mouse.point));
        else
            OnBoardRightUp(shell_.game);
        AfterInput(false);
    }
}

bool MainWindowEvents::OnBoardKey(const BoardKey& key) {
    // The leading :: picks the free function over this member of the same name. The answer is kept
    // until AfterInput has run.
    const bool used = ::OnBoardKey(shell_, key);
    AfterInput(true);
    return used;
}

void MainWindowEvents::OnBoardResized() {
    FitBoardToWindow(shell_);
    PrepareFaces(shell_.display);
    RepaintBoard(shell_);
    AfterInput(true);
}

void MainWindowEvents::OnPlacementChanged(const Placement& placement) {
    SavePlacement(shell_, placement);
    // Set before the timers are checked, since KeepTimersInStep reads it to decide whether the
    // clock stands.
    shell_.minimised = placement.state == ShowState::Minimised;
    KeepTimersInStep(shell_);
}

void MainWindowEvents::OnTimer(int32_t id) {
    // The demo's moves change the board; in play the clock only counts.
    const bool demo = shell_.game.state() == GameState::Demo;
    if (id == CLOCK_TIMER || id == FIREWORKS_TIMER) OnGameTimer(shell_.game, id);
    if (id == SOLVER_BOX_TIMER) ShowSolverBox(shell_);
    AfterInput(id == CLOCK_TIMER && demo);
}

void MainWindowEvents::OnCloseRequested() { Quit(shell_); }

void MainWindowEvents::OnFileHandedOver(const std::string& path) {
    DropSolverSearch(shell_.game);  // as the load command does, before any box it may bring
    if (LoadGameFromPath(shell_.desktop, shell_.game, path)) RepaintBoard(shell_);
    AfterInput(true);
}

std::string MainWindowEvents::ToolTipFor(uint16_t command) { return ::ToolTipFor(shell_, command); }

void MainWindowEvents::AfterInput(bool boardMayHaveChanged) {
    if (boardMayHaveChanged) UpdateAccessibleBoard(shell_);
    KeepTimersInStep(shell_);
    KeepPauseCommandInStep(shell_);
}

void KeepTimersInStep(Shell& shell) {
    constexpr int32_t CLOCK_TIMER_PERIOD = 1000;
    constexpr int32_t FIREWORKS_TIMER_PERIOD = 50;
    const GameState state = shell.game.state();
    // A minimised window shows no clock, so it need not run.
    const bool clockStands = shell.game.paused() || (shell.minimised && shell.settings.PauseWhenMinimized);
    const auto keep = [&](bool wanted, int32_t id, int32_t period) {
        // Without this check every key or click would start a running timer again and could put
        // off its next tick.
        if (wanted == shell.desktop.TimerRunning(id)) return;
        if (wanted)
            shell.desktop.StartTimer(id, period);
        else
            shell.desktop.StopTimer(id);
    };
    // For example, minimising during play with PauseWhenMinimized on makes the clock unwanted and
    // stops it; restoring the window starts it again at 1000 ms. With the setting off it keeps
    // running.
    keep((state == GameState::Playing || state == GameState::Demo) && !clockStands, CLOCK_TIMER, CLOCK_TIMER_PERIOD);
    keep(state == GameState::Fireworks, FIREWORKS_TIMER, FIREWORKS_TIMER_PERIOD);
}

void KeepPauseCommandInStep(Shell& shell) {
    const bool allowed = CanPause(shell.game.state());
    if (shell.desktop.CommandEnabled(CMD_PAUSE) != allowed) shell.desktop.EnableCommand(CMD_PAUSE, allowed);
}
