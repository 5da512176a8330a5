#include "shell/program.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/flow.h"
#include "platform/files/file_error.h"
#include "platform/templates/template_parser.h"
#include "records/error_caption.h"
#include "records/interrupted_game.h"
#include "shell/bars.h"
#include "shell/board_accessible.h"
#include "shell/board_view.h"
#include "shell/dialogs.h"
#include "shell/display_start.h"
#include "shell/main_window.h"
#include "shell/settings.h"
#include "shell/shell_host.h"
#include "shell/tile_set_commands.h"
#include "shell/window_placement.h"

namespace {

int32_t MinimumHeight(const ScreenInfo& screen) { return MinimumWindowHeight(screen.captionHeight, screen.menuHeight); }

// A stored key without a placement: a window of the smallest size, centred.
void PlaceFirstWindow(const ScreenInfo& screen, Settings& settings) {
    if (settings.PosW > 0 && settings.PosH > 0) return;
    settings.PosW = MINIMUM_WINDOW_WIDTH;
    settings.PosH = MinimumHeight(screen);
    settings.PosX = (screen.width - settings.PosW) / 2;
    settings.PosY = (screen.height - settings.PosH) / 2;
    settings.Size = SW_SHOWNORMAL;
}

// A player who never ran the game: a roomy window of two thirds of the work
// area, centred, over the built-in picture.
void SetUpFirstStart(const ScreenInfo& screen, Settings& settings) {
    const Rect area =
        screen.workArea.right > screen.workArea.left ? screen.workArea : Rect{0, 0, screen.width, screen.height};
    const int32_t areaWidth = area.right - area.left;
    const int32_t areaHeight = area.bottom - area.top;
    settings.PosW = std::max(MINIMUM_WINDOW_WIDTH, areaWidth * 2 / 3);
    settings.PosH = std::max(MinimumHeight(screen), areaHeight * 2 / 3);
    settings.PosX = area.left + std::max(0, (areaWidth - settings.PosW) / 2);
    settings.PosY = area.top + std::max(0, (areaHeight - settings.PosH) / 2);
    settings.Size = SW_SHOWNORMAL;
    settings.BackgroundColor = Settings{}.BackgroundColor;
    settings.BitmapBackground = true;
    settings.BackgroundFile = DEFAULT_PATH;
}

// The copy that already runs has a folder of its own. The path names the
// file the kernel would open here: links resolved before "..", never the
// text folded, so a path to nothing stays as it was given.
std::string AbsolutePath(std::string_view path) {
    if (path.empty()) return {};
    std::error_code error;
    if (std::filesystem::path resolved = std::filesystem::canonical(path, error); !error) return resolved.string();
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? std::string(path) : absolute.string();
}

}  // namespace

std::optional<MainWindowDescription> MainWindowFromResources(Desktop& desktop, const Module& program,
                                                             const Settings& settings) {
    auto menu = LoadMenuTemplate(program, "MENU_MAIN");
    if (!menu.value) return std::nullopt;
    MainWindowDescription description;
    description.title = MAIN_WINDOW_TITLE;
    description.windowClass = MAIN_WINDOW_CLASS;
    if (const auto icon = program.FindResource(RT_GROUP_ICON, 100))
        description.iconGroup.assign(icon->begin(), icon->end());
    description.menu = std::move(*menu.value);
    if (auto accelerators = LoadAcceleratorTemplate(program, "MENU_MAIN"); accelerators.value)
        description.accelerators = std::move(*accelerators.value);
    description.toolbar = MakeToolBar(program, settings);
    description.statusParts = StatusBarParts(desktop);
    description.placement = StoredPlacement(settings);
    description.minimumSize = {MINIMUM_WINDOW_WIDTH, MinimumHeight(desktop.Screen())};
    description.toolbarShown = settings.ToolBar;
    description.statusBarShown = settings.StatusBar;
    return description;
}

int RunProgram(Desktop& desktop, Registry& registry, const Module& program, std::string_view fileToOpen) {
    const ScreenInfo screen = desktop.Screen();
    if (screen.mouseButtons == 0) desktop.MessageBox("Мышь не найдена!", PROGRAM_ERROR_CAPTION, MB_OK | MB_ICONWARNING);
    const std::string file = AbsolutePath(fileToOpen);
    if (desktop.ActivateRunningCopy(MAIN_WINDOW_CLASS, file)) return 0;

    Settings settings;
    settings.PosH = MinimumHeight(screen);
    ShellHost host;
    Game game(host);
    Display display(settings, program);
    Shell shell{desktop, registry, program, settings, game, display};
    host.Attach(shell);
    MainWindowEvents events(shell);

    const bool tileSetChosen = TileSetStored(registry);  // asked before the load creates the key
    const bool firstStart = LoadSettings(registry, settings);
    ReadScores(registry, shell.scores);
    shell.storedScores = shell.scores;
    if (firstStart)
        SetUpFirstStart(screen, settings);
    else
        PlaceFirstWindow(screen, settings);
    if (settings.Size == SW_HIDE) settings.Size = SW_SHOWNORMAL;  // a hidden window could never be found again
    SetGameRules(game, RulesOf(settings));

    const auto description = MainWindowFromResources(desktop, program, settings);
    if (!description || !desktop.CreateMainWindow(*description, events)) return 0;
    SavePlacement(shell, desktop.MainWindowPlacement());  // where the desktop brought it onto a screen
    if (settings.FullScreen) desktop.SetFullScreen(true);

    BeginBusy(shell);
    if (!tileSetChosen) PreferSharpTileSet(shell);
    if (!StartDisplay(shell)) return 0;  // already told; nothing is saved
    desktop.StopSound();
    // A file named on the command line wins; the kept game then waits.
    const std::optional<GameRecord> kept = settings.ResumeGame && file.empty()
                                               ? TakeInterruptedGame(registry.UserFolder(), std::time(nullptr))
                                               : std::nullopt;
    if (kept)
        TakeUpGame(game, *kept);
    else if (settings.DemoAtStart)
        ToggleDemo(game);
    else
        StartGame(game, NewGameNumber(game));
    PrepareFaces(display);
    RepaintBoard(shell);
    UpdateAccessibleBoard(shell);  // a screen reader reads the deal before any input
    EndBusy(shell);
    desktop.ShowMainWindow();

    UpdateAccessibleBoard(shell);  // a screen reader hears the deal before the first key
    KeepTimersInStep(shell);
    KeepPauseCommandInStep(shell);
    if (!file.empty()) events.OnFileHandedOver(file);
    const int32_t code = desktop.Run();

    desktop.StopTimer(CLOCK_TIMER);
    desktop.StopTimer(FIREWORKS_TIMER);
    settings.Cheat = game.rules().cheat;
    if (SaveSettings(registry, settings) != ERROR_SUCCESS)
        PrintWarning("velmora-tanzuri: the settings and the window's place could not be saved: " +
                     FileErrorText(registry.LastFileError()));
    if (settings.ResumeGame && WorthKeeping(game))
        if (const int error = KeepInterruptedGame(game, registry.UserFolder()))
            PrintWarning("velmora-tanzuri: the unfinished game could not be kept for the next start: " +
                         FileErrorText(error));
    // Results are saved as they are entered; this is for a clearing, or a
    // save that failed then.
    if (shell.scores != shell.storedScores && !SaveScores(registry, shell.scores, shell.storedScores))
        PrintWarning(ScoresNotStoredLine(shell.scores, shell.storedScores, registry.LastFileError()));
    return code < 0 ? 0 : code;
}
