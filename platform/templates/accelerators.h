// Keyboard shortcuts: a table of entries, and the command a key press sends.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct Accelerator {
    uint8_t flags = 0;  // FVIRTKEY, FSHIFT, FCONTROL, FALT, FNOINVERT
    uint16_t key = 0;   // a virtual key with FVIRTKEY, else a character code
    uint16_t command = 0;
};

struct AcceleratorTable {
    std::vector<Accelerator> entries;
};

// A key as the player pressed it.
struct BoardKey {
    uint16_t virtualKey = 0;  // VK_* values
    uint32_t character = 0;   // what the key types (Unicode), 0: none; a character shortcut ("?") matches it
    bool shift = false;
    bool control = false;
    bool alt = false;
};

// The command of the first entry that matches, or nothing. A key entry
// matches its key with exactly its modifiers; a character entry its
// character, whatever Shift and Ctrl did to make it.
std::optional<uint16_t> ShortcutFor(const AcceleratorTable& table, const BoardKey& key);
