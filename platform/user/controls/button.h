// The BUTTON class: push buttons, check boxes, radio buttons, group boxes, user and owner-drawn
// buttons, drawn in the Windows 3.1 style.
#pragma once

#include <windows.h>

namespace kx::platform {

LRESULT button_procedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam);

// The window words of a button: its state (BM_GETSTATE's bits and the dialog manager's own) and
// its font.
inline constexpr int button_extra_bytes = 4;
inline constexpr int button_state_word = 0;
inline constexpr int button_font_word = 2;

inline constexpr WORD button_tracking = 0x0010;   // the mouse holds it down, captured
inline constexpr WORD button_space_down = 0x0020; // the space bar holds it down

// Draws the button as it is now. `action` is the ODA_ reason an owner-drawn button is told.
void paint_button(HWND button, HDC hdc, UINT action);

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
