// The main window's placement in the settings and its full-screen mode.
#pragma once

#include "platform/ui/desktop.h"
#include "shell/shell.h"

// The placement the settings keep: the restored rectangle and the show command.
Placement StoredPlacement(const Settings& settings);
// The window's placement into the settings; in full screen the settings keep
// the placement that leaving it comes back to.
void SavePlacement(Shell& shell, const Placement& placement);
// Full screen or windowed, as the FullScreen setting says; leaving full
// screen puts back the placement the settings kept.
void ApplyWindowMode(Shell& shell);
