/*
 * Each way in builds a tracker on the stack, starts it and runs its loop to the end, so the caller
 * is held until the menu is left. The choice is posted only after that.
 */
#include "user/menu_tracking.h"

#include "user/menu_layout.h"
#include "user/menu_tracker.h"

#include <windows.h>

namespace kx::platform {
namespace {

void post_choice(HWND window, const std::optional<MenuChoice>& choice) {
    if (choice)
        PostMessage(window, choice->system ? WM_SYSCOMMAND : WM_COMMAND, choice->command, 0);
}

} // namespace

void track_menu_by_mouse(HWND window, POINT screen) {
    MenuTracker tracker(window);
    if (!tracker.has_entries())
        return;
    tracker.start_by_press(screen);
    post_choice(window, tracker.run());
}

void track_menu_by_key(HWND window, char key) {
    MenuTracker tracker(window);
    if (!tracker.has_entries())
        return;
    tracker.start_by_key(key);
    post_choice(window, tracker.run());
}

} // namespace kx::platform

using namespace kx::platform;

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    if (!find_menu(menu) || !IsWindow(owner))
        return FALSE;
    layout_popup(menu, owner);
    // The width is known only after the layout. An item area 100 wide with borders of 1 makes 102,
    // so x = 300 becomes 249 when centred and 198 when right-aligned.
    if (const Menu* m = find_menu(menu)) {
        int width = m->size.cx + 2 * GetSystemMetrics(SM_CXBORDER);
        if (flags & TPM_CENTERALIGN)
            x -= width / 2;
        else if (flags & TPM_RIGHTALIGN)
            x -= width;
    }
    MenuTracker tracker(owner, menu, flags);
    tracker.start_popup(POINT{x, y});
    post_choice(owner, tracker.run());
    // TRUE even if the menu was left without a choice.
    return TRUE;
}
