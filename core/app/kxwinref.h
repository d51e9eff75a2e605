// What the application, message boxes and the loop need of window objects.
#pragma once

#include <windows.h>

class KxWindow;

// The window's current handle; 0 for a null window.
HWND KxWindowHandle(const KxWindow* window);

// The window object bound to a handle through its window properties; null when the handle is not a
// window or no object belongs to it.
KxWindow* KxFindWindow(HWND window);
