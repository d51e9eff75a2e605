/*
 * Builds a window's system menu from one of two fixed tables and keeps the handle in the window.
 * The style decides once, when the menu is made, which items exist; update_system_menu then sets
 * which of them are enabled from the window's present state. GetSystemMenu hands the menu out, or
 * throws it away so that the next request builds a new one.
 */
#include "user/system_menu.h"

#include "user/menu.h"

#include <windows.h>

namespace kx::platform {
namespace {

struct SystemItem {
    WORD command;
    const char* text;
};

// The commands of Windows 3.1's system menu; switching tasks is left out.
constexpr SystemItem full_menu[] = {
    {SC_RESTORE, "&Restore"},   {SC_MOVE, "&Move"}, {SC_SIZE, "&Size"},           {SC_MINIMIZE, "Mi&nimize"},
    {SC_MAXIMIZE, "Ma&ximize"}, {0, nullptr},       {SC_CLOSE, "&Close\tAlt+F4"},
};
// Windows that cannot be sized, minimised or maximised (dialogs) can only be moved and closed.
constexpr SystemItem fixed_menu[] = {
    {SC_MOVE, "&Move"},
    {0, nullptr},
    {SC_CLOSE, "&Close\tAlt+F4"},
};

// Even one of these styles gives the full menu, where update_system_menu grays the commands that
// do not apply.
bool is_fixed(const Window& w) {
    return !(w.style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
}

HMENU make_system_menu(const Window& w) {
    HMENU menu = CreatePopupMenu();
    auto append = [&](const auto& items) {
        for (const SystemItem& item : items)
            AppendMenu(menu, item.text ? MF_STRING : MF_SEPARATOR, item.command, item.text);
    };
    if (is_fixed(w))
        append(fixed_menu);
    else
        append(full_menu);
    if (Menu* m = find_menu(menu))
        m->system = true;
    return menu;
}

} // namespace

HMENU system_menu_of(Window& window) {
    if (!(window.style & WS_SYSMENU))
        return HMENU();
    // Looked up rather than compared with null, so a handle whose menu no longer exists is
    // replaced too.
    if (!find_menu(window.system_menu))
        window.system_menu = make_system_menu(window);
    return window.system_menu;
}

void update_system_menu(Window& w, HMENU menu) {
    bool minimized = w.style & WS_MINIMIZE;
    bool maximized = w.style & WS_MAXIMIZE;
    auto allow = [&](WORD command, bool allowed) {
        EnableMenuItem(menu, command, MF_BYCOMMAND | (allowed ? MF_ENABLED : MF_GRAYED));
    };
    allow(SC_RESTORE, minimized || maximized);
    // A minimised window can still be moved; sizing below needs it neither minimised nor
    // maximised.
    allow(SC_MOVE, !maximized);
    allow(SC_SIZE, (w.style & WS_THICKFRAME) && !minimized && !maximized);
    allow(SC_MINIMIZE, (w.style & WS_MINIMIZEBOX) && !minimized);
    allow(SC_MAXIMIZE, (w.style & WS_MAXIMIZEBOX) && !maximized);
    allow(SC_CLOSE, !(w.window_class->info.style & CS_NOCLOSE));
}

} // namespace kx::platform

using namespace kx::platform;

HMENU GetSystemMenu(HWND window, BOOL revert) {
    Window* w = find_window(window);
    if (!w)
        return HMENU();
    // Reverting returns no menu. The next call without it builds one from the style the window has
    // by then.
    if (revert) {
        destroy_menu(w->system_menu);
        w->system_menu = HMENU();
        return HMENU();
    }
    return system_menu_of(*w);
}
