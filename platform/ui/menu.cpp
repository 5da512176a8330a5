/*
 * Finds menu items by command id at any depth and reads or switches their state in place. The
 * switching functions and the enabled test share one recursive search, so if an id occurs twice
 * they all act on the same first item. State lives in the item's bools; flag bits are built only
 * to report what it was before a change.
 */
#include "platform/ui/menu.h"

#include "platform/ui/styles.h"

namespace {

const MenuItem* FindIn(const std::vector<MenuItem>& items, uint16_t id) {
    for (const MenuItem& item : items) {
        // Separators and submenu headings carry id 0, so without these tests a search for 0 could
        // return one of them.
        if (!item.separator && !item.popup && item.id == id) return &item;
        if (const MenuItem* found = FindIn(item.submenu, id)) return found;
    }
    return nullptr;
}

uint32_t StateOf(const MenuItem& item) {
    return (item.grayed ? MF_GRAYED : 0) | (item.disabled ? MF_DISABLED : 0) | (item.checked ? MF_CHECKED : 0);
}

std::string::size_type TabAt(const MenuItem& item) { return item.text.find('\t'); }

}  // namespace

MenuItem* FindMenuItem(Menu& menu, uint16_t id) { return const_cast<MenuItem*>(FindIn(menu.items, id)); }

const MenuItem* FindMenuItem(const Menu& menu, uint16_t id) { return FindIn(menu.items, id); }

uint32_t EnableMenuItem(Menu& menu, uint16_t id, uint32_t flags) {
    MenuItem* item = flags & MF_BYPOSITION ? nullptr : FindMenuItem(menu, id);
    if (!item) return kNoMenuItem;
    const uint32_t previous = StateOf(*item) & (MF_GRAYED | MF_DISABLED);
    // Both states are overwritten, so flags with neither bit enable the item again.
    item->grayed = flags & MF_GRAYED;
    item->disabled = flags & MF_DISABLED;
    return previous;
}

uint32_t CheckMenuItem(Menu& menu, uint16_t id, uint32_t flags) {
    MenuItem* item = flags & MF_BYPOSITION ? nullptr : FindMenuItem(menu, id);
    if (!item) return kNoMenuItem;
    const uint32_t previous = StateOf(*item) & MF_CHECKED;
    item->checked = flags & MF_CHECKED;
    return previous;
}

bool IsMenuCommandEnabled(const Menu& menu, uint16_t id) {
    const MenuItem* item = FindMenuItem(menu, id);
    return item && !item->grayed && !item->disabled;
}

// For "Open\tCtrl+O" this gives "Open" and MenuItemKeyText "Ctrl+O"; without a tab, npos makes
// substr take the whole text.
std::string MenuItemLabel(const MenuItem& item) { return item.text.substr(0, TabAt(item)); }

std::string MenuItemKeyText(const MenuItem& item) {
    const auto tab = TabAt(item);
    return tab == std::string::npos ? std::string() : item.text.substr(tab + 1);
}
