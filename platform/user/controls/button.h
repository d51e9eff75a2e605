// The BUTTON class: push buttons, check boxes, radio buttons, group boxes, user and owner-drawn
// buttons, drawn in the Windows 3.1 style.
#pragma once

#include <windows.h>

#include <string>

namespace kx::platform {

LRESULT button_procedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam);

// Draws a button as it is now; `action` is the ODA_ reason an owner-drawn button is told.
using ButtonPainter = void (*)(HWND button, HDC hdc, UINT action);
// What the BUTTON class does with every message, drawing with `paint`: the BUTTON class with
// paint_button, classes of other looks (BWCC's) with their own.
LRESULT button_behaviour(HWND button, UINT message, WPARAM wParam, LPARAM lParam, ButtonPainter paint);

// The window words of a button: its state (BM_GETSTATE's bits and the dialog manager's own) and
// its font.
inline constexpr int button_extra_bytes = 4;
inline constexpr int button_state_word = 0;
inline constexpr int button_font_word = 2;

inline constexpr WORD button_tracking = 0x0010;   // the mouse holds it down, captured
inline constexpr WORD button_space_down = 0x0020; // the space bar holds it down

// A button as a look draws it: its style, its state word and its client area.
struct ButtonFace {
    DWORD style;
    WORD state;
    RECT client;
};
ButtonFace face_of(HWND button);
// Selects the button's font (WM_SETFONT's, else the system font): the one it replaced.
HGDIOBJ select_button_font(HWND button, HDC hdc);

// Where a check box or radio button puts its mark of at most `mark_size` pixels (lower buttons get
// smaller marks) and its text: the mark first, or last with BS_LEFTTEXT.
struct CheckLayout {
    RECT mark;
    RECT text;
};
CheckLayout check_layout(const RECT& client, DWORD style, int mark_size, int text_gap);

// The BUTTON class's look: Windows 3.1's.
void paint_button(HWND button, HDC hdc, UINT action);

// A dotted rectangle around where a single line of text lies in a rectangle.
void focus_around_text(HDC hdc, const RECT& area, const std::string& text, UINT alignment);

// The face of a push button in a rectangle: border, bevel, text and focus rectangle. Message
// boxes draw their buttons with it too.
struct PushButtonLook {
    bool is_default = false;
    bool pushed = false;
    bool focused = false;
    bool disabled = false;
};
void paint_push_button_face(HDC hdc, const RECT& rect, const char* text, PushButtonLook look);

} // namespace kx::platform
