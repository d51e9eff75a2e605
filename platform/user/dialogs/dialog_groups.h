// Groups of controls: from a control with WS_GROUP (or the first child) up to the next one, in
// z-order. Arrow keys move inside a group; an automatic radio button unchecks the rest of its own.
#pragma once

#include <windows.h>

#include <vector>

namespace kx::platform {

// The parent's children in z-order.
std::vector<HWND> child_windows(HWND parent);
// The group that holds a child of the parent (the child included); empty for a window that is no
// child of the parent.
std::vector<HWND> group_of(HWND parent, HWND child);

} // namespace kx::platform
