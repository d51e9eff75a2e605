// Menus of a session: their items, the handles that name them, and finding an item by position
// or by command.
#pragma once

#include <win/menu.h>
#include <win/user.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kx::platform {

struct MenuItem {
    UINT flags = 0; // MF_ kind, state and break bits
    WORD id = 0;    // the command; for a pop-up its menu handle
    std::string text;
    HBITMAP bitmap;
    LPARAM data = 0; // owner-drawn items: the application's data
    HBITMAP unchecked_mark;
    HBITMAP checked_mark;

    // The layout last made: where the item lies (the bar's window coordinates, or the pop-up's
    // client area), and the size an owner-drawn item's owner answered when it was first shown.
    RECT rect{};
    int tab_offset = 0; // a pop-up item's text after a tab, from the item's left
    std::optional<SIZE> owner_size;

    bool is_popup() const { return flags & MF_POPUP; }
    bool is_separator() const { return flags & MF_SEPARATOR; }
    bool is_owner_drawn() const { return flags & MF_OWNERDRAW; }
    bool is_bitmap() const { return flags & MF_BITMAP; }
    bool is_inactive() const { return flags & (MF_GRAYED | MF_DISABLED); }
    HMENU popup() const { return is_popup() ? HMENU(id) : HMENU(); }
};

struct Menu {
    std::vector<MenuItem> items;
    bool system = false; // a window's system menu
    SIZE size{};         // a pop-up's client area as last laid out
};

Menu* find_menu(HMENU menu);
HMENU add_menu(std::unique_ptr<Menu> menu);
// Destroys the menu and, depth first, the pop-ups of its items.
bool destroy_menu(HMENU menu);

struct ItemPlace {
    HMENU menu; // the menu that holds the item: a pop-up of the given one when found by command
    std::size_t index;

    MenuItem& item() const;
    Menu& owner() const;
};

// MF_BYPOSITION: the item at that position; else the first item with that command in the menu or,
// depth first, in its pop-ups (a pop-up item's command is its menu handle).
std::optional<ItemPlace> find_item(HMENU menu, UINT position, UINT flags);

// The mnemonic of a text: the character after the first single '&', upper case; 0 without one.
char mnemonic_of(const std::string& text);

} // namespace kx::platform
