/*
 * Passes the activation from one top-level window to another, keeping the active handle in the
 * input state that the whole session shares. The messages go in a fixed order: the old window
 * loses the activation, the tasks are told if they differ, then the new window gains it. Window
 * procedures run during each send and may destroy windows, so handles are kept across the sends
 * and looked up again afterwards. Both SetActiveWindow and the choice of a successor for a leaving
 * window end in activate.
 */
#include "user/activation.h"
#include "entry_points.h"

#include "kernel/task.h"
#include "user/input_state.h"
#include "user/window_pos.h"
#include "user/window_tree.h"

#include <vector>

namespace kx::platform {
namespace {

WORD minimised_flag(const Window& window) {
    return (window.style & WS_MINIMIZE) ? 1 : 0;
}

HTASK task_handle(const Window* window) {
    return window && window->task ? window->task->handle : HTASK();
}

void tell_task(HTASK task, bool active, HTASK other) {
    if (!task)
        return;
    // The handles are collected first because a window procedure may change the desktop's children
    // during the sends.
    std::vector<HWND> windows;
    for (HWND h : window_manager().desktop().children)
        if (Window* w = find_window(h); w && w->task && w->task->handle == task)
            windows.push_back(h);
    for (HWND h : windows)
        SendMessage(h, WM_ACTIVATEAPP, active, MAKELPARAM(other.value(), 0));
}

// Already above every other window of its kind (topmost or not).
bool is_on_top(const Window& window) {
    // The children run from the top down, so meeting another window of the same kind first means
    // that this one is covered.
    for (HWND h : window_manager().desktop().children) {
        if (h == window.handle)
            return true;
        Window* above = find_window(h);
        if (above && (above->ex_style & WS_EX_TOPMOST) == (window.ex_style & WS_EX_TOPMOST))
            return false;
    }
    return false;
}

bool can_be_active(const Window& window) {
    return is_top_level(window) && is_shown(window) && !(window.style & WS_DISABLED) && !window.destroying;
}

} // namespace

void activate(Window* window, WORD how) {
    InputState& state = input_state();
    // A child window stands for the top-level window that holds it; null asks for no active window
    // at all.
    Window* target = window ? &top_level_of(*window) : nullptr;
    // A hidden, disabled or dying target is refused before anything changes.
    if (target && !can_be_active(*target))
        return;
    Window* old = find_window(state.active);
    if (old == target)
        return;
    HWND target_handle = target ? target->handle : HWND();
    HWND old_handle = state.active;
    // Without SWP_NOACTIVATE, raising the window would ask for activation while this one is still
    // under way.
    if (target && !is_on_top(*target))
        set_window_pos(*target, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (old) {
        SendMessage(old_handle, WM_NCACTIVATE, FALSE, 0);
        if (Window* w = find_window(old_handle))
            SendMessage(old_handle, WM_ACTIVATE, WA_INACTIVE,
                        MAKELPARAM(target_handle.value(), minimised_flag(*w)));
    }
    target = find_window(target_handle);
    state.active = target_handle;
    // A window destroyed meanwhile gives a null task, which tell_task ignores.
    HTASK old_task = task_handle(find_window(old_handle));
    HTASK new_task = task_handle(target);
    if (old_task != new_task) {
        tell_task(old_task, false, new_task);
        tell_task(new_task, true, old_task);
    }
    if ((target = find_window(target_handle))) {
        SendMessage(target_handle, WM_NCACTIVATE, TRUE, 0);
        if ((target = find_window(target_handle)))
            SendMessage(target_handle, WM_ACTIVATE, how,
                        MAKELPARAM(old_handle.value(), minimised_flag(*target)));
    }
    // A focus left behind in the window that lost the activation goes.
    Window* focus = find_window(state.focus);
    // Comes after WM_ACTIVATE, so a focus that the new window has set by then stays; only one
    // still inside the old window is removed.
    Window* previous = find_window(old_handle);
    if (focus && previous && is_within(*focus, *previous))
        SetFocus(HWND());
}

void activate_another_than(Window& leaving) {
    auto acceptable = [&](Window* w) {
        if (!w || w == &leaving || !can_be_active(*w))
            return false;
        // Follows the owners upwards, so a window that the leaving one owns is refused even
        // through others in between.
        for (Window* o = w; o; o = find_window(o->owner))
            if (o == &leaving)
                return false;
        return true;
    };
    Window* next = find_window(leaving.owner);
    if (!acceptable(next)) {
        next = nullptr;
        for (HWND h : window_manager().desktop().children)
            if (Window* w = find_window(h); acceptable(w)) {
                next = w;
                break;
            }
    }
    // With no candidate left `next` is null, and no window is active afterwards.
    activate(next, WA_ACTIVE);
}

} // namespace kx::platform

using namespace kx::platform;

HWND kx::api::SetActiveWindow(HWND window) {
    // Read before activate changes it, and returned even when the activation is refused.
    HWND previous = input_state().active;
    if (Window* w = find_window(window))
        activate(w, WA_ACTIVE);
    return previous;
}

HWND kx::api::GetActiveWindow() {
    return input_state().active;
}
