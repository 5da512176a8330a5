// The game's sound effects: WAVE resources of the program, one at a time.
#pragma once

#include "platform/ui/ui.h"
#include "shell/settings.h"

// Cuts off the sound playing and starts this one, unless sound is off. A
// name the program does not hold plays nothing.
void PlayGameSound(Ui& ui, const Settings& settings, const char* name);
