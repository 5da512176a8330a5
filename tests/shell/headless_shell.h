// The whole shell on the headless desktop, with its registry in fresh
// temporary folders, and the main window opened as the program opens it.
#pragma once

#include "core/flow.h"
#include "display/display.h"
#include "display/geometry.h"
#include "platform/module/program_module.h"
#include "platform/registry/registry.h"
#include "resources/embedded.h"
#include "shell/board_view.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "shell/progress_box.h"
#include "shell/settings.h"
#include "shell/shell_host.h"
#include "tests/headless/headless_desktop.h"
#include "tests/platform/registry/temp_folder.h"

// A dead end one pair in: two stacks whose free tops differ, after a pair
// went from beside them.
inline GameRecord DeadEndOnePairIn() {
    GameRecord stuck{.gameNumber = 1, .tilesLeft = 4};
    stuck.board.at(0, 0, 0) = 1;
    stuck.board.at(0, 0, 1) = 2;
    stuck.board.at(8, 0, 0) = 2;
    stuck.board.at(8, 0, 1) = 1;
    stuck.moveHistory[stuck.tilesLeft / 2] = tzMove{{16, 0, 0}, {24, 0, 0}, 3, 3};
    return stuck;
}

struct HeadlessShell {
    // The main window with MENU_MAIN, both bars, an 800 x 600 frame at the
    // screen's top left and the display started; false when any of it fails.
    bool OpenMainWindow() {
        settings.ToolBar = true;
        settings.StatusBar = true;
        settings.PosX = 0;
        settings.PosY = 0;
        settings.PosW = 800;
        settings.PosH = 600;
        settings.Size = 1;
        host.Attach(shell);
        SetGameRules(game, RulesOf(settings));
        const auto description = MainWindowFromResources(desktop, program, settings);
        if (!description || !desktop.CreateMainWindow(*description, events)) return false;
        if (!InitDisplay(display, BoardLayout(shell), WithProgressBox(shell))) return false;
        PrepareFaces(display);
        desktop.ShowMainWindow();
        return true;
    }

    // Where a click on the tile falls: the middle of its face.
    Point FaceCentre(TileIndex t) const {
        const Rect face = FaceRect(display.geometry, t);
        return {(face.left + face.right) / 2, (face.top + face.bottom) / 2};
    }

    // The captions of the modal dialogs shown so far, in order.
    std::vector<std::string> ModalDialogCaptions() {
        std::vector<std::string> captions;
        for (const auto& shown : desktop.Seen().dialogs)
            if (shown.modal) captions.push_back(shown.dialog->caption);
        return captions;
    }

    TempFolder userFolder;
    TempFolder machineFolder;
    HeadlessDesktop desktop;
    ProgramModule program{EmbeddedResources()};
    Registry registry{RegistryFolders{userFolder.path(), machineFolder.path()}};
    ShellHost host;
    Settings settings;
    Game game{host};
    Display display{settings, program};
    Shell shell{desktop, registry, program, settings, game, display};
    MainWindowEvents events{shell};
};
