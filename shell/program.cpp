#include "shell/program.h"

#include "core/flow.h"
#include "display/painter.h"
#include "display/tile_set_loading.h"
#include "display/window_layout.h"
#include "platform/ui/template_parser.h"
#include "shell/bars.h"
#include "shell/dialogs.h"
#include "shell/main_window.h"
#include "shell/settings.h"
#include "shell/shell_host.h"

namespace {

// A first start finds no placement: a window of the smallest size, centred.
void PlaceFirstWindow(Ui& ui, Settings& settings) {
    if (settings.PosW > 0 && settings.PosH > 0) return;
    settings.PosW = MINIMUM_WINDOW_WIDTH;
    settings.PosH = MinimumWindowHeight(ui.GetSystemMetrics(SM_CYCAPTION), ui.GetSystemMetrics(SM_CYMENU));
    settings.PosX = (ui.GetSystemMetrics(SM_CXSCREEN) - settings.PosW) / 2;
    settings.PosY = (ui.GetSystemMetrics(SM_CYSCREEN) - settings.PosH) / 2;
    settings.Size = SW_SHOWNORMAL;
}

void ShowBar(Ui& ui, Window* bar, int32_t on) { ui.ShowWindow(bar, on == 1 ? SW_RESTORE : SW_HIDE); }

}  // namespace

int RunProgram(Ui& ui, Registry& registry, const Module& program) {
    if (ui.GetSystemMetrics(SM_CMOUSEBUTTONS) == 0)
        ui.MessageBox(nullptr, "Мышь не найдена!", PROGRAM_ERROR_CAPTION, MB_OK | MB_ICONWARNING);
    if (ui.ActivateRunningCopy(MAIN_WINDOW_CLASS, MAIN_WINDOW_TITLE)) return 0;

    Settings settings;
    settings.PosH = MinimumWindowHeight(ui.GetSystemMetrics(SM_CYCAPTION), ui.GetSystemMetrics(SM_CYMENU));
    ShellHost host;
    Game game(host, settings);
    Display display(ui, game, settings, program);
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

    LoadSettings(registry, settings);
    ReadScores(registry, shell.scores);
    PlaceFirstWindow(ui, settings);

    const auto menu = LoadMenuTemplate(program, "MENU_MAIN");
    if (!menu.value) return 0;
    Window* main = ui.CreateWindow(MAIN_WINDOW_CLASS, MAIN_WINDOW_TITLE, WS_OVERLAPPEDWINDOW, settings.PosX,
                                   settings.PosY, settings.PosW, settings.PosH, nullptr, *menu.value);
    if (!main) return 0;
    display.mainWindow = main;

    display.statusBar = CreateStatusBar(ui, main);
    display.toolBar = CreateToolBar(ui, main, program, settings);
    ShowBar(ui, display.toolBar, settings.ToolBar);
    ShowBar(ui, display.statusBar, settings.StatusBar);
    display.screenWidth = ui.GetSystemMetrics(SM_CXSCREEN);
    display.screenHeight = ui.GetSystemMetrics(SM_CYSCREEN);
    if (settings.Size == SW_SHOWNORMAL)
        ui.MoveWindow(main, settings.PosX, settings.PosY, settings.PosW, settings.PosH, false);
    if (settings.Size == SW_HIDE) settings.Size = SW_SHOWNORMAL;  // a hidden window could never be found again
    ApplyWindowMode(display);
    ui.UpdateWindow(main);

    BeginBusy(shell);
    if (!InitDisplay(display)) return 0;  // already told; nothing is saved
    LayoutBoard(display);
    ui.StopSound();
    if (settings.DemoAtStart == 1)
        ToggleDemo(game);
    else
        StartGame(game, 0);
    PrepareFaces(display);
    ui.InvalidateRect(main, nullptr, true);
    EndBusy(shell);

    const auto accelerators = LoadAcceleratorTemplate(program, "MENU_MAIN");
    KeepTimersInStep(shell);
    const int32_t code = ui.RunMessageLoop(main, accelerators.value ? &*accelerators.value : nullptr);

    ui.KillTimer(main, CLOCK_TIMER);
    ui.KillTimer(main, FIREWORKS_TIMER);
    SaveSettings(registry, settings);
    WriteScores(registry, shell.scores);
    return code < 0 ? 0 : code;
}
