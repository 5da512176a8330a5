// The game's sound effects: WAVE resources of the program, one at a time.
#pragma once

#include "platform/module/module.h"
#include "platform/ui/desktop.h"
#include "shell/settings.h"

// Cuts off the sound playing and starts this one, unless sound is off. A
// name the program does not hold stops the sound and plays nothing.
void PlayGameSound(Desktop& desktop, const Module& program, const Settings& settings, const char* name);
