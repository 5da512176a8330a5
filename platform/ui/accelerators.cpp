/*
 * Finds the command for a key message by trying the table's entries in order, so an earlier entry
 * wins when two match.
 */
#include "platform/ui/accelerators.h"

#include "platform/ui/messages.h"
#include "platform/ui/styles.h"

namespace {

// Compares both ways: a modifier held but not asked for also rejects, so a Ctrl+S entry ignores
// Ctrl+Shift+S. The bool casts reduce each masked flag bit to true or false before comparing.
bool SameModifiers(uint8_t flags, KeyModifiers held) {
    return bool(flags & FSHIFT) == held.shift && bool(flags & FCONTROL) == held.control &&
           bool(flags & FALT) == held.alt;
}

bool Matches(const Accelerator& entry, uint32_t message, WPARAM wParam, KeyModifiers held) {
    if (entry.flags & FVIRTKEY) {
        // Alt turns a key press into WM_SYSKEYDOWN; either carries the key.
        if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN) return false;
        return wParam == entry.key && SameModifiers(entry.flags, held);
    }
    const uint32_t wanted = entry.flags & FALT ? WM_SYSCHAR : WM_CHAR;
    return message == wanted && wParam == entry.key;
}

}  // namespace

std::optional<uint16_t> TranslateKey(const AcceleratorTable& table, uint32_t message, WPARAM wParam,
                                     KeyModifiers modifiers) {
    for (const Accelerator& entry : table.entries)
        if (Matches(entry, message, wParam, modifiers)) return entry.command;
    return std::nullopt;
}
