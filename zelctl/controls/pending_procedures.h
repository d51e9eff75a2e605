// The tool bar's window procedure, which the library does not export.
#pragma once

#include <windows.h>

namespace zel {

LRESULT tool_bar_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace zel
