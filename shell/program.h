// The whole run: start-up, the desktop's loop and shutdown.
#pragma once

#include <optional>
#include <string_view>

#include "platform/module/module.h"
#include "platform/registry/registry.h"
#include "platform/ui/desktop.h"
#include "shell/settings.h"

inline constexpr const char* MAIN_WINDOW_CLASS = "Velmora Tanzuri";
inline constexpr const char* MAIN_WINDOW_TITLE = "Velmora Tanzuri Solitaire";

// The main window as the program's resources and the settings describe it;
// nothing when the menu cannot be read.
std::optional<MainWindowDescription> MainWindowFromResources(Desktop& desktop, const Module& program,
                                                             const Settings& settings);

// Returns the exit code: 0 on every early exit, else the code the loop ended with.
// A saved game named in fileToOpen (empty: none) is loaded once the game has
// started, or handed to the copy that already runs.
int RunProgram(Desktop& desktop, Registry& registry, const Module& program, std::string_view fileToOpen = {});
