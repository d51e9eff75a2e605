// Drawing menus in the Windows 3.1 style: the menu bar and pop-ups in the menu colours, the item
// that is highlighted inverted into the highlight colours, inactive items grey, check marks, tab
// columns and the arrows of items that open pop-ups. Owner-drawn items draw themselves through
// their owner (WM_DRAWITEM).
#pragma once

#include "user/menu.h"

namespace kx::platform {

SIZE check_mark_size();

// Items at the rectangles their last layout gave them, in the DC's coordinates.
void paint_menu_bar(HDC hdc, HMENU menu, const RECT& bar, HWND owner);
void paint_popup(HDC hdc, HMENU menu, HWND owner);
// One item again, after its highlight has changed.
void paint_menu_item(HDC hdc, HMENU menu, std::size_t index, bool in_bar, HWND owner);

} // namespace kx::platform
