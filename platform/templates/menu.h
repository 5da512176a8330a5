// A menu as plain data: items with command ids, separators, submenus, and
// the grayed and checked states that the program switches by command id.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct MenuItem {
    std::string text;  // UTF-8; a tab separates the key text shown right-aligned
    uint16_t id = 0;   // the command; 0 for separators and submenus
    bool separator = false;
    bool grayed = false;  // shown dim, not chosen
    bool checked = false;
    bool popup = false;  // a submenu, whose items follow
    std::vector<MenuItem> submenu;
};

struct Menu {
    std::vector<MenuItem> items;
};

// The first item with that command id, searched depth first; null if none.
MenuItem* FindMenuItem(Menu& menu, uint16_t id);
const MenuItem* FindMenuItem(const Menu& menu, uint16_t id);

// Whether choosing the item would send its command: it is there and not grayed.
bool IsMenuCommandEnabled(const Menu& menu, uint16_t id);

// The parts of an item's text around its tab.
std::string MenuItemLabel(const MenuItem& item);
std::string MenuItemKeyText(const MenuItem& item);
