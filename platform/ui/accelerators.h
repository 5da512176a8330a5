// Keyboard shortcuts: a table of entries and the translation of one key
// message into a command id, by Win32's rules.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ui/win_types.h"

struct Accelerator {
    uint8_t flags = 0;  // FVIRTKEY, FSHIFT, FCONTROL, FALT, FNOINVERT
    uint16_t key = 0;   // a virtual key with FVIRTKEY, else a character code
    uint16_t command = 0;
};

struct AcceleratorTable {
    std::vector<Accelerator> entries;
};

// Modifier keys held when a key message was made.
struct KeyModifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
};

// The command of the first entry that matches, or nothing. A virtual-key
// entry matches WM_KEYDOWN or WM_SYSKEYDOWN of its key with exactly its
// modifiers; a character entry matches WM_CHAR of its character (WM_SYSCHAR
// when it has FALT), whatever Shift and Ctrl are, since the character
// already says what they did.
std::optional<uint16_t> TranslateKey(const AcceleratorTable& table, uint32_t message, WPARAM wParam,
                                     KeyModifiers modifiers);
