// The order in which the keyboard moves through a dialog's controls: tab stops, and the groups
// that WS_GROUP starts.
#include "entry_points.h"
#include "user/controls/control_support.h"
#include "user/dialogs/dialog_focus.h"
#include "user/dialogs/dialog_groups.h"

#include <algorithm>

namespace kx::platform {
namespace {

// Visible by its own style (the dialog may still be hidden) and enabled.
bool can_take_focus(HWND control) {
    return (style_of(control) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

// The position of a window among the controls, or -1.
std::ptrdiff_t index_of(const std::vector<HWND>& controls, HWND control) {
    auto found = std::find(controls.begin(), controls.end(), control);
    return found == controls.end() ? -1 : found - controls.begin();
}

// The first control after (or before) position `at` that the test accepts, going round the
// controls once and ending at `at` itself; none when no control passes.
template <class Test>
HWND next_in_circle(const std::vector<HWND>& controls, std::ptrdiff_t at, bool previous, Test accepts) {
    auto count = static_cast<std::ptrdiff_t>(controls.size());
    for (std::ptrdiff_t n = 1; n <= count; ++n) {
        std::ptrdiff_t i = ((at + (previous ? -n : n)) % count + count) % count;
        if (accepts(controls[std::size_t(i)]))
            return controls[std::size_t(i)];
    }
    return HWND();
}

} // namespace

std::vector<HWND> child_windows(HWND parent) {
    std::vector<HWND> children;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        children.push_back(c);
    return children;
}

std::vector<HWND> group_of(HWND parent, HWND child) {
    std::vector<HWND> children = child_windows(parent);
    std::ptrdiff_t at = index_of(children, child);
    if (at < 0)
        return {};
    auto first = children.begin() + at, last = first + 1;
    while (first != children.begin() && !(style_of(*first) & WS_GROUP))
        --first;
    while (last != children.end() && !(style_of(*last) & WS_GROUP))
        ++last;
    return {first, last};
}

} // namespace kx::platform

using namespace kx::platform;

HWND kx::api::GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> controls = child_windows(dialog);
    std::ptrdiff_t at = index_of(controls, dialog_child_of(dialog, control));
    if (at < 0)
        at = previous ? 0 : -1;
    HWND found = next_in_circle(controls, at, previous,
                                [](HWND c) { return (style_of(c) & WS_TABSTOP) && can_take_focus(c); });
    return found ? found : control;
}

HWND kx::api::GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    HWND child = dialog_child_of(dialog, control);
    std::vector<HWND> group = group_of(dialog, child);
    HWND found = next_in_circle(group, index_of(group, child), previous, can_take_focus);
    return found ? found : control;
}
