// ZELCTL's entry points, its messages and the indexes of its defaults table. Every entry point is
// also exported by its upper-case name and its ordinal, for GetProcAddress.
#pragma once

#include <kx/zelctl/export.h>

#include <windows.h>

// Sent to the parent (to the dialog itself for its background and windowless items) right before
// a paint: wParam the painting window, lParam the state or item identifier (low) and the kind (high).
// The receiver may call CPSETCTLBITMAP, CPSETCTLFONT and CPSETCTLBRUSH for the painting window.
constexpr UINT CPM_QUERYATTR = 0x0FC0;
// Handled by CPDLGPROC: wParam the identifier of a windowless item; the item's style, or 0.
constexpr UINT CPM_GETITEMSTYLE = 0x0FE0;

// The kinds of CPM_QUERYATTR.
enum : WORD {
    CPKIND_STATIC = 0,
    CPKIND_BUTTON = 1,
    CPKIND_CHECKBOX = 2,
    CPKIND_RADIOBUTTON = 3,
    CPKIND_CANVAS = 4,
    CPKIND_DIALOG = 5,
    CPKIND_TOOL = 6,
    CPKIND_METER = 7,
    CPKIND_SPIN = 8,
};

// WM_CTLCOLOR types of the library's painters, beside CTLCOLOR_DLG and CTLCOLOR_STATIC.
enum : WORD {
    CPCTLCOLOR_CANVAS = 100,
    CPCTLCOLOR_METER = 101,
    CPCTLCOLOR_RADIOBUTTON = 102,
    CPCTLCOLOR_CHECKBOX = 103,
    CPCTLCOLOR_BUTTON = 104,
};

// The text colour of CPSETCTLFONT that sets none.
constexpr DWORD CP_NO_COLOR = 0xFF000000;

// Indexes of the defaults table; the entries marked "object" belong to the table, which deletes
// them when they are replaced or the table is emptied.
enum : int {
    CPDEF_LIGHT_EDGE = 0,        // colour
    CPDEF_DARK_EDGE = 1,         // colour
    CPDEF_BUTTON_FACE = 2,       // object: brush
    CPDEF_BUTTON_IMAGE = 3,      // objects 3 to 6: normal, focus, pushed, disabled
    CPDEF_CHECKBOX_IMAGE = 7,    // objects 7 to 12: check-box images 0 to 5
    CPDEF_CHECKBOX_FONT = 13,    // object
    CPDEF_CHECKBOX_TEXT = 14,    // colour
    CPDEF_CHECKBOX_BRUSH = 15,   // object
    CPDEF_RADIO_IMAGE = 16,      // objects 16 to 19: radio-button images 0 to 3
    CPDEF_RADIO_FONT = 20,       // object
    CPDEF_RADIO_TEXT = 21,       // colour
    CPDEF_RADIO_BRUSH = 22,      // object
    CPDEF_METER_BACKGROUND = 23, // colour
    CPDEF_METER_BAR = 24,        // colour
    CPDEF_SPIN_IMAGE = 25,       // objects 25 to 32: up, down, left, right arrows, normal and pressed
    CPDEF_CANVAS_BRUSH = 33,     // object
    CPDEF_STATIC_BRUSH = 34,     // object
    CPDEF_STATIC_PICTURE = 35,   // object
    CPDEF_ICON = 36,             // the library's icon, never deleted
    CPDEF_STATIC_FONT = 37,      // object
    CPDEF_STATIC_TEXT = 38,      // colour
    CPDEF_HIGHLIGHT = 39,        // colour of engraved and embossed texts
    CPDEF_TOOLBAR_BORDER = 40,   // object
    CPDEF_TOOLBAR_INSIDE = 41,   // object
    CPDEF_DIALOG_BRUSH = 42,     // object
    CPDEF_COUNT = 43,
};

// Window procedures of the library's classes.
ZELCTL_API LRESULT CPDLGPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
ZELCTL_API LRESULT CPCHECKBOXWNDFN(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
ZELCTL_API LRESULT CPRADIOBUTTONWNDFN(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
ZELCTL_API LRESULT CPSTATICWNDFN(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
ZELCTL_API LRESULT CPCANVASWNDFN(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
ZELCTL_API LRESULT CPBUTTONWNDFN(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
ZELCTL_API LRESULT CPMETERWNDFN(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
ZELCTL_API LRESULT CPSPINWNDFN(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// One-paint overrides of a library window: 0 for a window without attribute block, else 1.
ZELCTL_API BOOL CPSETCTLFONT(HWND window, HFONT font, DWORD textColor);
ZELCTL_API BOOL CPSETCTLBITMAP(HWND window, HBITMAP bitmap);
ZELCTL_API BOOL CPSETCTLBRUSH(HWND window, HBRUSH brush);
// The parent's acknowledgement of WM_CTLCOLOR; reading it resets it.
ZELCTL_API BOOL CPACKCTLCOLOR(HWND window);
ZELCTL_API BOOL CPGETACKCTLCOLOR(HWND window);

// The defaults table. An object given to CPSETDEFAULT belongs to the library from then on.
ZELCTL_API void CPSETDEFAULT(int index, DWORD value);
ZELCTL_API DWORD CPGETDEFAULT(int index);
// The use count before the call; the first use fills the table.
ZELCTL_API int CPREGISTERDEFAULTS();
// The last release empties the table.
ZELCTL_API void CPRELEASEDEFAULTS();
// 0: fewer than 480 lines (not 350), no images; 1: 480 lines or more, 16 colours or more;
// 2: 480 lines or more, fewer colours; 3: 350 lines.
ZELCTL_API int CPGETDISPLAYTYPE();

// The dialog functions of Windows, with the template's windowless items moved out of it and drawn
// by the dialog. DIALOGBOX answers -1 and CREATEDIALOG 0xFFFF while another prepared dialog has not
// yet been made; a template that cannot be read fails as a dialog that cannot be made.
ZELCTL_API int DIALOGBOX(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc);
ZELCTL_API int DIALOGBOXPARAM(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc,
                              LPARAM initParam);
ZELCTL_API HWND CREATEDIALOG(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc);
ZELCTL_API HWND CREATEDIALOGPARAM(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc,
                                  LPARAM initParam);
