// The dispatcher: the framework's own share of the work for each message, then the window's handler.
// RelayEvent takes the same table without that work.
#include <kx/core/app/kxwindow.h>

#include "app/kxdataseg.h"
#include <kx/core/app/kxcursor.h>
#include <kx/core/app/kxevent.h>
#include <kx/core/app/kxlibrary.h>
#include <kx/core/app/kxmenu.h>
#include <kx/core/app/kxscrollbar.h>
#include <kx/core/app/kxtimer.h>
#include <kx/core/app/kxwinlist.h>
#include <kx/core/app/kxwinref.h>
#include <kx/core/gfx/kxappres.h>
#include <kx/core/gfx/kxbrush.h>
#include <kx/core/gfx/kxicon.h>

#include <algorithm>

namespace {

constexpr unsigned short key_bits = KX_WIN_SHIFT | KX_WIN_CONTROL | KX_WIN_ALT;
constexpr UINT first_system_command = 0xF000;
constexpr UINT last_user_message = 0x7FFF;
constexpr WPARAM last_dialog_button = 7; // IDOK to IDNO: commands of the standard dialog buttons

// Any other key gives 0, which leaves the flags word unchanged when Deliver sets or clears the
// bit.
unsigned short KeyBit(WPARAM key) {
    switch (key) {
    case VK_SHIFT:
        return KX_WIN_SHIFT;
    case VK_CONTROL:
        return KX_WIN_CONTROL;
    case VK_MENU:
        return KX_WIN_ALT;
    }
    return 0;
}

bool IsMouseMessage(UINT message) {
    return WM_MOUSEFIRST <= message && message <= WM_MOUSELAST;
}

} // namespace

// The handler is a pointer to a virtual member, so the call still reaches the override of a
// derived window. The scope object lasts until the handler has returned.
LONG KxWindow::Call(Handler handler, KxEvent* event) {
    KxDataSegScope scope(opApp);
    return (this->*handler)(event);
}

LONG KxWindow::DispatchEvent(KxEvent* event) {
    return Deliver(event, false);
}

LONG KxWindow::RelayEvent(KxEvent* event) {
    return Deliver(event, true);
}

// With relay set, messages that consist of the framework's work alone, such as WM_DRAWITEM or
// WM_ERASEBKGND, give 0 and have no effect; most others go straight to their handler.
LONG KxWindow::Deliver(KxEvent* event, bool relay) {
    const UINT message = event->GetMsg();
    if (IsMouseMessage(message))
        return MouseEvent(event, relay);
    switch (message) {
    case WM_CREATE: {
        KxDataSegScope scope(opApp);
        // The result is dropped on purpose of the 0 below: Windows takes -1 from WM_CREATE as a
        // request to abandon the window.
        Initialize();
        return 0;
    }
    case WM_INITDIALOG: {
        if (!relay)
            return Call(&KxWindow::OtherEvent, event);
        KxDataSegScope scope(opApp);
        return Initialize();
    }
    case WM_DESTROY:
        if (relay) {
            Call(&KxWindow::Destroyed, event);
            return 0;
        }
        return DestroyEvent(event);
    case WM_MOVE:
        Call(&KxWindow::Move, event);
        return 0;
    case WM_SIZE:
        // The user rectangle comes first, so that ReSize already works with the new size. Size
        // messages that arrive while the window is not live still update it but do not reach
        // ReSize, unless they are relayed.
        if (!relay)
            UpdateUserRect();
        if (relay || (wFlags & KX_WIN_LIVE))
            Call(&KxWindow::ReSize, event);
        Call(&KxWindow::DefaultEvent, event);
        return 0;
    case WM_ACTIVATE:
        if (!relay)
            Call(&KxWindow::Activation, event);
        return 0;
    case WM_MDIACTIVATE:
        Call(&KxWindow::Activation, event);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The release of a key goes to the window that has the focus by then. If Shift went down
        // here and came up elsewhere, its bit would stay set, so a change of focus clears all
        // three.
        wFlags &= static_cast<unsigned short>(~key_bits);
        Call(&KxWindow::Focus, event);
        Call(&KxWindow::DefaultEvent, event);
        return 0;
    case WM_PAINT:
        if (relay) {
            Call(&KxWindow::Paint, event);
            return 0;
        }
        return PaintEvent(event);
    case WM_CLOSE: {
        // The Windows default for WM_CLOSE destroys the window, so a zero from QueryEnd keeps it
        // open by leaving the default out.
        const LONG result = Call(&KxWindow::QueryEnd, event);
        if (result)
            Call(&KxWindow::DefaultEvent, event);
        return result;
    }
    case WM_QUERYENDSESSION:
        return Call(&KxWindow::QueryEnd, event);
    case WM_ERASEBKGND:
        return relay ? 0 : EraseEvent(event);
    case WM_CTLCOLOR:
        return relay ? 0 : ControlColorEvent(event);
    case WM_GETMINMAXINFO:
        return relay ? 0 : MinMaxEvent(event);
    case WM_PAINTICON:
        return relay ? 0 : PaintIconEvent(event);
    case WM_MEASUREITEM:
        return relay ? 0 : MeasureItemEvent(event);
    case WM_DRAWITEM:
        return relay ? 0 : DrawItemEvent(event);
    case WM_DELETEITEM:
        return relay ? 0 : DeleteItemEvent(event);
    case WM_COMPAREITEM:
        return relay ? 0 : CompareItemEvent(event);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
        const unsigned short bit = KeyBit(event->GetWParam());
        // The bit changes before the handler runs, so KeyDown already sees it: flags of 0x0100
        // become 0x1100 when Shift goes down and 0x0100 again when it comes up. The WM_SYSKEY
        // messages count as well, because keys arrive as those while Alt is held.
        wFlags = static_cast<unsigned short>(down ? wFlags | bit : wFlags & ~bit);
        Call(down ? &KxWindow::KeyDown : &KxWindow::KeyUp, event);
        return 0;
    }
    case WM_CHAR:
    case WM_SYSCHAR:
        Call(&KxWindow::CharKey, event);
        return 0;
    case WM_COMMAND:
        return CommandEvent(event);
    case WM_SYSCOMMAND:
        // Windows numbers its own system menu commands from 0xF000 up; they need the default
        // processing to move, size or close the window. Lower numbers are items added to the
        // system menu and are handled like menu commands.
        if (relay || event->GetWParam() < first_system_command) {
            Call(&KxWindow::MenuCommand, event);
            return 0;
        }
        return Call(&KxWindow::DefaultEvent, event);
    case WM_TIMER: {
        if (relay) {
            Call(&KxWindow::TimerEvent, event);
            return 0;
        }
        // Fetched before the handler, which may stop the timer itself. IsRunningDevice is
        // therefore asked before the timer's flags are read, and a one-shot timer is stopped only
        // if it still runs.
        KxTimerDevice* timer = event->GetTimer();
        Call(&KxWindow::TimerEvent, event);
        if (KxTimerDevice::IsRunningDevice(timer) && (timer->GetFlags() & KX_TIMER_ONCE))
            timer->StopTimer();
        return 0;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        // A relayed scroll message moves no thumb and keeps its lParam as it came.
        if (!relay)
            return ScrollEvent(event);
        Call(message == WM_HSCROLL ? &KxWindow::HorizScroll : &KxWindow::VertScroll, event);
        return 0;
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
        event->SetParam(opMenu);
        Call(&KxWindow::MenuInit, event);
        return 0;
    case WM_MENUSELECT:
        event->SetParam(opMenu);
        Call(&KxWindow::MenuSelect, event);
        return 0;
    case KX_CONTROL_MSG:
        event->SetParam(KxFindWindow(HWND(LOWORD(event->GetLParam()))));
        return Call(&KxWindow::CustomControl, event);
    }
    // KX_CONTROL_MSG (0x0400 + 0x90 = 0x0490) lies within this range too and reaches CustomControl
    // only because the switch has returned before this test.
    if (WM_USER <= message && message <= last_user_message)
        return Call(&KxWindow::UserEvt, event);
    return relay ? 0 : Call(&KxWindow::OtherEvent, event);
}

// ----- Painting ----------------------------------------------------------------------------------

void KxWindow::DrawCentredIcon(HDC hdc, KxIcon* icon) {
    RECT client{};
    GetClientRect(hWnd, &client);
    // A client rectangle starts at 0,0, so right and bottom are its width and height. A 32-pixel
    // icon in a width of 100 starts at (100 - 32) / 2 = 34; in a width of 20 it starts at -6 and
    // is cut off on both sides.
    const int x = (client.right - GetSystemMetrics(SM_CXICON)) / 2;
    const int y = (client.bottom - GetSystemMetrics(SM_CYICON)) / 2;
    DrawIcon(hdc, x, y, icon->GetIcon());
}

LONG KxWindow::PaintEvent(KxEvent* event) {
    if (wDCRefCnt != 0)
        DispObjectMsg("DispatchEvent - hDC active upon paint.");
    // Kept apart because the Paint handler may destroy the window, and DestroyEvent then empties
    // hWnd while EndPaint still needs the handle.
    const HWND handle = hWnd;
    PAINTSTRUCT paint;
    hDC = BeginPaint(handle, &paint);
    wDCRefCnt = 1;
    InitializeDC();
    // The handler gets the address of a local structure, valid only during this paint; it is taken
    // out of the event again below.
    event->SetParam(&paint);
    if (opIcon && IsIconic(handle))
        DrawCentredIcon(hDC, opIcon);
    else
        Call(&KxWindow::Paint, event);
    // Must come before EndPaint, after which the DC may no longer be used.
    ResetDC();
    EndPaint(handle, &paint);
    event->SetParam(nullptr);
    if (wDCRefCnt != 1)
        DispObjectMsg("DispatchEvent - hDC active after paint.");
    wDCRefCnt = 0;
    hDC = HDC();
    return 0;
}

LONG KxWindow::PaintIconEvent(KxEvent* event) {
    if (!opIcon)
        return Call(&KxWindow::OtherEvent, event);
    PAINTSTRUCT paint;
    const HDC hdc = BeginPaint(hWnd, &paint);
    DrawCentredIcon(hdc, opIcon);
    EndPaint(hWnd, &paint);
    // Leaves no invalid area behind, so Windows sends no further paint message for the icon.
    ValidateRect(hWnd, nullptr);
    return 0;
}

LONG KxWindow::EraseEvent(KxEvent* event) {
    if (opIcon && IsIconic(hWnd)) {
        // A minimized window shows only its icon, so the area behind it is filled by the
        // processing of WM_ICONERASEBKGND, not with the window's brush. The 1 tells Windows that
        // the erasing is done.
        SendMessage(hWnd, WM_ICONERASEBKGND, event->GetWParam(), 0);
        return 1;
    }
    if (!opBackground || !opBackground->GetHandle())
        return Call(&KxWindow::OtherEvent, event);
    RECT area{};
    // Only the part to be repainted is filled; when Windows reports no such part, the whole client
    // area is.
    if (!GetUpdateRect(hWnd, &area, FALSE) || IsRectEmpty(&area))
        GetClientRect(hWnd, &area);
    FillRect(HDC(event->GetWParam()), &area, HBRUSH(opBackground->GetHandle()));
    return 1;
}

LONG KxWindow::ControlColorEvent(KxEvent* event) {
    KxWindow* control =
        (wFlags & KX_WIN_COLORS_CHILDREN) ? KxFindWindow(HWND(LOWORD(event->GetLParam()))) : nullptr;
    if (!control || !(control->GetFlags() & KX_WIN_OWN_COLORS))
        return Call(&KxWindow::OtherEvent, event);
    KxBrush* brush = control->GetBackground();
    // Resets the brush's origin, so that a pattern is aligned anew when the brush is next selected
    // into a DC.
    if (brush && brush->GetHandle())
        UnrealizeObject(HBRUSH(brush->GetHandle()));
    else
        brush = KxLibraryResources().opWhiteBrush;
    // The control borrows the DC of the message just long enough for InitializeDC to set it up. It
    // is taken away again at once because it belongs to the sender of the message. The brush
    // returned is what Windows paints the control's background with.
    control->SetDC(HDC(event->GetWParam()));
    control->InitializeDC();
    control->SetDC(HDC());
    return brush ? brush->GetHandle() : 0;
}

LONG KxWindow::MinMaxEvent(KxEvent* event) {
    auto* info = reinterpret_cast<MINMAXINFO*>(event->GetLParam());
    // Windows fills in its own limits beforehand. The handler changes copies of them, so a handler
    // that leaves a size alone keeps the Windows value.
    KxSize minimum(static_cast<short>(info->ptMinTrackSize.x), static_cast<short>(info->ptMinTrackSize.y));
    KxSize maximum(static_cast<short>(info->ptMaxTrackSize.x), static_cast<short>(info->ptMaxTrackSize.y));
    {
        KxDataSegScope scope(opApp);
        GetMinMaxSizes(minimum, maximum);
    }
    info->ptMinTrackSize = {minimum.GetWidth(), minimum.GetHeight()};
    info->ptMaxTrackSize = {maximum.GetWidth(), maximum.GetHeight()};
    Call(&KxWindow::DefaultEvent, event);
    return 0;
}

// ----- Commands, scrolling, mouse ----------------------------------------------------------------

LONG KxWindow::CommandEvent(KxEvent* event) {
    const HWND control(LOWORD(event->GetLParam()));
    const WPARAM id = event->GetWParam();
    // A menu command has no control handle, but neither has the Cancel (2) that the Esc key causes
    // in a dialog, so identifiers 1 to 7 count as buttons. A menu item numbered 5 would thus go to
    // ControlDispatch and never reach MenuCommand.
    if (control || (IDOK <= id && id <= last_dialog_button)) {
        event->SetParam(KxFindWindow(control));
        return Call(&KxWindow::ControlDispatch, event);
    }
    event->SetParam(opMenu);
    Call(&KxWindow::MenuCommand, event);
    Call(&KxWindow::DefaultEvent, event);
    return 0;
}

LONG KxWindow::ScrollEvent(KxEvent* event) {
    const bool horizontal = event->GetMsg() == WM_HSCROLL;
    // The high word holds the handle of a scroll bar control and is 0 for the window's own
    // standard bars.
    const HWND barHandle(HIWORD(event->GetLParam()));
    KxScrollBar* bar = nullptr;
    if (barHandle && IsWindow(barHandle)) {
        KxWindow* control = KxFindWindow(barHandle);
        const unsigned short type = control ? control->GetType() : 0;
        // The type must be checked before the cast below, which does no checking of its own.
        if (type < KX_TYPE_SCROLLBAR || type > KX_TYPE_SIZEBOX)
            return Call(&KxWindow::OtherEvent, event);
        bar = static_cast<KxScrollBar*>(control);
    } else if (horizontal) {
        // Makes the bar object if there is none, so a window that has only the Windows scroll bar
        // gets its object with the first scroll message.
        bar = GetHorizScrollBar();
    } else {
        bar = GetVertScrollBar();
    }
    event->SetParam(bar);
    return ScrollTo(event, bar);
}

// The new position from the bar's range and thumb, the thumb moved there, the handler told, and the
// position remembered unless the thumb is only being dragged.
LONG KxWindow::ScrollTo(KxEvent* event, KxScrollBar* bar) {
    const WPARAM type = event->GetWParam();
    std::int32_t position = 0;
    if (!bar) {
        DispObjectMsg("No scroll bar for scroll message.");
    } else {
        const KxLimits range = bar->GetRange();
        position = bar->GetThumbPos();
        // Codes not listed, such as SB_ENDSCROLL, keep the present thumb position.
        switch (type) {
        case SB_LINEUP:
            position -= bar->GetLineSize();
            break;
        case SB_LINEDOWN:
            position += bar->GetLineSize();
            break;
        case SB_PAGEUP:
            position -= bar->GetPageSize();
            break;
        case SB_PAGEDOWN:
            position += bar->GetPageSize();
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            position = event->GetScrollPos();
            break;
        case SB_TOP:
            position = range.GetLow();
            break;
        case SB_BOTTOM:
            position = range.GetHigh();
            break;
        }
        // std::clamp needs its lower bound first, so the ends are sorted in case the range runs
        // backwards. With a range of 0 to 100, a thumb at 95 and a page of 10, a page down gives
        // 105 and is held at 100.
        position = std::clamp(position, std::min(range.GetLow(), range.GetHigh()),
                              std::max(range.GetLow(), range.GetHigh()));
    }
    // The handler finds the new position in the low word, cut to 16 bits; the bar's handle in the
    // high word stays.
    event->SetLParam(MAKELPARAM(static_cast<WORD>(position), HIWORD(event->GetLParam())));
    if (bar && !opScrollMgr)
        bar->SetThumbPos(position);
    // The handler runs between the two updates: unless a scroll manager is set, the thumb is
    // already at the new position, while the bar's current position is set only afterwards.
    Call(event->GetMsg() == WM_HSCROLL ? &KxWindow::HorizScroll : &KxWindow::VertScroll, event);
    if (bar && type != SB_THUMBTRACK)
        bar->SetCrntPos(position);
    return 0;
}

void KxWindow::NoteMouseKeys(const KxEvent* event) {
    if (event->IsShiftButton())
        wFlags |= KX_WIN_SHIFT;
    if (event->IsControlButton())
        wFlags |= KX_WIN_CONTROL;
}

LONG KxWindow::MouseEvent(KxEvent* event, bool relay) {
    const UINT message = event->GetMsg();
    if (!relay) {
        // A control or window that was taken over keeps the cursor it chooses itself, unless a
        // cursor object was set for it; other windows get the arrow.
        if (message == WM_MOUSEMOVE && opCursor)
            ::SetCursor(opCursor->GetCursor());
        else if (message == WM_MOUSEMOVE && !(wFlags & (KX_WIN_TAKEN_CONTROL | KX_WIN_TAKEN_OVER)))
            ::SetCursor(KxLibraryState().hArrowCursor);
        const LPARAM client = event->GetLParam();
        // The words are read as signed, because a captured mouse can be left of or above the
        // client area: 0xFFFB means -5. The handlers then find user coordinates in lParam. A
        // relayed event skips this, so one already dispatched is not converted twice.
        const KxPosition user =
            UserFromClient(static_cast<short>(LOWORD(client)), static_cast<short>(HIWORD(client)));
        event->SetLParam(MAKELPARAM(static_cast<WORD>(user.GetX()), static_cast<WORD>(user.GetY())));
    }
    Handler handler = &KxWindow::MouseMove;
    switch (message) {
    case WM_MOUSEMOVE:
        if (event->IsMouseButton())
            handler = &KxWindow::MouseDrag;
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        handler = &KxWindow::MouseDown;
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        handler = &KxWindow::MouseUp;
        break;
    // The double clicks of the three buttons are what remains.
    default:
        handler = &KxWindow::MouseDblClk;
        break;
    }
    Call(handler, event);
    // Noted after the handler, which therefore still sees the key bits from before this message.
    // Movement without a button leaves them alone.
    if (message != WM_MOUSEMOVE || event->IsMouseButton())
        NoteMouseKeys(event);
    return 0;
}

// ----- Destruction -------------------------------------------------------------------------------

LONG KxWindow::DestroyEvent(KxEvent* event) {
    // The properties have to go while the handle still names the window; clearing the bit records
    // that they are gone.
    if (wFlags & KX_WIN_INSTALLED) {
        KxUninstallWindow(hWnd);
        wFlags &= static_cast<unsigned short>(~KX_WIN_INSTALLED);
    }
    wFlags = static_cast<unsigned short>((wFlags | KX_WIN_DESTROYED) & ~KX_WIN_LIVE);
    if (opMenu) {
        ::SetMenu(hWnd, HMENU());
        // The menu object still attached now is deleted with the window. A caller that wants to
        // keep it must detach it with SetMenu beforehand.
        delete opMenu;
        opMenu = nullptr;
    }
    // The handler still has a valid hWnd, but the window no longer counts as live and its menu is
    // gone.
    Call(&KxWindow::Destroyed, event);
    // Collected once the handler has run: it may destroy child objects of its own.
    KxWindowList children(this, KX_KEY_HANDLE, 1, 1);
    // From here on HasLiveHandle is false, although Windows has not finished destroying the
    // window.
    hWnd = HWND();
    if (children.Home()) {
        do {
            auto* child = static_cast<KxWindow*>(children.GetCrntItem());
            // Windows sends WM_DESTROY to the parent before its children. A child that still runs
            // through the framework's procedure gets its own DestroyEvent later; one that does not
            // would never hear of it, so its object is marked destroyed here.
            if ((child->wFlags & (KX_WIN_TAKEN_CONTROL | KX_WIN_TAKEN_OVER)) && !child->IsIntercepted()) {
                // Unbound as well: its handle goes with the window and may name another one later.
                KxUninstallWindow(child->hWnd);
                child->wFlags = static_cast<unsigned short>(
                    (child->wFlags & ~(KX_WIN_INSTALLED | KX_WIN_LIVE)) | KX_WIN_DESTROYED);
                child->hWnd = HWND();
            }
        } while (children.Next());
    }
    return 0;
}
