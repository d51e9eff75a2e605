// Mouse events become messages: the window under the mouse or the capture, client or non-client
// messages, double clicks, activation by a click, the cursor's shape asked for.
#include "kernel/session_state.h"
#include "user/activation.h"
#include "user/cursor_state.h"
#include "user/hit_test.h"
#include "user/input_state.h"
#include "user/keyboard_state.h"
#include "user/system_queue.h"
#include "user/window_tree.h"

#include <algorithm>
#include <cstdlib>

namespace kx::platform {
namespace {

// The client messages of each button; the double click follows the down message, and the
// non-client messages lie WM_MOUSEMOVE - WM_NCMOUSEMOVE below them.
UINT down_message(WORD button) {
    switch (button) {
    case VK_RBUTTON:
        return WM_RBUTTONDOWN;
    case VK_MBUTTON:
        return WM_MBUTTONDOWN;
    }
    return WM_LBUTTONDOWN;
}

// WM_MOUSEMOVE is 0x200 and WM_NCMOUSEMOVE 0xA0, so the offset is 0x160: WM_LBUTTONDOWN, 0x201,
// becomes 0xA1, WM_NCLBUTTONDOWN.
constexpr UINT non_client_offset = WM_MOUSEMOVE - WM_NCMOUSEMOVE;

// Relies on the order down, up, double click: for the left button 0x201, 0x202, 0x203. A kind that
// is neither a move nor a press counts as a release.
UINT client_message(const InputEvent& e, bool double_click) {
    switch (e.kind) {
    case InputKind::mouse_move:
        return WM_MOUSEMOVE;
    case InputKind::button_down:
        return down_message(e.key) + (double_click ? 2 : 0);
    default:
        return down_message(e.key) + 1;
    }
}

bool is_double_click(const InputEvent& e, HWND target, UINT down, bool client) {
    const InputState& s = input_state();
    const LastClick& last = s.last_click;
    if (e.kind != InputKind::button_down || last.window != target || last.message != down)
        return false;
    if (e.time - last.time > s.double_click_time)
        return false;
    if (std::abs(e.point.x - last.point.x) > GetSystemMetrics(SM_CXDOUBLECLK) / 2 ||
        std::abs(e.point.y - last.point.y) > GetSystemMetrics(SM_CYDOUBLECLK) / 2)
        return false;
    Window* w = find_window(target);
    // In the client area only classes with CS_DBLCLKS get double clicks; outside it the class
    // style does not matter.
    return !client || (w && (w->window_class->info.style & CS_DBLCLKS));
}

WPARAM button_flags() {
    const KeyboardState& k = keyboard_state();
    WPARAM flags = 0;
    if (k.is_down(VK_LBUTTON))
        flags |= MK_LBUTTON;
    if (k.is_down(VK_RBUTTON))
        flags |= MK_RBUTTON;
    if (k.is_down(VK_MBUTTON))
        flags |= MK_MBUTTON;
    if (k.is_down(VK_SHIFT))
        flags |= MK_SHIFT;
    if (k.is_down(VK_CONTROL))
        flags |= MK_CONTROL;
    return flags;
}

void apply_button(const InputEvent& e) {
    if (e.kind == InputKind::mouse_move)
        return;
    BYTE& key = keyboard_state().keys[e.key];
    // The high bit marks a key as down; the other bits are kept, so 0x81 becomes 0x01 on release.
    key = e.kind == InputKind::button_down ? BYTE(key | 0x80) : BYTE(key & ~0x80);
    keyboard_state().alt_alone = false;
}

void remember_click(const InputEvent& e) {
    if (e.kind != InputKind::button_down)
        return;
    LastClick& last = input_state().last_click;
    bool client = e.hit == HTCLIENT;
    UINT down = client_message(e, false) - (client ? 0 : non_client_offset);
    // resolve_mouse has already chosen e.message, so a plain down message here means a first
    // click. Clearing the record after a double click makes a third quick click a single one
    // again.
    if (e.message == down)
        last = LastClick{e.target, down, e.time, e.point};
    else
        last = LastClick{}; // the double click used it up
}

// A click on a window whose top-level window is not active asks whether to activate it, and
// whether the click still counts. False when it is eaten.
bool activate_by_click(const InputEvent& e) {
    Window* w = find_window(e.target);
    // The capture holder gets its clicks without any question of activation.
    if (!w || e.kind != InputKind::button_down || GetCapture())
        return true;
    Window& top = top_level_of(*w);
    if (input_state().active == top.handle)
        return true;
    LRESULT answer =
        SendMessage(e.target, WM_MOUSEACTIVATE, top.handle.value(), MAKELPARAM(WORD(e.hit), WORD(e.message)));
    if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT)
        if (Window* still = find_window(top.handle))
            activate(still, WA_CLICKACTIVE);
    // Any other answer lets the click through, even one that leaves the window inactive.
    return answer != MA_ACTIVATEANDEAT;
}

} // namespace

void resolve_mouse(InputEvent& e) {
    e.resolved = true;
    // A capture whose window no longer exists is passed over and the hit test decides. A live one
    // gets client messages even when the mouse is outside it.
    if (HWND capture = input_state().capture; find_window(capture)) {
        e.target = capture;
        e.hit = HTCLIENT;
    } else {
        Hit hit = hit_test(e.point);
        e.target = hit.window;
        e.hit = hit.code;
    }
    bool client = e.hit == HTCLIENT;
    // The plain down message, already shifted for the non-client area, is what last_click stores,
    // so a client click and a caption click never pair up: 0x201 differs from 0xA1.
    UINT down = client_message(e, false) - (client ? 0 : non_client_offset);
    e.message =
        client_message(e, is_double_click(e, e.target, down, client)) - (client ? 0 : non_client_offset);
}

// Needs an event that resolve_mouse has filled in. `dropped` is set to true when the event yields
// no message and is otherwise left alone, so the caller must initialise it.
std::optional<MSG> mouse_message(InputEvent& e, bool remove, bool& dropped) {
    // Read before anything is sent, since window procedures called below may change the capture.
    bool captured = GetCapture() == e.target;
    if (e.hit == HTERROR) {
        SendMessage(e.target, WM_SETCURSOR, e.target.value(),
                    MAKELPARAM(WORD(e.hit), WORD(client_message(e, false))));
        dropped = true;
        return std::nullopt;
    }
    // Key state, click record and activation change only when the event is removed, so peeking at
    // it repeatedly does not count a click twice. apply_button comes first so that button_flags
    // below includes the button just pressed.
    if (remove) {
        apply_button(e);
        remember_click(e);
        if (!activate_by_click(e)) {
            dropped = true;
            return std::nullopt;
        }
        if (!captured && find_window(e.target))
            SendMessage(e.target, WM_SETCURSOR, e.target.value(),
                        MAKELPARAM(WORD(e.hit), WORD(client_message(e, false))));
    }
    // The sends above run window procedures that may have destroyed the target, so it is looked up
    // again.
    Window* w = find_window(e.target);
    if (!w) {
        dropped = true;
        return std::nullopt;
    }
    MSG msg{};
    msg.hwnd = e.target;
    msg.message = e.message;
    msg.time = e.time;
    msg.pt = e.point;
    if (e.hit == HTCLIENT) {
        POINT origin = client_origin(*w);
        msg.wParam = button_flags();
        // Client messages carry positions relative to the client origin: the point (110, 70) with
        // origin (100, 50) gives (10, 20). Non-client ones keep screen coordinates and put the hit
        // code in wParam.
        msg.lParam = MAKELPARAM(WORD(e.point.x - origin.x), WORD(e.point.y - origin.y));
    } else {
        msg.wParam = static_cast<WPARAM>(e.hit);
        msg.lParam = MAKELPARAM(WORD(e.point.x), WORD(e.point.y));
    }
    return msg;
}

} // namespace kx::platform

using namespace kx::platform;

void GetCursorPos(LPPOINT point) {
    if (point)
        *point = cursor_position();
}

void SetCursorPos(int x, int y) {
    InputEvent move{InputKind::mouse_move};
    move.point = confine_cursor(POINT{x, y});
    move.time = session().clock.ticks();
    input_state().cursor = move.point;
    cursor_moved();
    // The move is also queued as an input event, so windows hear of it as they do of a real mouse
    // move.
    system_queue().push(move);
}

UINT GetDoubleClickTime() {
    return input_state().double_click_time;
}

void SetDoubleClickTime(UINT milliseconds) {
    // Zero restores the default of 500 milliseconds.
    input_state().double_click_time = milliseconds ? milliseconds : 500;
}
