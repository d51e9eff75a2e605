// The windows that show pop-up menus while a menu is tracked: class "#32768", topmost, never
// active, bordered, drawn by the menu painter.
#pragma once

#include <win/user.h>

namespace kx::platform {

// Lays out the pop-up and shows it with its top left at `at` (screen), moved to stay on the screen;
// `alongside` is the screen rectangle of what opened it, which it is kept from covering when it
// has to move left (pop-ups that open to the right of an item).
HWND show_popup_menu(HMENU menu, HWND owner, POINT at, const RECT* alongside = nullptr);
HMENU menu_of_popup(HWND popup);

} // namespace kx::platform
