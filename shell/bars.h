// The menu state, the toolbar and the status bar of the main window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/commands.h"
#include "core/game.h"
#include "core/settings.h"
#include "platform/module/module.h"
#include "platform/ui/desktop.h"

constexpr uint16_t TOOL_BAR_BITMAP = 162;

// The menu item, shortcut and toolbar button of a command change together.
void EnableCommand(Desktop& desktop, CommandId id, bool enabled);

// The buttons with their images and first states; no buttons when the strip
// cannot be read, since nobody depends on the toolbar.
Toolbar MakeToolBar(const Module& program, const Settings& settings);
// The right edges of the three parts, wide enough for their longest texts.
std::vector<int32_t> StatusBarParts(Desktop& desktop);

// The three parts show their values in play, during a hint and in the demo,
// and dashes in every other state.
std::string TilesLeftText(GameState state, uint32_t count);
std::string GameTimeText(GameState state, const GameClock& clock);
std::string GameNumberText(GameState state, uint16_t number);

void ShowTilesLeft(Desktop& desktop, GameState state, uint32_t count);
void ShowGameTime(Desktop& desktop, GameState state, const GameClock& clock);
void ShowGameNumber(Desktop& desktop, GameState state, uint16_t number);
