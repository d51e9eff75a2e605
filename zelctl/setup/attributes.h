// The attribute block of a library window: the one-paint overrides that the parent sets while it
// handles CPM_QUERYATTR or WM_CTLCOLOR, and the acknowledgement of WM_CTLCOLOR. Reading a word
// resets it.
#pragma once

#include <windows.h>

namespace zel {

// Made on WM_CREATE (which also registers a use of the defaults table), freed on WM_DESTROY.
void create_attributes(HWND window);
void free_attributes(HWND window);

struct Overrides {
    HBITMAP bitmap;
    HFONT font;
    DWORD text_colour; // CP_NO_COLOR when none is set
    HBRUSH brush;
};

// Reads and resets the four overrides; all none for a window without block.
Overrides take_overrides(HWND window);

} // namespace zel
