// The board on the main window: laid out for the board widget's size, the
// frame painted when the core says what changed, and the widget's pixels
// composed from the frame, the marks and the keyboard's ring when the
// desktop paints. The shell picks the areas; the display paints them.
#pragma once

#include "core/board.h"
#include "display/painter.h"
#include "shell/shell.h"

inline constexpr const char* PAUSE_TEXT = "Пауза. Нажмите P, чтобы продолжить.";

// The board widget's size, as the layout reads it.
LayoutInput BoardLayout(Shell& shell);
// The geometry for the board widget's size, with a frame of that size.
void FitBoardToWindow(Shell& shell);
// The tile under a point of the board widget, or NO_TILE.
TileIndex TileAt(const Shell& shell, Point point);

// The game's marks and the keyboard's ring, as the window is to show them.
BoardMarks MarksToShow(Shell& shell);
// The widget's pixels within `area`, the fireworks' sparks with them.
void PaintBoardPixels(Shell& shell, Picture& band, Point origin, const Rect& area);

// The frame painted anew and the whole widget repainted; a picture the state
// shows is loaded first, never while painting.
void RepaintBoard(Shell& shell);
// The widget repainted where the marks and the keyboard's ring changed.
void ShowChangedMarks(Shell& shell);
// The fireworks' next frame: the sparks stepped and their old and new places repainted.
void ShowFireworksFrame(Shell& shell, GameGenerator& rng);
