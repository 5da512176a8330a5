// The menu state, the toolbar and the status bar of the main window.
#pragma once

#include <cstdint>
#include <string>

#include "core/commands.h"
#include "core/game.h"
#include "platform/module/module.h"
#include "platform/ui/ui.h"
#include "shell/settings.h"

constexpr uint16_t STATUS_BAR_ID = 10001;
constexpr uint16_t TOOL_BAR_ID = 10002;
constexpr uint16_t TOOL_BAR_BITMAP = 162;

// The menu item and the toolbar button of a command change together; a
// command without a button changes the menu alone.
void EnableCommand(Ui& ui, Window* mainWindow, Window* toolBar, CommandId id);
void DisableCommand(Ui& ui, Window* mainWindow, Window* toolBar, CommandId id);
void CheckDemoItem(Ui& ui, Window* mainWindow, bool checked);

// Shown when its setting is on, else hidden.
void ShowBar(Ui& ui, Window* bar, bool on);

// Null when the bar cannot be made; nobody depends on the bars existing.
Window* CreateToolBar(Ui& ui, Window* mainWindow, const Module& program, const Settings& settings);
Window* CreateStatusBar(Ui& ui, Window* mainWindow);

// The three parts show their values in play, during a hint and in the demo,
// and dashes in every other state.
std::string TilesLeftText(GameState state, uint32_t count);
std::string GameTimeText(GameState state, const GameClock& clock);
std::string GameNumberText(GameState state, uint16_t number);

void ShowTilesLeft(Ui& ui, Window* statusBar, GameState state, uint32_t count);
void ShowGameTime(Ui& ui, Window* statusBar, GameState state, const GameClock& clock);
void ShowGameNumber(Ui& ui, Window* statusBar, GameState state, uint16_t number);
