#include "shell/program.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/flow.h"
#include "display/painter.h"
#include "platform/ui/template_parser.h"
#include "records/error_caption.h"
#include "shell/bars.h"
#include "shell/dialogs.h"
#include "shell/display_start.h"
#include "shell/main_window.h"
#include "shell/settings.h"
#include "shell/shell_host.h"
#include "shell/window_placement.h"

namespace {

// A stored key without a placement: a window of the smallest size, centred.
void PlaceFirstWindow(Ui& ui, Settings& settings) {
    if (settings.PosW > 0 && settings.PosH > 0) return;
    settings.PosW = MINIMUM_WINDOW_WIDTH;
    settings.PosH = MinimumWindowHeight(ui.GetSystemMetrics(SM_CYCAPTION), ui.GetSystemMetrics(SM_CYMENU));
    settings.PosX = (ui.GetSystemMetrics(SM_CXSCREEN) - settings.PosW) / 2;
    settings.PosY = (ui.GetSystemMetrics(SM_CYSCREEN) - settings.PosH) / 2;
    settings.Size = SW_SHOWNORMAL;
}

// A player who never ran the game: a roomy window of two thirds of the work
// area, centred, over the built-in picture.
void SetUpFirstStart(Ui& ui, Settings& settings) {
    const Rect area = ui.GetWorkArea();
    const int32_t areaWidth = area.right - area.left;
    const int32_t areaHeight = area.bottom - area.top;
    settings.PosW = std::max(MINIMUM_WINDOW_WIDTH, areaWidth * 2 / 3);
    settings.PosH = std::max(MinimumWindowHeight(ui.GetSystemMetrics(SM_CYCAPTION), ui.GetSystemMetrics(SM_CYMENU)),
                             areaHeight * 2 / 3);
    settings.PosX = area.left + std::max(0, (areaWidth - settings.PosW) / 2);
    settings.PosY = area.top + std::max(0, (areaHeight - settings.PosH) / 2);
    settings.Size = SW_SHOWNORMAL;
    settings.BackgroundColor = Settings{}.BackgroundColor;
    settings.BitmapBackground = true;
    settings.BackgroundFile = DEFAULT_PATH;
}

// The copy that already runs has a folder of its own.
std::string AbsolutePath(std::string_view path) {
    if (path.empty()) return {};
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? std::string(path) : absolute.lexically_normal().string();
}

}  // namespace

int RunProgram(Ui& ui, Registry& registry, const Module& program, std::string_view fileToOpen) {
    if (ui.GetSystemMetrics(SM_CMOUSEBUTTONS) == 0)
        ui.MessageBox(nullptr, "Мышь не найдена!", PROGRAM_ERROR_CAPTION, MB_OK | MB_ICONWARNING);
    const std::string file = AbsolutePath(fileToOpen);
    if (ui.ActivateRunningCopy(MAIN_WINDOW_CLASS, MAIN_WINDOW_TITLE, file)) return 0;

    Settings settings;
    settings.PosH = MinimumWindowHeight(ui.GetSystemMetrics(SM_CYCAPTION), ui.GetSystemMetrics(SM_CYMENU));
    ShellHost host;
    Game game(host);
    Display display(settings, program);
    Shell shell{ui, registry, program, settings, game, display};
    host.Attach(shell);

    WindowClass windowClass;
    windowClass.name = MAIN_WINDOW_CLASS;
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_OWNDC | CS_BYTEALIGNCLIENT;
    windowClass.procedure = [&shell](Window* window, uint32_t message, WPARAM wParam, LPARAM lParam) {
        return MainWindowProc(shell, window, message, wParam, lParam);
    };
    windowClass.background = StockBrush(GRAY_BRUSH).value_or(Brush{});
    if (const auto icon = program.FindResource(RT_GROUP_ICON, 100)) windowClass.icon = *icon;
    windowClass.cursor = IDC_ARROW;
    if (!ui.RegisterClass(windowClass)) return 0;

    const bool firstStart = LoadSettings(registry, settings);
    SetGameRules(game, RulesOf(settings));
    ReadScores(registry, shell.scores);
    shell.storedScores = shell.scores;
    if (firstStart)
        SetUpFirstStart(ui, settings);
    else
        PlaceFirstWindow(ui, settings);

    const auto menu = LoadMenuTemplate(program, "MENU_MAIN");
    if (!menu.value) return 0;
    Window* main = ui.CreateWindow(MAIN_WINDOW_CLASS, MAIN_WINDOW_TITLE, WS_OVERLAPPEDWINDOW, settings.PosX,
                                   settings.PosY, settings.PosW, settings.PosH, nullptr, *menu.value);
    if (!main) return 0;
    shell.main = main;

    shell.statusBar = CreateStatusBar(ui, main);
    shell.toolBar = CreateToolBar(ui, main, program, settings);
    ShowBar(ui, shell.toolBar, settings.ToolBar);
    ShowBar(ui, shell.statusBar, settings.StatusBar);
    display.screenWidth = ui.GetSystemMetrics(SM_CXSCREEN);
    display.screenHeight = ui.GetSystemMetrics(SM_CYSCREEN);
    if (settings.Size == SW_SHOWNORMAL)
        ui.MoveWindow(main, settings.PosX, settings.PosY, settings.PosW, settings.PosH, false);
    if (settings.Size == SW_HIDE) settings.Size = SW_SHOWNORMAL;  // a hidden window could never be found again
    ApplyWindowMode(shell);
    ui.UpdateWindow(main);

    BeginBusy(shell);
    if (!StartDisplay(shell)) return 0;  // already told; nothing is saved
    ui.StopSound();
    if (settings.DemoAtStart)
        ToggleDemo(game);
    else
        StartGame(game, NewGameNumber(game));
    PrepareFaces(display);
    ui.InvalidateRect(main, nullptr, true);
    EndBusy(shell);

    const auto accelerators = LoadAcceleratorTemplate(program, "MENU_MAIN");
    KeepTimersInStep(shell);
    if (!file.empty()) ui.OnUserOpenFile(main, file);  // loaded by the loop, as one handed over would be
    const int32_t code = ui.RunMessageLoop(main, accelerators.value ? &*accelerators.value : nullptr);

    ui.KillTimer(main, CLOCK_TIMER);
    ui.KillTimer(main, FIREWORKS_TIMER);
    settings.Cheat = game.rules().cheat;
    if (SaveSettings(registry, settings) != ERROR_SUCCESS)
        PrintWarning("velmora-tanzuri: the settings and the window's place could not be saved");
    // Results are saved as they are entered; this is for a clearing, or a
    // save that failed then.
    if (shell.scores != shell.storedScores) SaveScores(registry, shell.scores, shell.storedScores);
    return code < 0 ? 0 : code;
}
