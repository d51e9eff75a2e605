// Keyboard events become messages for the window with the focus, or for the active window as
// system keys when no window has it.
#include "user/input_state.h"
#include "user/keyboard_state.h"
#include "user/system_queue.h"
#include "user/window.h"

namespace kx::platform {

HWND keyboard_target() {
    const InputState& s = input_state();
    if (find_window(s.focus))
        return s.focus;
    return find_window(s.active) ? s.active : HWND();
}

MSG key_message(const InputEvent& e) {
    const KeyboardState& k = keyboard_state();
    bool down = e.kind == InputKind::key_down;
    bool alt = e.key == VK_MENU ? down : k.is_down(VK_MENU); // held while this key goes
    bool control = k.is_down(VK_CONTROL) && e.key != VK_CONTROL;
    // Alt and F10 are system keys by themselves, other keys while Alt is held without Control.
    // Without a focus window every key is one, in step with keyboard_target's fallback.
    bool system =
        e.key == VK_MENU || (alt && !control) || e.key == VK_F10 || !find_window(input_state().focus);
    MSG msg{};
    msg.hwnd = keyboard_target();
    msg.message = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    msg.wParam = e.key;
    // The repeat count is 1 and the scan code starts at bit 16: pressing Return gives 0x001C0001.
    DWORD flags = 1u | (DWORD(scan_code_of(e.key)) << 16);
    if (is_extended_key(e.key))
        flags |= 0x01000000u;
    if (alt)
        flags |= 0x20000000u;
    // The key was already down before a release or a repeat; releasing Return gives 0xC01C0001.
    if (!down || e.repeat)
        flags |= 0x40000000u;
    if (!down)
        flags |= 0x80000000u;
    msg.lParam = static_cast<LONG>(flags);
    msg.time = e.time;
    msg.pt = cursor_position();
    return msg;
}

void apply_key_event(const InputEvent& e) {
    KeyboardState& state = keyboard_state();
    BYTE& key = state.keys[e.key];
    if (e.kind == InputKind::key_down) {
        // A repeating Alt keeps the flag but cannot set it again once another key has cleared it.
        state.alt_alone = e.key == VK_MENU && (state.alt_alone || !e.repeat);
        // Only the change from up to down flips the toggle, so auto-repeat leaves it alone.
        if (!(key & 0x80))
            key ^= 0x01;
        key |= 0x80;
    } else {
        key &= BYTE(~0x80);
    }
}

} // namespace kx::platform
