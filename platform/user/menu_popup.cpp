/*
 * Shows one pop-up menu in a window of its own. The window carries two window words, the menu and
 * its owner, and its procedure paints from them. show_popup_menu registers the class on first use,
 * lays the menu out, fits the window to the screen and has it painted before it returns.
 */
#include "user/menu_popup.h"

#include "kernel/session.h"
#include "user/menu.h"
#include "user/menu_layout.h"
#include "user/menu_paint.h"

#include <windows.h>

#include <algorithm>

namespace kx::platform {
namespace {

// Window words of a pop-up window: its menu and the window that owns the menu.
constexpr int menu_word = 0;
// These are byte offsets: each word takes 2 bytes, which is why cbWndExtra is 4.
constexpr int owner_word = 2;

LRESULT CALLBACK popup_procedure(HWND popup, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(popup, &ps);
        paint_popup(hdc, menu_of_popup(popup), HWND(GetWindowWord(popup, owner_word)));
        EndPaint(popup, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // the paint fills it
    case WM_MOUSEACTIVATE:
        // A click on the pop-up must not take activation away from the owner.
        return MA_NOACTIVATE;
    }
    return DefWindowProc(popup, message, wParam, lParam);
}

struct PopupClass {
    bool registered = false;
};

void register_popup_class() {
    bool& registered = session_local<PopupClass>().registered;
    if (registered)
        return;
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS | CS_SAVEBITS;
    wc.lpfnWndProc = &popup_procedure;
    wc.cbWndExtra = 4;
    wc.lpszClassName = "#32768";
    registered = RegisterClass(&wc) != 0;
}

} // namespace

HWND show_popup_menu(HMENU menu, HWND owner, POINT at, const RECT* alongside) {
    register_popup_class();
    layout_popup(menu, owner);
    Menu* m = find_menu(menu);
    if (!m)
        return HWND();
    const int border = GetSystemMetrics(SM_CXBORDER);
    SIZE size{m->size.cx + 2 * border, m->size.cy + 2 * border};
    const int screen_width = GetSystemMetrics(SM_CXSCREEN);
    const int screen_height = GetSystemMetrics(SM_CYSCREEN);
    // On a screen 640 wide, a pop-up 120 wide at 601 would end at 721; opened from an item that
    // starts at 500, it moves to 380.
    if (at.x + size.cx > screen_width)
        at.x = alongside ? alongside->left - size.cx : screen_width - size.cx;
    if (at.y + size.cy > screen_height)
        at.y = screen_height - size.cy;
    // Comes last, so that a pop-up larger than the screen keeps its top left corner visible.
    at.x = std::max(at.x, 0);
    at.y = std::max(at.y, 0);
    HWND popup = CreateWindowEx(WS_EX_TOPMOST, "#32768", "", WS_POPUP | WS_BORDER, at.x, at.y, size.cx,
                                size.cy, owner, HMENU(), HINSTANCE(), nullptr);
    if (!popup)
        return HWND();
    // The words are set while the window is still hidden, because the painting that UpdateWindow
    // causes reads them.
    SetWindowWord(popup, menu_word, menu.value());
    SetWindowWord(popup, owner_word, owner.value());
    SetWindowPos(popup, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow(popup);
    return popup;
}

HMENU menu_of_popup(HWND popup) {
    return HMENU(GetWindowWord(popup, menu_word));
}

} // namespace kx::platform
