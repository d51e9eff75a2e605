// What the dialog manager keeps in a dialog's DLGWINDOWEXTRA bytes besides the words open to
// programs (DWL_MSGRESULT, DWL_DLGPROC, DWL_USER).
#pragma once

#include <windows.h>

namespace kx::platform::dialog_words {

inline constexpr int saved_focus = 12; // the control that had the focus when the dialog lost it
inline constexpr int flags = 14;
inline constexpr int font = 16;       // the font of the template's FONT statement
inline constexpr int default_id = 18; // the default push button, 0 for none
inline constexpr int unit_x = 20;     // base units of the dialog's font, in pixels
inline constexpr int unit_y = 22;
inline constexpr int result = 24; // the LONG given to EndDialog

inline constexpr WORD owns_font = 0x0001; // the font goes with the dialog
inline constexpr WORD ended = 0x0002;     // EndDialog was called

inline bool has_flag(HWND dialog, WORD flag) {
    return GetWindowWord(dialog, flags) & flag;
}
inline void set_flag(HWND dialog, WORD flag, bool on) {
    WORD value = GetWindowWord(dialog, flags);
    SetWindowWord(dialog, flags, on ? WORD(value | flag) : WORD(value & ~flag));
}

} // namespace kx::platform::dialog_words
