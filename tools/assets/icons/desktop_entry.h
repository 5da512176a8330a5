// The freedesktop.org menu entry that starts the game.
#pragma once

#include <QByteArray>

// The name the installed icon and the entry share, and the program's.
inline constexpr const char* DESKTOP_NAME = "velmora-tanzuri";

#include <QString>

#include <array>

// The sizes of the program's icon installed into the hicolor theme.
inline constexpr std::array<int, 7> THEME_ICON_SIZES = {16, 24, 32, 48, 64, 128, 256};

inline QString ThemeIconFolder(const QString& packaging, int size) {
    return packaging + QStringLiteral("/icons/hicolor/%1x%1/apps").arg(size);
}

QByteArray DesktopEntry();
