/*
 * Finds the command for a key press by trying the table's entries in order.
 */
#include "platform/templates/accelerators.h"

#include "platform/templates/styles.h"

std::optional<uint16_t> ShortcutFor(const AcceleratorTable& table, const BoardKey& key) {
    for (const Accelerator& entry : table.entries) {
        const bool alt = bool(entry.flags & FALT) == key.alt;
        // Character 0 means that the key types nothing, so it must not match an entry whose key is
        // 0.
        const bool matches = entry.flags & FVIRTKEY
                                 ? entry.key == key.virtualKey && alt && bool(entry.flags & FSHIFT) == key.shift &&
                                       bool(entry.flags & FCONTROL) == key.control
                                 : key.character != 0 && entry.key == key.character && alt;
        if (matches) return entry.command;
    }
    return std::nullopt;
}
