// The whole shell over the in-memory UI backend, with its registry in fresh
// temporary folders, and the main window opened as the program opens it.
#pragma once

#include "core/flow.h"
#include "display/display.h"
#include "display/painter.h"
#include "platform/module/program_module.h"
#include "platform/registry/registry.h"
#include "platform/ui/headless/headless_backend.h"
#include "platform/ui/template_parser.h"
#include "resources/embedded.h"
#include "shell/bars.h"
#include "shell/board_view.h"
#include "shell/progress_scope.h"
#include "shell/settings.h"
#include "shell/shell_host.h"
#include "shell/window_placement.h"
#include "tests/platform/registry/temp_folder.h"

struct HeadlessShell {
    // The main window with MENU_MAIN, both bars and the display started;
    // null when any of it fails.
    Window* OpenMainWindow(WindowProc procedure, uint32_t style) {
        WindowClass windowClass;
        windowClass.name = "Velmora Tanzuri";
        windowClass.background.null = true;
        windowClass.procedure = std::move(procedure);
        const auto menu = LoadMenuTemplate(program, "MENU_MAIN");
        if (!ui.RegisterClass(windowClass) || !menu.value) return nullptr;
        settings.ToolBar = 1;
        settings.StatusBar = 1;
        Window* main = ui.CreateWindow("Velmora Tanzuri", "Velmora Tanzuri Solitaire", style, 0, 0, 800, 600, nullptr,
                                       *menu.value);
        if (!main) return nullptr;
        shell.main = main;
        shell.statusBar = CreateStatusBar(ui, main);
        shell.toolBar = CreateToolBar(ui, main, program, settings);
        if (!shell.statusBar || !shell.toolBar) return nullptr;
        ui.ShowWindow(main, SW_SHOWNORMAL);
        host.Attach(shell);
        SetGameRules(game, RulesOf(settings));
        if (!InitDisplay(display, ScreenOf(shell), BoardLayout(shell), WithProgressBox(shell))) return nullptr;
        FitBoardToWindow(shell);
        return main;
    }

    // A pop-up main window with the default procedure: only the menu bar's
    // 19 px lie outside its client area.
    Window* OpenPopUpMainWindow() {
        return OpenMainWindow(
            [this](Window* w, uint32_t m, WPARAM wp, LPARAM lp) { return ui.DefWindowProc(w, m, wp, lp); }, WS_POPUP);
    }

    // The same with a window procedure that leaves every message to the default.
    Window* OpenPlainMainWindow() {
        return OpenMainWindow(
            [this](Window* w, uint32_t m, WPARAM wp, LPARAM lp) { return ui.DefWindowProc(w, m, wp, lp); },
            WS_OVERLAPPEDWINDOW);
    }

    // Where a click on the tile falls: the middle of its face.
    Point FaceCentre(TileIndex t) const {
        const Rect face = FaceRect(display.geometry, t);
        return {(face.left + face.right) / 2, (face.top + face.bottom) / 2};
    }

    TempFolder userFolder;
    TempFolder machineFolder;
    HeadlessBackend backend;
    ProgramModule program{EmbeddedResources()};
    Ui ui{backend, program};
    Registry registry{RegistryFolders{userFolder.path(), machineFolder.path()}};
    ShellHost host;
    Settings settings;
    Game game{host};
    Display display{settings, program};
    Shell shell{ui, registry, program, settings, game, display};
};
