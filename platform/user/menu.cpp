/*
 * Holds a session's menus in a handle table and finds their items by position or command. An item
 * names its pop-up by handle, so each step down a menu tree goes back through the table, and a
 * handle no longer there ends that branch. ItemPlace also keeps a handle and an index, so it may
 * be used only while that menu and item still exist.
 */
#include "user/menu.h"

#include "kernel/handle_table.h"
#include "kernel/profile_text.h"
#include "kernel/session.h"

namespace kx::platform {
namespace {

// Menu handles lie above the commands applications commonly give, so that a pop-up's handle,
// which is its item's command, is seldom taken for another item's.
struct MenuTable {
    HandleTable<HMENU, Menu> menus{0x2000};
};

MenuTable& menu_table() {
    return session_local<MenuTable>();
}

std::optional<ItemPlace> find_by_command(HMENU handle, WORD command, int depth) {
    Menu* menu = find_menu(handle);
    // The depth limit ends the search even when a pop-up contains itself.
    if (!menu || depth > 16)
        return std::nullopt;
    // The whole level is searched first, so an item here wins over one with the same command in a
    // pop-up.
    for (std::size_t i = 0; i < menu->items.size(); ++i)
        if (menu->items[i].id == command)
            return ItemPlace{handle, i};
    for (const MenuItem& item : menu->items)
        if (item.is_popup())
            if (auto found = find_by_command(item.popup(), command, depth + 1))
                return found;
    return std::nullopt;
}

} // namespace

Menu* find_menu(HMENU menu) {
    return menu ? menu_table().menus.find(menu) : nullptr;
}

HMENU add_menu(std::unique_ptr<Menu> menu) {
    return menu_table().menus.add(std::move(menu));
}

bool destroy_menu(HMENU handle) {
    // The handle goes before the descent, so a menu met again further down is already gone.
    std::unique_ptr<Menu> menu = menu_table().menus.remove(handle);
    if (!menu)
        return false;
    for (const MenuItem& item : menu->items)
        if (item.is_popup())
            destroy_menu(item.popup());
    return true;
}

MenuItem& ItemPlace::item() const {
    return owner().items[index];
}

Menu& ItemPlace::owner() const {
    return *find_menu(menu);
}

std::optional<ItemPlace> find_item(HMENU handle, UINT position, UINT flags) {
    Menu* menu = find_menu(handle);
    if (!menu)
        return std::nullopt;
    if (flags & MF_BYPOSITION) {
        if (position >= menu->items.size())
            return std::nullopt;
        return ItemPlace{handle, position};
    }
    return find_by_command(handle, static_cast<WORD>(position), 0);
}

char mnemonic_of(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] != '&')
            return upper_case_1252(text[i + 1]);
        // Skips both characters of a doubled '&': "A&&B &File" gives 'F'.
        ++i;
    }
    return 0;
}

} // namespace kx::platform
