// The main window's message handler and its two timers: every input enters
// here and goes to the part of the program that owns it.
#pragma once

#include <string>

#include "shell/shell.h"

LRESULT MainWindowProc(Shell& shell, Window* window, uint32_t message, WPARAM wParam, LPARAM lParam);
void TimerTick(Shell& shell, uintptr_t timerId);
// Each timer runs only while the game needs it: the clock while a game or
// the demo runs, the fireworks timer while fireworks are on. Called after
// every message the main window handles and once at start-up.
void KeepTimersInStep(Shell& shell);

// The toolbar's tooltip for a button, empty for ids that have none.
std::string ToolTipFor(const Shell& shell, uint16_t id);
