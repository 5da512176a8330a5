// The main window's message handler and its two timers: every input enters
// here and goes to the part of the program that owns it.
#pragma once

#include <string>

#include "shell/shell.h"

LRESULT MainWindowProc(Shell& shell, Window* window, uint32_t message, WPARAM wParam, LPARAM lParam);
void TimerTick(Shell& shell, uintptr_t timerId);

// The toolbar's tooltip for a button, empty for ids that have none.
std::string ToolTipFor(const Shell& shell, uint16_t id);
