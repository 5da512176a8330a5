// The shell's own dialogs and the busy cursor.
#pragma once

#include <cstdint>
#include <string_view>

#include "shell/shell.h"

// SELECT_DLG, modal over the main window: a number other than 0 starts that deal.
void SelectGameDialog(Shell& shell);
// The game number SELECT_DLG's text stands for, read as C's atoi reads it
// (white space, a sign, digits wrapping in 32 bits, anything after ignored),
// then cut to 16 bits; 0 means no game.
uint16_t GameNumberFromText(std::string_view text);

// SETUP_DLG, modal over the main window: the on/off settings, applied at once and saved.
void SetupDialog(Shell& shell);

// The hourglass over slow work, and the arrow again after it; they do not nest.
void BeginBusy(Shell& shell);
void EndBusy(Shell& shell);
