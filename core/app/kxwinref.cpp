#include <app/kxwinref.h>

// Window objects are bound to handles by the window classes of the framework; until a class binds
// one, no object belongs to any handle.
HWND KxWindowHandle(const KxWindow*) {
    return HWND();
}

KxWindow* KxFindWindow(HWND window) {
    if (!IsWindow(window))
        return nullptr;
    WORD selector = GetProp(window, "KxWinObjSeg").value();
    WORD offset = GetProp(window, "KxWinObjOfs").value();
    if (selector || offset)
        return static_cast<KxWindow*>(MAKELP(selector, offset));
    return nullptr;
}
