/*
 * Turns events of the display into input for the session. Mouse and key events become input
 * records for post_input, while a close only records a request to end the session. When the focus
 * is lost, a release is posted for each key that still counts as held.
 */
#include "user/display_input.h"

#include "kernel/session.h"
#include "user/end_session.h"
#include "user/keyboard_state.h"
#include "user/system_queue.h"

#include <algorithm>

namespace kx::platform {
namespace {

WORD key_of(kxhost::MouseButton button) {
    switch (button) {
    case kxhost::MouseButton::right:
        return VK_RBUTTON;
    case kxhost::MouseButton::middle:
        return VK_MBUTTON;
    case kxhost::MouseButton::left:
        break;
    }
    // Left shares this return with any value outside the enumeration.
    return VK_LBUTTON;
}

bool is_mouse_button(int vk) {
    return vk == VK_LBUTTON || vk == VK_RBUTTON || vk == VK_MBUTTON;
}

// Keys held when the keyboard goes elsewhere would never see their release.
void let_keys_go() {
    const KeyboardState& keyboard = keyboard_state();
    // Bit 0x80 marks a key as down. The table has mouse buttons in it too, but those are released
    // by button_up events, so they are left out here.
    for (int vk = 1; vk < 256; ++vk)
        if ((keyboard.async[std::size_t(vk)] & 0x80) && !is_mouse_button(vk))
            post_input({InputKind::key_up, {0, 0}, WORD(vk)});
}

} // namespace

void take_display_event(const DisplayEvent& event) {
    switch (event.kind) {
    case DisplayEventKind::mouse_move: {
        const auto& options = session_options();
        // On a screen 640 wide, x = 700 becomes 639 and x = -5 becomes 0. The width and height
        // must be at least 1, since clamp needs a lower bound that does not exceed the upper.
        POINT at{std::clamp(event.point.x, 0, options.screen_width - 1),
                 std::clamp(event.point.y, 0, options.screen_height - 1)};
        post_input({InputKind::mouse_move, at});
        break;
    }
    case DisplayEventKind::button_down:
        // The event's point is not passed on, so a press at a new place needs a mouse_move before
        // it, as click_at sends.
        post_input({InputKind::button_down, {0, 0}, key_of(event.button)});
        break;
    case DisplayEventKind::button_up:
        post_input({InputKind::button_up, {0, 0}, key_of(event.button)});
        break;
    case DisplayEventKind::key_down:
        post_input({InputKind::key_down, {0, 0}, event.virtual_key});
        break;
    case DisplayEventKind::key_up:
        post_input({InputKind::key_up, {0, 0}, event.virtual_key});
        break;
    case DisplayEventKind::close:
        request_end_session();
        break;
    case DisplayEventKind::focus_lost:
        let_keys_go();
        break;
    case DisplayEventKind::expose:
    case DisplayEventKind::resize:
        break; // the display itself shows the screen again and keeps its size
    }
}

} // namespace kx::platform
