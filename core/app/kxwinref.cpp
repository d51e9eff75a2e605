#include <kx/core/app/kxwinref.h>

#include <kx/core/app/kxwindow.h>

namespace {

constexpr const char* selector_property = "KxWinObjSeg";
constexpr const char* offset_property = "KxWinObjOfs";

// Library-wide: one creation at a time, and the creation code clears it when Windows returns.
KxWindow* window_under_creation = nullptr;

} // namespace

HWND KxWindowHandle(const KxWindow* window) {
    return window ? window->GetHandle() : HWND();
}

int KxInstallWindow(HWND handle, KxWindow* window) {
    if (!IsWindow(handle))
        return 0;
    const bool selector = SetProp(handle, selector_property, HANDLE(SELECTOROF(window)));
    const bool offset = SetProp(handle, offset_property, HANDLE(OFFSETOF(window)));
    return selector && offset;
}

int KxUninstallWindow(HWND handle) {
    if (!IsWindow(handle))
        return 0;
    const bool selector = bool(RemoveProp(handle, selector_property));
    const bool offset = bool(RemoveProp(handle, offset_property));
    return selector && offset;
}

KxWindow* KxFindWindow(HWND window) {
    if (!IsWindow(window))
        return nullptr;
    const WORD selector = GetProp(window, selector_property).value();
    const WORD offset = GetProp(window, offset_property).value();
    if (selector || offset)
        return static_cast<KxWindow*>(MAKELP(selector, offset));
    KxWindow* created = window_under_creation;
    if (!created || created->GetHandle())
        return nullptr;
    window_under_creation = nullptr;
    created->Bind(window);
    return created;
}

void KxSetCreateWindow(KxWindow* window) {
    window_under_creation = window;
}
