// A program's window with the menu bar of the test's script, whose procedure logs what it is told,
// and where the parts of its menus lie on the screen.
#pragma once

#include "window_log.h"

namespace menutest {

class MenuTest : public wintest::WindowTest {
protected:
    // A window at (100, 100) to (400, 300) in a program task, with the menu "Main".
    HWND menu_window(DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE);

    // The pop-up menus shown, topmost first.
    static std::vector<HWND> open_popups();
    // The screen point in the middle of a pop-up's item of that position, counting the items
    // above it: text items, and separators `separators` of them.
    POINT popup_item(HWND popup, int position, int separators_above = 0) const;
    // A point on the menu bar item of that position, counting text widths of the items before it.
    POINT bar_item(HWND window, int position) const;

    // The commands, system commands and other messages of one kind the window was sent.
    std::vector<WPARAM> commands(HWND window, UINT message = WM_COMMAND) const;

    int item_height() const;
    int separator_height() const;
};

} // namespace menutest
