// The default window procedure.
#include "kernel/names.h"
#include "user/activation.h"
#include "user/controls/system_classes.h"
#include "user/hit_test.h"
#include "user/keyboard_state.h"
#include "user/menu_bar.h"
#include "user/non_client.h"
#include "user/non_client_mouse.h"
#include "user/non_client_paint.h"
#include "user/system_colours.h"
#include "user/text_copy.h"
#include "user/window_tree.h"

#include <win/static.h>

using namespace kx::platform;

namespace {

constexpr LPARAM alt_held = 0x20000000; // of a key message's lParam

// The casts through SHORT keep the sign, since points left of or above the origin are negative:
// 0xFFF6 becomes -10.
POINT point_of(LPARAM lParam) {
    return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

LRESULT erase_with(HDC hdc, HBRUSH brush) {
    // Zero tells BeginPaint that the background was not erased, and it passes this on to the
    // program in fErase.
    if (!brush)
        return 0;
    RECT box;
    GetClipBox(hdc, &box);
    FillRect(hdc, &box, real_brush(brush));
    return 1;
}

void paint_class_icon(Window& w) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(w.handle, &ps);
    if (Window* still = find_window(w.handle))
        DrawIcon(hdc, 0, 0, still->window_class->info.hIcon);
    EndPaint(w.handle, &ps);
}

// Icon statics (of USER's class or a program's) name their icon by 0xFF and a 16-bit number: those
// three bytes stay their text, zeros included.
bool names_icon_by_number(const Window& w, LPCSTR text) {
    // Among USER's own classes only Static qualifies, because the low four style bits mean other
    // things elsewhere: BS_AUTOCHECKBOX has the same value as SS_ICON. A program's class is judged
    // by the bits alone.
    return static_cast<BYTE>(text[0]) == 0xFF && (w.style & 0x0F) == SS_ICON &&
           (!is_system_module(w.window_class->module) || same_name(w.window_class->name, "Static"));
}

void set_text(Window& w, LPCSTR text) {
    // Taken as a C string, the bytes FF 00 01 would end after the first, so a numbered name is
    // copied by length. A null text becomes an empty one.
    w.text = !text ? "" : names_icon_by_number(w, text) ? std::string(text, 3) : text;
    // Only a caption shows the text, so other windows need no new frame. The frame is marked here,
    // not painted.
    if (has_caption(w.style))
        w.frame_pending = true;
}

LRESULT control_colour(HDC hdc, int kind) {
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    // The background colour matches the brush returned, so that text drawn in opaque mode does not
    // stand out from the filled area.
    SetBkColor(hdc, GetSysColor(kind == CTLCOLOR_SCROLLBAR ? COLOR_SCROLLBAR : COLOR_WINDOW));
    return system_brush(kind == CTLCOLOR_SCROLLBAR ? COLOR_SCROLLBAR : COLOR_WINDOW).value();
}

// WM_WINDOWPOSCHANGED: the move and size messages of what changed.
void report_position(Window& w, const WINDOWPOS& pos) {
    // The WM_MOVE handler may destroy the window, after which w must not be touched. The copied
    // handle is used to look it up again.
    HWND handle = w.handle;
    if (!(pos.flags & SWP_NOMOVE))
        SendMessage(handle, WM_MOVE, 0, MAKELPARAM(WORD(w.client.left), WORD(w.client.top)));
    Window* still = find_window(handle);
    // A changed frame can alter the client area while the window keeps its size, so
    // SWP_FRAMECHANGED brings a WM_SIZE even together with SWP_NOSIZE.
    if (!still || ((pos.flags & SWP_NOSIZE) && !(pos.flags & SWP_FRAMECHANGED)))
        return;
    // The minimized bit is tested first, so a window with both bits set reports SIZE_MINIMIZED.
    WPARAM kind = (still->style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                  : (still->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                 : SIZE_RESTORED;
    RECT size = client_size_rect(*still);
    SendMessage(handle, WM_SIZE, kind, MAKELPARAM(WORD(size.right), WORD(size.bottom)));
}

// The cursor of a part of the window: the class cursor over the client area, the sizing arrows
// over the frame, the arrow elsewhere. TRUE when a cursor was set.
LRESULT set_cursor_for(const Window& w, int hit, UINT mouse_message) {
    LPCSTR shape = IDC_ARROW;
    switch (hit) {
    case HTERROR:
        // A click on such a place beeps; mere movement over it stays silent.
        if (mouse_message != WM_MOUSEMOVE)
            MessageBeep(0);
        return FALSE;
    case HTCLIENT:
        if (HCURSOR cursor = w.window_class->info.hCursor) {
            SetCursor(cursor);
            return TRUE;
        }
        // With no class cursor the current one is left alone, so the program can set its own.
        return FALSE;
    case HTLEFT:
    case HTRIGHT:
        shape = IDC_SIZEWE;
        break;
    case HTTOP:
    case HTBOTTOM:
        shape = IDC_SIZENS;
        break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
    case HTGROWBOX:
        shape = IDC_SIZENWSE;
        break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        shape = IDC_SIZENESW;
        break;
    }
    SetCursor(LoadCursor(HINSTANCE(), shape));
    return TRUE;
}

// Children ask their parents first.
LRESULT ask_parent(Window& w, UINT message, WPARAM wParam, LPARAM lParam) {
    // When the parent also leaves the message to DefWindowProc, it asks its own parent, so the
    // question climbs to the top-level window and the outermost answer wins. Zero means that
    // nobody answered.
    return is_child_window(w) ? SendMessage(w.parent, message, wParam, lParam) : 0;
}

} // namespace

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = find_window(window);
    if (!w)
        return 0;
    switch (message) {
    case WM_NCCREATE:
        set_text(*w, reinterpret_cast<const CREATESTRUCT*>(lParam)
                         ? reinterpret_cast<const CREATESTRUCT*>(lParam)->lpszName
                         : nullptr);
        return TRUE;
    case WM_NCCALCSIZE:
        // The rectangle comes in as the window's and goes out as the client area. A minimized
        // window's is left as it is.
        if (auto* rect = reinterpret_cast<RECT*>(lParam); rect && !(w->style & WS_MINIMIZE))
            *rect = client_of(*rect, w->style, w->ex_style,
                              menu_bar_height(*w, SIZE{rect->right - rect->left, rect->bottom - rect->top}));
        return 0;
    case WM_NCPAINT:
        paint_non_client(*w);
        return 0;
    case WM_NCACTIVATE:
        // The state is set before painting, which shows it. The pending mark is cleared because
        // the whole frame is painted here.
        w->caption_active = wParam != 0;
        w->frame_pending = false;
        paint_non_client(*w);
        return TRUE;
    case WM_NCHITTEST:
        return default_hit_code(*w, point_of(lParam));
    case WM_NCLBUTTONDOWN:
        // The hit code is a signed 16-bit value, so 0xFFFE must arrive as -2 and not as 65534.
        non_client_button_down(window, static_cast<int>(static_cast<SHORT>(wParam)), point_of(lParam));
        return 0;
    case WM_NCLBUTTONDBLCLK:
        non_client_double_click(window, static_cast<int>(static_cast<SHORT>(wParam)));
        return 0;
    case WM_SYSCOMMAND:
        system_command(window, wParam, lParam);
        return 0;
    case WM_SYSKEYDOWN:
        // System key messages also arrive without Alt when no window has the focus, hence the test
        // of the bit.
        if (wParam == VK_F4 && (lParam & alt_held)) // closes the top-level window, not a control
            SendMessage(top_level_of(*w).handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_SYSKEYUP:
        // Alt opens the menu only if nothing else was pressed with it; otherwise letting go after
        // Alt+F4 would open it too.
        if ((wParam == VK_MENU && keyboard_state().alt_alone) || wParam == VK_F10)
            SendMessage(top_level_of(*w).handle, WM_SYSCOMMAND, SC_KEYMENU, 0);
        return 0;
    case WM_SYSCHAR:
        // The character goes along in lParam, for the menu to find the item it selects.
        if (lParam & alt_held)
            SendMessage(top_level_of(*w).handle, WM_SYSCOMMAND, SC_KEYMENU, static_cast<BYTE>(wParam));
        return 0;
    case WM_SETCURSOR:
        if (ask_parent(*w, message, wParam, lParam))
            return TRUE;
        return set_cursor_for(*w, static_cast<SHORT>(LOWORD(lParam)), HIWORD(lParam));
    case WM_MOUSEACTIVATE:
        if (LRESULT answer = ask_parent(*w, message, wParam, lParam))
            return answer;
        return MA_ACTIVATE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !(w->style & WS_MINIMIZE))
            SetFocus(window);
        return 0;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // The pair is needed though nothing is drawn: it validates the update region, without
        // which WM_PAINT would keep coming.
        BeginPaint(window, &ps);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_PAINTICON:
        paint_class_icon(*w);
        return 0;
    case WM_ERASEBKGND:
        return erase_with(HDC(wParam), w->window_class->info.hbrBackground);
    case WM_ICONERASEBKGND:
        return erase_with(HDC(wParam), system_brush(COLOR_BACKGROUND));
    case WM_CTLCOLOR:
        return control_colour(HDC(wParam), HIWORD(lParam));
    case WM_WINDOWPOSCHANGED:
        report_position(*w, *reinterpret_cast<const WINDOWPOS*>(lParam));
        return 0;
    case WM_SETREDRAW:
        // Only the style bit changes and nothing is painted or hidden, so a program that turns
        // drawing on again must invalidate the window itself.
        if (wParam)
            w->style |= WS_VISIBLE;
        else
            w->style &= ~DWORD(WS_VISIBLE);
        return 0;
    case WM_CANCELMODE:
        if (GetCapture() == window)
            ReleaseCapture();
        return 0;
    case WM_SETTEXT:
        set_text(*w, reinterpret_cast<LPCSTR>(lParam));
        return TRUE;
    case WM_GETTEXT:
        return copy_text(w->text, reinterpret_cast<LPSTR>(lParam), wParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
        // Zero would refuse the end of the session or the opening of the icon.
        return TRUE;
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        // Tells the list box to handle the key in its own way; 0 would name its first item.
        return -1;
    }
    return 0;
}
