// Accelerator tables: loaded from ACCELERATORS resources and matched against keyboard messages.
#include "kernel/session.h"
#include "user/keyboard_state.h"
#include "user/menu.h"
#include "user/system_menu.h"
#include "user/window.h"

#include <windows.h>

#include <map>
#include <vector>

using namespace kx::platform;

namespace {

struct Accelerator {
    BYTE flags;
    WORD key;
    WORD command;
};

constexpr BYTE last_entry = 0x80;
constexpr std::size_t entry_size = 5;

// An accelerator table is its loaded resource, as on Windows 3.x: loading it again gives the same
// handle, FreeResource releases one load. The entries are read once per loaded resource.
struct AcceleratorTables {
    std::map<WORD, std::vector<Accelerator>> by_resource;
};

std::vector<Accelerator> read_entries(const BYTE* bytes, DWORD size) {
    std::vector<Accelerator> entries;
    for (DWORD at = 0; bytes && at + entry_size <= size; at += entry_size) {
        const BYTE* entry = bytes + at;
        entries.push_back({static_cast<BYTE>(entry[0] & ~last_entry),
                           static_cast<WORD>(entry[1] | entry[2] << 8),
                           static_cast<WORD>(entry[3] | entry[4] << 8)});
        if (entry[0] & last_entry)
            break;
    }
    return entries;
}

// The entries of a table whose resource is still loaded.
const std::vector<Accelerator>* entries_of(HACCEL table) {
    auto& tables = session_local<AcceleratorTables>().by_resource;
    auto found = tables.find(table.value());
    if (found == tables.end())
        return nullptr;
    HGLOBAL resource(table.value());
    if (!LockResource(resource)) {
        tables.erase(found); // freed meanwhile
        return nullptr;
    }
    UnlockResource(resource);
    return &found->second;
}


bool modifiers_match(BYTE flags, bool alt) {
    const KeyboardState& keys = keyboard_state();
    return bool(flags & FSHIFT) == keys.is_down(VK_SHIFT) &&
           bool(flags & FCONTROL) == keys.is_down(VK_CONTROL) && bool(flags & FALT) == alt;
}

bool matches(const Accelerator& entry, const MSG& msg) {
    bool alt = keyboard_state().is_down(VK_MENU);
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return (entry.flags & FVIRTKEY) && entry.key == msg.wParam && modifiers_match(entry.flags, alt);
    case WM_CHAR:
        return !(entry.flags & FVIRTKEY) && entry.key == msg.wParam && !(entry.flags & FALT);
    case WM_SYSCHAR:
        return !(entry.flags & FVIRTKEY) && entry.key == msg.wParam && (entry.flags & FALT);
    }
    return false;
}

// The command of an accelerator, as choosing its menu item would give it: the menu is told first
// (WM_INITMENU, and WM_INITMENUPOPUP for the pop-up that holds the item) so that it can bring the
// item up to date, and an item that is then disabled or grayed gives nothing. Items of the system
// menu give WM_SYSCOMMAND; a minimised window takes only commands that are in no menu of it.
void send_command(HWND window, WORD command) {
    Window* w = find_window(window);
    HMENU top = GetMenu(window);
    auto place = find_item(top, command, MF_BYCOMMAND);
    bool system = false;
    if (!place && (w->style & WS_SYSMENU)) {
        HMENU system_menu = system_menu_of(*w);
        update_system_menu(*w, system_menu);
        if ((place = find_item(system_menu, command, MF_BYCOMMAND))) {
            top = system_menu;
            system = true;
        }
    }
    if (place && IsWindowEnabled(window) && !GetCapture()) {
        SendMessage(window, WM_INITMENU, top.value(), 0);
        if (place->menu != top) {
            auto holder =
                find_item(top, place->menu.value(), MF_BYCOMMAND); // a pop-up's command is its handle
            WORD position = holder ? static_cast<WORD>(holder->index) : 0;
            SendMessage(window, WM_INITMENUPOPUP, place->menu.value(), MAKELPARAM(position, system ? 1 : 0));
        }
        place = find_item(top, command, MF_BYCOMMAND);
    }
    if (place && (place->item().is_inactive() || (!system && IsIconic(window))))
        return;
    if (IsWindow(window))
        SendMessage(window, system ? WM_SYSCOMMAND : WM_COMMAND, command, MAKELPARAM(0, 1));
}

} // namespace

HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR tableName) {
    HRSRC resource = FindResource(instance, tableName, RT_ACCELERATOR);
    HGLOBAL loaded = resource ? LoadResource(instance, resource) : HGLOBAL();
    if (!loaded)
        return HACCEL();
    auto& tables = session_local<AcceleratorTables>().by_resource;
    if (!tables.contains(loaded.value()) || !entries_of(HACCEL(loaded.value()))) {
        auto entries =
            read_entries(static_cast<const BYTE*>(LockResource(loaded)), SizeofResource(instance, resource));
        UnlockResource(loaded);
        if (entries.empty()) {
            FreeResource(loaded);
            return HACCEL();
        }
        tables[loaded.value()] = std::move(entries);
    }
    return HACCEL(loaded.value());
}

BOOL DestroyAcceleratorTable(HACCEL table) {
    if (!entries_of(table))
        return FALSE;
    FreeResource(HGLOBAL(table.value()));
    return TRUE;
}

int TranslateAccelerator(HWND window, HACCEL table, LPMSG msg) {
    const auto* entries = entries_of(table);
    if (!entries || !msg || !IsWindow(window))
        return 0;
    for (const Accelerator& entry : *entries) {
        if (matches(entry, *msg)) {
            send_command(window, entry.command);
            return 1;
        }
    }
    return 0;
}
