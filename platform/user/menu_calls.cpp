// Building menus and asking about their items.
#include "user/menu.h"
#include "user/menu_bar.h"
#include "user/menu_paint.h"
#include "user/text_copy.h"

#include <cstdint>

using namespace kx::platform;

namespace {

// Also a position past the end of a menu: AppendMenu passes it so that insert_item appends.
constexpr UINT no_item = 0xFFFF;
// Flags outside this set, such as MF_BYPOSITION, tell a call how to act and are not stored with
// the item.
constexpr UINT kept_flags = MF_GRAYED | MF_DISABLED | MF_BITMAP | MF_CHECKED | MF_POPUP | MF_MENUBARBREAK |
                            MF_MENUBREAK | MF_HILITE | MF_OWNERDRAW | MF_SEPARATOR | MF_HELP;

// The item that flags, identifier and the item argument describe; none for a pop-up identifier that
// names no menu, or one that would hold the menu itself.
std::optional<MenuItem> make_item(HMENU menu, UINT flags, UINT id, LPCSTR newItem) {
    MenuItem item;
    item.flags = flags & kept_flags;
    item.id = static_cast<WORD>(id);
    if (item.is_separator()) {
        // A separator returns before the pop-up check below, so its identifier is not looked up as
        // a menu here.
        item.flags &= ~UINT(MF_BITMAP | MF_OWNERDRAW | MF_POPUP);
        return item;
    }
    if (item.is_popup() && (!find_menu(HMENU(item.id)) || HMENU(item.id) == menu))
        return std::nullopt;
    if (item.is_owner_drawn()) {
        // Owner-drawn wins over bitmap. The pointer itself is kept as data and handed to the owner
        // in WM_MEASUREITEM and WM_DRAWITEM; what it points at is not read here.
        item.flags &= ~UINT(MF_BITMAP);
        item.data = reinterpret_cast<LPARAM>(newItem);
    } else if (item.is_bitmap()) {
        item.bitmap = HBITMAP(static_cast<WORD>(reinterpret_cast<std::uintptr_t>(newItem)));
    } else if (newItem) {
        item.text = newItem;
    }
    return item;
}

BOOL insert_item(HMENU menu, UINT position, UINT flags, UINT id, LPCSTR newItem) {
    Menu* target = find_menu(menu);
    auto item = make_item(menu, flags, id, newItem);
    if (!target || !item)
        return FALSE;
    // In a menu of 3 items, positions 3 and 0xFFFF both append. Without MF_BYPOSITION the number
    // is an identifier, and one that find_item does not find makes the call fail.
    if ((flags & MF_BYPOSITION) && position >= target->items.size()) {
        target->items.push_back(*item);
        return TRUE;
    }
    auto place = find_item(menu, position, flags);
    if (!place)
        return FALSE;
    auto& items = place->owner().items;
    items.insert(items.begin() + std::ptrdiff_t(place->index), *item);
    return TRUE;
}

BOOL take_out(HMENU menu, UINT position, UINT flags, bool destroy_popup) {
    auto place = find_item(menu, position, flags);
    if (!place)
        return FALSE;
    // Has to be read before the erase, after which the place's index means the following item or
    // none.
    HMENU popup = place->item().popup();
    auto& items = place->owner().items;
    items.erase(items.begin() + std::ptrdiff_t(place->index));
    if (destroy_popup && popup)
        destroy_menu(popup);
    return TRUE;
}

// Sets the bits of `mask` in an item's flags to those of `bits`; the previous bits, or -1.
UINT change_state(HMENU menu, UINT id, UINT flags, UINT mask, UINT bits) {
    // One flags word does double duty: find_item reads from it how to look the item up, and the
    // callers pass it again as the new state. MF_BYPOSITION | MF_CHECKED with id 2 checks the
    // third item.
    auto place = find_item(menu, id, flags);
    if (!place)
        return no_item;
    MenuItem& item = place->item();
    UINT previous = item.flags & mask;
    item.flags = (item.flags & ~mask) | (bits & mask);
    return previous;
}

} // namespace

HMENU CreateMenu() {
    return add_menu(std::make_unique<Menu>());
}

HMENU CreatePopupMenu() {
    return CreateMenu();
}

BOOL DestroyMenu(HMENU menu) {
    return destroy_menu(menu);
}

BOOL IsMenu(HMENU menu) {
    return find_menu(menu) != nullptr;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT id, LPCSTR newItem) {
    // The append in insert_item depends on MF_BYPOSITION, so it is set whatever the caller passed.
    return insert_item(menu, no_item, (flags & ~UINT(MF_BYCOMMAND)) | MF_BYPOSITION, id, newItem);
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT id, LPCSTR newItem) {
    return insert_item(menu, position, flags, id, newItem);
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT id, LPCSTR newItem) {
    auto place = find_item(menu, position, flags);
    if (!place)
        return FALSE;
    // Both steps that can fail come before the old item is touched, so a refused change leaves the
    // menu as it was.
    auto item = make_item(place->menu, flags, id, newItem);
    if (!item)
        return FALSE;
    MenuItem& old = place->item();
    // The old pop-up and check marks are read before the item is overwritten. The marks are
    // carried over because make_item does not set them.
    HMENU replaced = old.popup();
    item->unchecked_mark = old.unchecked_mark;
    item->checked_mark = old.checked_mark;
    old = *item;
    // Changing an item also destroys the pop-up it opened, unless the new item opens that same
    // menu.
    if (replaced && replaced != item->popup())
        destroy_menu(replaced);
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    return take_out(menu, position, flags, true);
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    // The pop-up the item opened stays a menu, which the caller can insert elsewhere or has to
    // destroy.
    return take_out(menu, position, flags, false);
}

// The one call of Windows 2: the operation is one of the flags.
BOOL ChangeMenu(HMENU menu, UINT command, LPCSTR newItem, UINT insert, UINT flags) {
    // Operation bits share values with item flags, MF_APPEND with MF_OWNERDRAW and MF_CHANGE with
    // MF_HILITE, so each is cleared before the call; otherwise an appended text item would become
    // owner-drawn.
    if (flags & MF_APPEND)
        return AppendMenu(menu, flags & ~UINT(MF_APPEND), insert, newItem);
    if (flags & MF_DELETE)
        return DeleteMenu(menu, command, flags & ~UINT(MF_DELETE));
    if (flags & MF_REMOVE)
        return RemoveMenu(menu, command, flags & ~UINT(MF_REMOVE));
    if (flags & MF_CHANGE)
        return ModifyMenu(menu, command, flags & ~UINT(MF_CHANGE), insert, newItem);
    return InsertMenu(menu, command, flags, insert, newItem);
}

UINT CheckMenuItem(HMENU menu, UINT id, UINT check) {
    return change_state(menu, id, check, MF_CHECKED, check);
}

UINT EnableMenuItem(HMENU menu, UINT id, UINT enable) {
    // MF_ENABLED is zero, so passing it clears both bits.
    return change_state(menu, id, enable, MF_GRAYED | MF_DISABLED, enable);
}

BOOL HiliteMenuItem(HWND window, HMENU menu, UINT id, UINT hilite) {
    if (change_state(menu, id, hilite, MF_HILITE, hilite) == no_item)
        return FALSE;
    if (GetMenu(window) == menu)
        redraw_menu_bar(window);
    return TRUE;
}

UINT GetMenuState(HMENU menu, UINT id, UINT flags) {
    auto place = find_item(menu, id, flags);
    if (!place)
        return no_item;
    const MenuItem& item = place->item();
    // A pop-up item answers with its number of items in the high byte and the low byte of its
    // flags below: MF_GRAYED (0x01) and MF_POPUP (0x10) with 5 items give 0x0511.
    if (const Menu* popup = find_menu(item.popup()))
        return MAKEWORD(LOBYTE(static_cast<WORD>(item.flags)), static_cast<BYTE>(popup->items.size()));
    return item.flags;
}

int GetMenuString(HMENU menu, UINT id, LPSTR text, int maxCount, UINT flags) {
    auto place = find_item(menu, id, flags);
    if (!place) {
        copy_text("", text, maxCount);
        return 0;
    }
    const MenuItem& item = place->item();
    bool has_text = !item.is_separator() && !item.is_bitmap() && !item.is_owner_drawn();
    return copy_text(has_text ? item.text : std::string(), text, maxCount);
}

int GetMenuItemCount(HMENU menu) {
    const Menu* m = find_menu(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    const Menu* m = find_menu(menu);
    if (!m || position < 0 || std::size_t(position) >= m->items.size())
        return no_item;
    const MenuItem& item = m->items[std::size_t(position)];
    return item.is_popup() ? no_item : item.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
    const Menu* m = find_menu(menu);
    if (!m || position < 0 || std::size_t(position) >= m->items.size())
        return HMENU();
    return m->items[std::size_t(position)].popup();
}

DWORD GetMenuCheckMarkDimensions() {
    SIZE mark = check_mark_size();
    // Width in the low word, height in the high word: 12 by 12 gives 0x000C000C.
    return static_cast<DWORD>(MAKELONG(WORD(mark.cx), WORD(mark.cy)));
}

BOOL SetMenuItemBitmaps(HMENU menu, UINT position, UINT flags, HBITMAP unchecked, HBITMAP checked) {
    auto place = find_item(menu, position, flags);
    if (!place)
        return FALSE;
    MenuItem& item = place->item();
    item.unchecked_mark = unchecked;
    item.checked_mark = checked;
    return TRUE;
}
