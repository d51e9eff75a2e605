/*
 * Turns a parsed template into a live dialog window with its controls. create_dialog drives the
 * steps: the font comes first because the base units are measured from it, and those units scale
 * the rectangles of the dialog and its controls. Font, units and procedure are stored in the
 * window before the controls are made, the default identifier after, since it is found by asking
 * them. Window procedures run during these steps and may destroy the dialog, so its handle is
 * tested again with IsWindow before later use.
 */
#include "user/dialogs/dialog_create.h"

#include "user/dialogs/dialog_class.h"
#include "user/dialogs/dialog_focus.h"
#include "user/dialogs/dialog_groups.h"
#include "user/dialogs/dialog_units.h"
#include "user/dialogs/dialog_words.h"
#include "user/procedure_ids.h"

#include <algorithm>

namespace kx::platform {
namespace {

// The font of a FONT statement: the face at its point size on the screen, bold as Windows 3.x
// made dialog fonts.
HFONT template_font(const DialogTemplate& t) {
    // Without DS_SETFONT the template holds no size or face; the null font makes the later steps
    // skip WM_SETFONT.
    if (!(t.style & DS_SETFONT))
        return HFONT();
    HDC screen = GetDC(HWND());
    // A negative height asks for the character height without internal leading. At 96 dots per
    // inch, 8 points give 8 * 96 / 72 = 10.67, rounded to -11.
    int height = -MulDiv(t.point_size, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(HWND(), screen);
    return CreateFont(height, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, t.face.c_str());
}

// The classes that can hold a dialog have the dialog manager's extra bytes.
bool holds_a_dialog(HINSTANCE instance, LPCSTR class_name) {
    WNDCLASS info;
    // The class must reserve DLGWINDOWEXTRA bytes in each window, because create_dialog stores
    // DWL_DLGPROC there. An unregistered class fails the test as well.
    return GetClassInfo(instance, class_name, &info) && info.cbWndExtra >= DLGWINDOWEXTRA;
}

// The template gives the client area, relative to the owner's client area unless DS_ABSALIGN;
// a top-level dialog is kept on the screen.
RECT window_rect(const DialogTemplate& t, BaseUnits units, HWND owner, DWORD ex_style) {
    RECT r = to_pixels(t.x, t.y, t.cx, t.cy, units);
    // Grows the client rectangle outwards by frame and caption, so left and top can become
    // negative. FALSE leaves no room for a menu bar.
    AdjustWindowRectEx(&r, t.style, FALSE, ex_style);
    // A child dialog is placed relative to its parent, so it is neither shifted to screen
    // coordinates nor clamped to the screen.
    if (t.style & WS_CHILD)
        return r;
    if (owner && !(t.style & DS_ABSALIGN)) {
        POINT origin{0, 0};
        ClientToScreen(owner, &origin);
        OffsetRect(&r, origin.x, origin.y);
    }
    int width = r.right - r.left, height = r.bottom - r.top;
    // The max is applied last, so a dialog too large for the screen keeps its upper left corner in
    // view. On a screen 640 wide, a dialog 200 wide at 500 moves to 440, and one 700 wide at 10
    // goes to -60 and then to 0.
    int x = std::max(0, std::min<int>(r.left, GetSystemMetrics(SM_CXSCREEN) - width));
    int y = std::max(0, std::min<int>(r.top, GetSystemMetrics(SM_CYSCREEN) - height));
    return RECT{x, y, x + width, y + height};
}

HWND create_window(HINSTANCE instance, const DialogTemplate& t, BaseUnits units, HWND owner,
                   LPARAM init_param) {
    LPCSTR class_name = t.class_name.empty() ? dialog_class_name : t.class_name.text.c_str();
    if (t.class_name.ordinal || !holds_a_dialog(instance, class_name))
        return HWND();
    DWORD ex_style =
        ((t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0) | ((t.style & DS_SYSMODAL) ? WS_EX_TOPMOST : 0);
    RECT r = window_rect(t, units, owner, ex_style);
    // WS_VISIBLE is held back so that the window stays hidden while its controls are made and
    // WM_INITDIALOG runs; create_dialog looks at the template's style again to show it.
    return CreateWindowEx(ex_style, class_name, t.caption.c_str(), t.style & ~DWORD(WS_VISIBLE), r.left,
                          r.top, r.right - r.left, r.bottom - r.top, owner, HMENU(), instance,
                          reinterpret_cast<void*>(init_param));
}

// The controls in template order, each told the dialog's font; false when one cannot be made.
bool create_controls(HWND dialog, HINSTANCE instance, const DialogTemplate& t, BaseUnits units, HFONT font) {
    for (const DialogItem& item : t.items) {
        RECT r = to_pixels(item.x, item.y, item.cx, item.cy, units);
        void* creation_data =
            item.creation_data.empty() ? nullptr : const_cast<std::uint8_t*>(item.creation_data.data());
        HWND control = CreateWindowEx(WS_EX_NOPARENTNOTIFY, item.class_name.c_str(), item.text.c_str(),
                                      item.style | WS_CHILD, r.left, r.top, r.right - r.left,
                                      r.bottom - r.top, dialog, HMENU(item.id), instance, creation_data);
        // Creating a control runs its window procedure, which may destroy the dialog; the
        // remaining items would then have no parent.
        if (!control || !IsWindow(dialog))
            return false;
        if (font)
            SendMessage(control, WM_SETFONT, font.value(), FALSE);
    }
    return true;
}

// The first control that answers as the default push button.
WORD template_default_id(HWND dialog) {
    for (HWND c : child_windows(dialog))
        if (dialog_code(c) & DLGC_DEFPUSHBUTTON)
            return static_cast<WORD>(GetDlgCtrlID(c));
    return 0;
}

} // namespace

HWND create_dialog(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC procedure,
                   LPARAM init_param) {
    HFONT font = template_font(t);
    BaseUnits units = base_units_of(font);
    HWND dialog = create_window(instance, t, units, owner, init_param);
    // No window has taken the font yet, so it is deleted here. Once owns_font is set it belongs to
    // the dialog, and the failure path below only destroys the window.
    if (!dialog) {
        if (font)
            DeleteObject(font);
        return HWND();
    }
    SetWindowWord(dialog, dialog_words::font, font.value());
    dialog_words::set_flag(dialog, dialog_words::owns_font, bool(font));
    SetWindowWord(dialog, dialog_words::unit_x, static_cast<WORD>(units.x));
    SetWindowWord(dialog, dialog_words::unit_y, static_cast<WORD>(units.y));
    // Stored as the value of procedure_id, not as the pointer. It has to be in place before the
    // controls are made, as they can already send messages to the dialog.
    SetWindowLong(dialog, DWL_DLGPROC, procedure_id(procedure));
    if (!create_controls(dialog, instance, t, units, font)) {
        DestroyWindow(dialog);
        return HWND();
    }
    SetWindowWord(dialog, dialog_words::default_id, template_default_id(dialog));
    if (font)
        SendMessage(dialog, WM_SETFONT, font.value(), FALSE);
    HWND first = GetNextDlgTabItem(dialog, HWND(), FALSE);
    // A nonzero answer asks for the default focus on the first tab stop; zero means the procedure
    // has placed the focus itself.
    if (SendMessage(dialog, WM_INITDIALOG, first.value(), init_param) && IsWindow(dialog))
        set_dialog_focus(dialog, first);
    if (IsWindow(dialog) && (t.style & WS_VISIBLE))
        ShowWindow(dialog, SW_SHOWNORMAL);
    return IsWindow(dialog) ? dialog : HWND();
}

} // namespace kx::platform
