/*
 * Searches a menu tree by command id and splits item texts at their first tab.
 */
#include "platform/templates/menu.h"

namespace {

const MenuItem* FindIn(const std::vector<MenuItem>& items, uint16_t id) {
    for (const MenuItem& item : items) {
        // Separators and submenus have id 0 by default, so without these tests a search for 0
        // could return one.
        if (!item.separator && !item.popup && item.id == id) return &item;
        if (const MenuItem* found = FindIn(item.submenu, id)) return found;
    }
    return nullptr;
}

}  // namespace

MenuItem* FindMenuItem(Menu& menu, uint16_t id) { return const_cast<MenuItem*>(FindIn(menu.items, id)); }

const MenuItem* FindMenuItem(const Menu& menu, uint16_t id) { return FindIn(menu.items, id); }

bool IsMenuCommandEnabled(const Menu& menu, uint16_t id) {
    const MenuItem* item = FindMenuItem(menu, id);
    return item && !item->grayed;
}

// Without a tab, find gives npos and substr keeps the whole text.
std::string MenuItemLabel(const MenuItem& item) { return item.text.substr(0, item.text.find('\t')); }

std::string MenuItemKeyText(const MenuItem& item) {
    const auto tab = item.text.find('\t');
    return tab == std::string::npos ? std::string() : item.text.substr(tab + 1);
}
