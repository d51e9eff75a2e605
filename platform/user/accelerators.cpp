// Accelerator tables: loaded from ACCELERATORS resources and matched against keyboard messages.
#include "entry_points.h"
#include "kernel/handle_table.h"
#include "kernel/locked_resource.h"
#include "kernel/session.h"
#include "user/keyboard_state.h"

#include <windows.h>

#include <vector>

using namespace kx::platform;

namespace {

struct Accelerator {
    BYTE flags;
    WORD key;
    WORD command;
};

struct AcceleratorTables {
    HandleTable<HACCEL, std::vector<Accelerator>> tables;
};

constexpr BYTE last_entry = 0x80;
constexpr std::size_t entry_size = 5;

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

} // namespace

HACCEL kx::api::LoadAccelerators(HINSTANCE instance, LPCSTR tableName) {
    LockedResource resource(instance, tableName, RT_ACCELERATOR);
    std::vector<Accelerator> entries;
    for (std::size_t at = 0; at + entry_size <= resource.bytes().size(); at += entry_size) {
        const BYTE* entry = resource.bytes().data() + at;
        entries.push_back({static_cast<BYTE>(entry[0] & ~last_entry),
                           static_cast<WORD>(entry[1] | entry[2] << 8),
                           static_cast<WORD>(entry[3] | entry[4] << 8)});
        if (entry[0] & last_entry)
            break;
    }
    if (entries.empty())
        return HACCEL();
    return session_local<AcceleratorTables>().tables.add(std::make_unique<std::vector<Accelerator>>(entries));
}

BOOL kx::api::DestroyAcceleratorTable(HACCEL table) {
    return session_local<AcceleratorTables>().tables.remove(table) != nullptr;
}

int kx::api::TranslateAccelerator(HWND window, HACCEL table, LPMSG msg) {
    const auto* entries = session_local<AcceleratorTables>().tables.find(table);
    if (!entries || !msg || !::IsWindow(window))
        return 0;
    for (const Accelerator& entry : *entries) {
        if (matches(entry, *msg)) {
            ::SendMessage(window, WM_COMMAND, entry.command, MAKELPARAM(0, 1));
            return 1;
        }
    }
    return 0;
}
