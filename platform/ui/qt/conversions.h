// Our plain data in Qt's terms: texts, pictures, icons, densities.
#pragma once

#include <QIcon>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/gdi/picture.h"
#include "platform/gdi/rect.h"

// Rectangles between Qt's corner and size and our edges.
Rect ToRect(const QRect& r);
QRect ToQRect(const Rect& r);

QString ToQString(std::string_view utf8);
std::string ToUtf8(const QString& text);

// A label shows "&x" as x and "&&" as "&".
QString WithoutMnemonic(const QString& text);

// A copy that outlives the picture; null for a broken one. A mono picture
// shows its 0 as black and its 1 as white; pixels of the transparent colour
// become see-through.
QImage ToImage(const Picture& picture, std::optional<uint32_t> transparent = std::nullopt);

// An icon from the bytes of an .ico file; null for anything broken.
QIcon IconFromIco(std::span<const uint8_t> ico);

// The frame a dialog's styles ask for: a caption bar with WS_CAPTION, and
// beside it the close box with WS_SYSMENU.
Qt::WindowFlags DialogFrameFlags(uint32_t style);

// Qt's device-pixel ratio as device pixels per 96 screen pixels.
int32_t DpiForRatio(qreal ratio);
