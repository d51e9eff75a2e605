/*
 * Reads meaning out of a window message's packed parameters: mouse buttons, positions, focus
 * changes, keys, paint areas, scroll sources and timers. Which reading applies depends on the
 * message, and few of the functions check it, so a handler must ask only what suits the message it
 * got. Answers that need an object, such as a focus change in a list box or a scroll bar's
 * identifier, rely on pParam having been attached beforehand. GetTimer alone changes the record,
 * by storing the timer it looks up.
 */
#include <kx/core/app/kxevent.h>

#include <kx/core/app/kxtimer.h>
#include <kx/core/app/kxwindow.h>
#include <kx/core/app/kxwinref.h>

namespace {

bool InRange(unsigned short message, unsigned short first, unsigned short last) {
    return first <= message && message <= last;
}

// Notification codes of WM_COMMAND that tell of the focus.
constexpr unsigned short combo_set_focus = 3;
constexpr unsigned short list_set_focus = 4; // a combo box's kill focus has the same code
constexpr unsigned short list_kill_focus = 5;
constexpr unsigned short edit_set_focus = 256;
constexpr unsigned short edit_kill_focus = 512;

} // namespace

KxEvent::KxEvent(KxWindow* window, unsigned short message, unsigned short wordParam, LPARAM longParam,
                 void* extra)
    : KxEvent(KxWindowHandle(window), window, message, wordParam, longParam, extra) {}

void KxEvent::Display(const char* prefix) {
    DispObjectMsg("%swMsg=%04X, wParam=%04X, lParam=%08lX, pParam=%p", prefix ? prefix : "", wMsg, wParam,
                  static_cast<LONG>(lParam), pParam);
}

// Covers button down, up and double click. The message range matters for the up message, whose
// wParam no longer has the button's own bit.
int KxEvent::IsLeftButton() const {
    return InRange(wMsg, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK) || (wParam & MK_LBUTTON);
}

int KxEvent::IsRightButton() const {
    return InRange(wMsg, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK) || (wParam & MK_RBUTTON);
}

int KxEvent::IsMiddleButton() const {
    return InRange(wMsg, WM_MBUTTONDOWN, WM_MBUTTONDBLCLK) || (wParam & MK_MBUTTON);
}

int KxEvent::IsMouseButton() const {
    return (wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != 0;
}

KxPosition KxEvent::GetPos() const {
    // The casts to short keep the sign, so a point left of or above the origin stays negative: a
    // word of 0xFFFF reads as -1, not 65535.
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

KxSize KxEvent::GetSize() const {
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

KxPosition KxEvent::GetOrigin() const {
    KxPosition position = GetPos();
    // With a height of 200, a y of 30 becomes 170. Without a window the position stays as GetPos
    // gave it.
    if (opWin && !opWin->IsTopDown())
        position.SetY(static_cast<short>(opWin->GetUserHeight() - position.GetY()));
    return position;
}

int KxEvent::IsFocused() {
    switch (wMsg) {
    case WM_SETFOCUS:
        return 1;
    case WM_KILLFOCUS:
        return 0;
    case WM_COMMAND:
        switch (GetSubType()) {
        case combo_set_focus:
        case edit_set_focus:
            return 1;
        // Code 4 is a list box gaining the focus but a combo box losing it, so the attached
        // control's type decides. With no control attached the answer is 0.
        case list_set_focus: {
            const auto* control = static_cast<const KxWindow*>(pParam);
            return control && control->GetType() == KX_TYPE_LISTBOX;
        }
        case list_kill_focus:
        case edit_kill_focus:
            return 0;
        }
        break;
    }
    // A WM_COMMAND with some other notification code also ends up here, through the break above.
    DispObjectMsg("Attempt to use KxEvent::IsFocused in non-focus event.");
    return 0;
}

int KxEvent::IsSystemKey() const {
    return wMsg == WM_SYSKEYDOWN || wMsg == WM_SYSKEYUP || wMsg == WM_SYSCHAR;
}

unsigned short KxEvent::GetKeycode() const {
    if (!opWin || !(opWin->GetFlags() & KX_WIN_CONTROL))
        return wParam;
    switch (wParam) {
    case VK_END:
        return KX_KEY_CTRL_END;
    case VK_HOME:
        return KX_KEY_CTRL_HOME;
    case VK_LEFT:
        return KX_KEY_CTRL_LEFT;
    case VK_RIGHT:
        return KX_KEY_CTRL_RIGHT;
    case VK_UP:
        return KX_KEY_CTRL_UP;
    case VK_DOWN:
        return KX_KEY_CTRL_DOWN;
    }
    return wParam;
}

KxRectangle KxEvent::GetPaintArea() const {
    const auto* paint = static_cast<const PAINTSTRUCT*>(pParam);
    if (!paint || !opWin)
        return {};
    // Each corner is converted separately, since PAINTSTRUCT holds client coordinates.
    const KxPosition first = opWin->UserFromClient(paint->rcPaint.left, paint->rcPaint.top);
    const KxPosition second = opWin->UserFromClient(paint->rcPaint.right, paint->rcPaint.bottom);
    return {first.GetX(), first.GetY(), second.GetX(), second.GetY()};
}

int KxEvent::IsWindowScroll() const {
    // A scroll bar control puts its handle in the high word; zero, or a handle that is no longer a
    // window, counts as the window's own bar.
    const HWND bar(HIWORD(lParam));
    return !(bar && IsWindow(bar));
}

KxTimerDevice* KxEvent::GetTimer() {
    // The found timer is kept in pParam, so a second call skips the search.
    if (!pParam)
        pParam = KxTimerDevice::Find(wParam);
    return static_cast<KxTimerDevice*>(pParam);
}

unsigned short KxEvent::GetControlID() const {
    // In scroll messages wParam carries the scroll code, so the identifier has to come from the
    // attached control.
    if ((wMsg == WM_HSCROLL || wMsg == WM_VSCROLL) && pParam)
        return static_cast<const KxWindow*>(pParam)->GetID();
    return wParam;
}
