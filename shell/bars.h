// The menu state, the toolbar and the status bar of the main window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/commands.h"
#include "core/status_figures.h"
#include "platform/module/module.h"
#include "platform/ui/ui.h"
#include "shell/settings.h"

constexpr uint16_t STATUS_BAR_ID = 10001;
constexpr uint16_t TOOL_BAR_ID = 10002;
constexpr uint16_t TOOL_BAR_BITMAP = 162;

// The menu item and the toolbar button of a command change together; a
// command without a button changes the menu alone, and one already as asked
// is not touched.
void SetCommandEnabled(Ui& ui, Window* mainWindow, Window* toolBar, CommandId id, bool enabled);
void SetCommandChecked(Ui& ui, Window* mainWindow, CommandId id, bool checked);

// Shown when its setting is on, else hidden.
void ShowBar(Ui& ui, Window* bar, bool on);

// Null when the bar cannot be made; nobody depends on the bars existing.
Window* CreateToolBar(Ui& ui, Window* mainWindow, const Module& program, const Settings& settings);
Window* CreateStatusBar(Ui& ui, Window* mainWindow);

// The three parts' texts: a figure, or dashes where there is none.
std::string TilesLeftText(std::optional<uint32_t> count);
std::string GameTimeText(const std::optional<GameClock>& clock);
std::string GameNumberText(std::optional<uint16_t> number);

void ShowStatus(Ui& ui, Window* statusBar, const StatusFigures& figures);
