// The menu state, the toolbar and the status bar of the main window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/commands.h"
#include "core/status_figures.h"
#include "platform/module/module.h"
#include "platform/ui/desktop.h"
#include "shell/settings.h"

constexpr uint16_t TOOL_BAR_BITMAP = 162;
constexpr uint16_t DENSE_TOOL_BAR_BITMAP = 163;  // the same pictures at twice the size

// The menu item, shortcut and toolbar button of a command change together.
void SetCommandEnabled(Desktop& desktop, CommandId id, bool enabled);

// The buttons with their images and first states; no buttons when the strip
// cannot be read, since nobody depends on the toolbar.
Toolbar MakeToolBar(const Module& program, const Settings& settings);
// The right edges of the four parts, wide enough for their longest texts.
std::vector<int32_t> StatusBarParts(Desktop& desktop);

// The four parts' texts: a figure, or dashes where there is none.
std::string TilesLeftText(std::optional<uint32_t> count);
std::string GameTimeText(const std::optional<GameClock>& clock);
std::string GameNumberText(std::optional<uint16_t> number);
std::string PairsLeftText(std::optional<uint32_t> count);

void ShowStatus(Desktop& desktop, const StatusFigures& figures);
