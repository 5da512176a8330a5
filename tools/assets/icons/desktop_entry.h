// The freedesktop.org menu entry that starts the game.
#pragma once

#include <QByteArray>

// The name the installed icon and the entry share, and the program's.
inline constexpr const char* kDesktopName = "velmora-tanzuri";

QByteArray DesktopEntry();
