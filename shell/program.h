// The whole run: start-up, the desktop's loop and shutdown.
#pragma once

#include <string_view>

#include "platform/module/module.h"
#include "platform/registry/registry.h"
#include "platform/ui/desktop.h"

inline constexpr const char* MAIN_WINDOW_CLASS = "Velmora Tanzuri";
inline constexpr const char* MAIN_WINDOW_TITLE = "Velmora Tanzuri Solitaire";

// Returns the exit code: 0 on every early exit, else the code the loop ended with.
// A saved game named in fileToOpen (empty: none) is loaded once the game has
// started, or handed to the copy that already runs.
int RunProgram(Desktop& desktop, Registry& registry, const Module& program, std::string_view fileToOpen = {});
