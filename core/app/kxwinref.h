// The binding of window objects to handles: the window properties "KxWinObjSeg" and "KxWinObjOfs"
// name the object of a handle, and the window under creation is bound by its first message.
#pragma once

#include <kx/core/export.h>

#include <windows.h>

class KxWindow;

// The names of the two properties. The library adds them to the atom table at load, and the
// properties are set and read by those atoms, compared as numbers.
constexpr const char* KX_WIN_OBJ_SEG = "KxWinObjSeg";
constexpr const char* KX_WIN_OBJ_OFS = "KxWinObjOfs";

// The window's current handle; 0 for a null window.
KXCORE_API HWND KxWindowHandle(const KxWindow* window);

// Sets both properties on a window handle to the selector and offset of the object's address;
// nonzero only when the handle is a window and both were set.
KXCORE_API int KxInstallWindow(HWND handle, KxWindow* window);
// Removes both properties; nonzero only when the handle is a window and both were removed.
KXCORE_API int KxUninstallWindow(HWND handle);

// The object named by the handle's properties; else, for a window under creation that has no handle
// yet, that window, bound to the handle now; else null.
KXCORE_API KxWindow* KxFindWindow(HWND window);

// Records the window under creation (null: none), just before Windows is asked to create it.
KXCORE_API void KxSetCreateWindow(KxWindow* window);
