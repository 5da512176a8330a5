// Conversions between the window layer's data and Qt's: icons of a
// module, key events.
#pragma once

#include <QIcon>
#include <QString>
#include <Qt>

#include <cstdint>
#include <optional>
#include <span>

#include "platform/module/module.h"
#include "platform/ui/accelerators.h"
#include "platform/ui/qt/conversions.h"

// An icon from an .ico file as stored, or from an icon group directory whose
// images are the module's RT_ICON resources. Null for anything broken.
QIcon IconFromResource(std::span<const uint8_t> bytes, const Module* module);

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
