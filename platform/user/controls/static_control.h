// The STATIC class: texts (left, centred, right, simple, left without word wrap), icons named by
// the text, black, grey and white frames and rectangles, and user items. Statics take no input:
// the mouse passes through them.
#pragma once

#include <windows.h>

namespace kx::platform {

LRESULT static_procedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

inline constexpr int static_extra_bytes = 6;

} // namespace kx::platform
