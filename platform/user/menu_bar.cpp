/*
 * Measures, paints and replaces a window's menu bar, and destroys its menus with it.
 * menu_bar_height lays the bar out and records the row count in the window; redraw_menu_bar
 * compares that count with the earlier one to choose between painting the bar and recalculating
 * the frame. Code here treats a Window reference as possibly stale after layout or painting, so it
 * keeps the handle and looks the window up again.
 */
#include "user/menu_bar.h"

#include "user/menu.h"
#include "user/menu_layout.h"
#include "user/menu_paint.h"
#include "user/non_client.h"
#include "user/system_colours.h"
#include "user/window_dcs.h"
#include "user/window_tree.h"

#include <windows.h>

namespace kx::platform {
namespace {

SIZE size_of(const RECT& r) {
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// Recalculates the frame and repaints the window: the client area may change with the bar.
void frame_changed(HWND window) {
    SetWindowPos(window, HWND(), 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

HMENU menu_for_new_window(const WindowClass& cls, HMENU requested) {
    // A handle that names no menu gives none; it does not fall back to the class's menu.
    if (requested)
        return find_menu(requested) ? requested : HMENU();
    if (!cls.info.lpszMenuName)
        return HMENU();
    return LoadMenu(cls.info.hInstance, cls.info.lpszMenuName);
}

int menu_bar_height(Window& window, SIZE window_size) {
    if (!has_menu_bar(window) || !find_menu(window.menu))
        return 0;
    HWND handle = window.handle;
    RECT row = first_menu_row(window_size, window.style, window.ex_style);
    int rows = layout_menu_bar(window.menu, handle, row);
    // The window may have gone during the layout, so the count is stored through a fresh lookup.
    if (Window* still = find_window(handle))
        still->menu_rows = rows;
    return rows * GetSystemMetrics(SM_CYMENU);
}

void paint_menu_bar_of(Window& window, HDC hdc, const RECT& bar) {
    // Copied out first, because nothing may read `window` once the layout call below has run.
    HMENU menu = window.menu;
    HWND handle = window.handle;
    // The last pixel row belongs to the frame line: a bar from 20 to 40 has its items in 20 to 39
    // and the line in 39 to 40.
    RECT items{bar.left, bar.top, bar.right, bar.bottom - 1};
    FillRect(hdc, &bar, system_brush(COLOR_MENU));
    RECT line{bar.left, bar.bottom - 1, bar.right, bar.bottom};
    FillRect(hdc, &line, system_brush(COLOR_WINDOWFRAME));
    if (!find_menu(menu))
        return;
    layout_menu_bar(menu, handle, first_menu_row(size_of(window.rect), window.style, window.ex_style));
    // Saving the DC lets the clip to the item area be undone, so the caller gets its own clip
    // region back.
    int saved = SaveDC(hdc);
    IntersectClipRect(hdc, items.left, items.top, items.right, items.bottom);
    paint_menu_bar(hdc, menu, items, handle);
    RestoreDC(hdc, saved);
}

void redraw_menu_bar(HWND handle) {
    Window* w = find_window(handle);
    if (!w || !has_menu_bar(*w) || !is_shown(*w) || (w->style & WS_MINIMIZE))
        return;
    // The old count must be read before menu_bar_height overwrites it.
    int rows = w->menu_rows;
    menu_bar_height(*w, size_of(w->rect));
    if (!(w = find_window(handle)))
        return;
    if (w->menu_rows != rows) {
        frame_changed(handle);
        return;
    }
    NonClientLayout l = layout_of(*w);
    HDC hdc = acquire_window_dc(*w, true);
    paint_menu_bar_of(*w, hdc, l.menu_bar);
    if ((w = find_window(handle)))
        release_window_dc(*w, hdc);
}

void destroy_window_menus(Window& window) {
    if (has_menu_bar(window))
        destroy_menu(window.menu);
    destroy_menu(window.system_menu);
    // Both handles are cleared so that the window no longer names menus that are gone.
    window.menu = HMENU();
    window.system_menu = HMENU();
}

} // namespace kx::platform

using namespace kx::platform;

HMENU GetMenu(HWND window) {
    Window* w = find_window(window);
    // A child window is answered with no menu, whatever its menu field holds.
    return w && !(w->style & WS_CHILD) ? w->menu : HMENU();
}

BOOL SetMenu(HWND window, HMENU menu) {
    Window* w = find_window(window);
    // An empty handle is accepted and leaves the window without a menu; any other must name an
    // existing one. The previous menu is not destroyed here.
    if (!w || (w->style & WS_CHILD) || (menu && !find_menu(menu)))
        return FALSE;
    w->menu = menu;
    frame_changed(window);
    return TRUE;
}

void DrawMenuBar(HWND window) {
    redraw_menu_bar(window);
}
