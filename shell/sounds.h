// The game's sound effects: WAVE resources of the program, one at a time.
#pragma once

#include "core/settings.h"
#include "platform/ui/ui.h"

// Cuts off the sound playing and starts this one, unless sound is off. A
// name the program does not hold plays nothing.
void PlayGameSound(Ui& ui, const Settings& settings, const char* name);
