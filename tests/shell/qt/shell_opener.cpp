/*
 * Builds the shell's parts on the heap, wires them together, then makes the window and display and
 * deals game 1. The constructor stops at the first failure, which opened() reports as false.
 */
#include "tests/shell/qt/shell_opener.h"

#include "core/flow.h"
#include "display/display.h"
#include "shell/board_view.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "shell/progress_box.h"
#include "shell/shell_host.h"

struct ShellOnDesktop::Parts {
    Parts(Desktop& desktop, Registry& registry, const Module& program)
        : display(settings, program), shell{desktop, registry, program, settings, game, display} {}

    // Declaration order matters: game, display, shell and events each take members declared above
    // them, and are destroyed before them.
    ShellHost host;
    Settings settings;
    Game game{host};
    Display display;
    Shell shell;
    MainWindowEvents events{shell};
    bool opened = false;
};

ShellOnDesktop::ShellOnDesktop(Desktop& desktop, Registry& registry, const Module& program, SolverWork work)
    : parts_(std::make_unique<Parts>(desktop, registry, program)) {
    Parts& p = *parts_;
    p.settings.PosX = 0;
    p.settings.PosY = 0;
    p.settings.PosW = 800;
    p.settings.PosH = 600;
    p.settings.Sound = 0;
    // The game took the host before the shell existed, so the two are joined here.
    p.host.Attach(p.shell);
    SetGameRules(p.game, RulesOf(p.settings));
    p.shell.solverSearch.work = std::move(work);
    const auto description = MainWindowFromResources(desktop, program, p.settings);
    if (!description || !desktop.CreateMainWindow(*description, p.events)) return;
    if (!InitDisplay(p.display, BoardLayout(p.shell), WithProgressBox(p.shell))) return;
    PrepareFaces(p.display);
    desktop.ShowMainWindow();
    StartNewGame(p.game, 1);
    KeepTimersInStep(p.shell);
    p.opened = true;
}

// Defaulted here, where Parts is complete, as unique_ptr's deleter needs.
ShellOnDesktop::~ShellOnDesktop() = default;

bool ShellOnDesktop::opened() const { return parts_->opened; }

const Game& ShellOnDesktop::game() const { return parts_->game; }
