// The application shell's state for one run: the services it talks to and
// the pieces of the program it wires together. The main window and its bars
// are the display's (it lays them out), so the shell reads them there.
#pragma once

#include <cstdint>

#include "core/game.h"
#include "core/settings.h"
#include "display/display.h"
#include "platform/module/module.h"
#include "platform/registry/registry.h"
#include "platform/ui/styles.h"
#include "platform/ui/ui.h"
#include "records/fireworks.h"
#include "records/scores.h"

struct Shell {
    Ui& ui;
    Registry& registry;
    const Module& program;
    Settings& settings;
    Game& game;
    Display& display;

    int32_t cursorBeforeBusy = IDC_ARROW;  // BeginBusy keeps it for EndBusy
    ScoreTable scores = [] {               // empty until read, even if never read
        ScoreTable table;
        ClearScores(table);
        return table;
    }();
    TFireworks fireworks{};
    bool clockTimerArmed = false;  // see KeepTimersInStep
    bool fireworksTimerArmed = false;

    Window* mainWindow() const { return display.mainWindow; }
    Window* toolBar() const { return display.toolBar; }
    Window* statusBar() const { return display.statusBar; }
};
