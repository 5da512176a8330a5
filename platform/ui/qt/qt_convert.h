// Conversions between our plain data and Qt's: pictures, icons, texts,
// key events.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <Qt>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/gdi/picture.h"
#include "platform/module/module.h"
#include "platform/ui/accelerators.h"
#include "platform/ui/dialog.h"

QString ToQString(std::string_view utf8);
std::string ToUtf8(const QString& text);

// A deep copy, so the image outlives the picture; null for a broken one.
// A mono picture shows its 0 as black and 1 as white.
QImage ToImage(const Picture& picture);
// Pixels equal to the transparent colour become see-through.
QImage ToImage(const Picture& picture, std::optional<uint32_t> transparent);

// An icon from an .ico file as stored, or from an icon group directory whose
// images are the module's RT_ICON resources. Null for anything broken.
QIcon IconFromResource(std::span<const uint8_t> bytes, const Module* module);

// The frame a dialog's styles ask for: a caption bar with WS_CAPTION, the
// close box with WS_SYSMENU, and the minimise and maximise boxes only beside
// it, as on Windows.
Qt::WindowFlags DialogFrameFlags(uint32_t style);

// A label shows "&x" as x and "&&" as "&".
QString WithoutMnemonic(const QString& text);

struct KeyPress {
    uint16_t virtualKey = 0;  // 0 for keys with no virtual key of ours
    uint32_t character = 0;   // what the key types, or 0
    KeyModifiers modifiers;
};

// What a key press means in Win32 terms; nothing for a key that neither has
// a virtual key nor types anything. scanCode is the event's native scan code
// (an XKB keycode on Linux): with a non-Latin layout it still names the
// letter and digit keys, so Ctrl+L works on a Russian keyboard as on Windows.
std::optional<KeyPress> TranslateKeyEvent(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text,
                                          uint32_t scanCode = 0);
