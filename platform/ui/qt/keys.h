// Keys between Qt and the program's virtual keys: the accelerators as Qt's
// shortcuts, and a key press on the board as the program reads it.
#pragma once

#include <QKeySequence>

#include <optional>

#include "platform/templates/accelerators.h"
#include "platform/ui/desktop.h"

class QKeyEvent;

// Empty for a key Qt has no name for.
QKeySequence KeySequenceFor(const Accelerator& accelerator);

// The virtual key is the one Qt names, or the one at the scan code (an XKB
// keycode), so that with a Cyrillic layout the letter keys still name their
// letters, as on Windows. Nothing for a key that neither has a virtual key
// nor types anything.
std::optional<BoardKey> BoardKeyFor(const QKeyEvent& event);
