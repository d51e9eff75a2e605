// The keyboard focus: one window of the session at a time.
#include "entry_points.h"
#include "user/activation.h"
#include "user/input_state.h"
#include "user/window_tree.h"

using namespace kx::platform;

HWND kx::api::SetFocus(HWND window) {
    InputState& state = input_state();
    HWND previous = state.focus;
    Window* target = find_window(window);
    // A null window passes this test: it takes the focus away and gives it to none.
    if (window && (!target || (target->style & WS_DISABLED) || is_desktop(*target)))
        return HWND();
    if (target) {
        Window& top = top_level_of(*target);
        if (state.active != top.handle) {
            activate(&top, WA_ACTIVE);
            // Activation can move the focus itself and run window procedures, so the previous
            // focus is read again and the target looked up anew.
            previous = state.focus;
            if (!find_window(window))
                return HWND();
        }
    }
    if (state.focus == window)
        return previous;
    // The state still names the old window while it handles WM_KILLFOCUS; GetFocus changes its
    // answer only afterwards.
    if (Window* old = find_window(state.focus))
        ::SendMessage(old->handle, WM_KILLFOCUS, window.value(), 0);
    // The handler of WM_KILLFOCUS may have destroyed the target; the recorded focus then stays
    // unchanged.
    if (window && !find_window(window))
        return previous;
    state.focus = window;
    if (window)
        ::SendMessage(window, WM_SETFOCUS, previous.value(), 0);
    return previous;
}

HWND kx::api::GetFocus() {
    return input_state().focus;
}

HWND kx::api::SetCapture(HWND window) {
    InputState& state = input_state();
    HWND previous = state.capture;
    // A null or dead handle leaves the capture where it is; ReleaseCapture is what clears it.
    if (find_window(window))
        state.capture = window;
    return previous;
}

void kx::api::ReleaseCapture() {
    input_state().capture = HWND();
}

HWND kx::api::GetCapture() {
    return input_state().capture;
}
