// The rules of the game and its keys, in a box the player opens from the menu.
#pragma once

#include <cstdint>
#include <string>

#include "platform/module/module.h"
#include "platform/ui/desktop.h"

inline constexpr int32_t IDC_RULES_TEXT = 1007;

// The whole text, lines ended by "\r\n" as the field wants them.
std::string RulesText();

// RULES_DLG's behaviour: the text on opening; "OK", Escape and the close box close it.
DialogHandler RulesDialogHandler();

// Command 121: the modal box over the main window.
void ShowRules(Desktop& desktop, const Module& program);
