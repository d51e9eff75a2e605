/*
 * Ties window handles to framework objects by keeping the two halves of an object's address in
 * window properties, which KxFindWindow joins again. A window being created has no properties yet,
 * so KxSetCreateWindow leaves its object in a library-wide slot, and the first lookup of an
 * unbound handle takes it from there.
 */
#include <kx/core/app/kxwinref.h>

#include <kx/core/app/kxlibrary.h>
#include <kx/core/app/kxwindow.h>

namespace {

// A property's atom in the name's place; the name itself while the library is not loaded.
LPCSTR PropertyName(ATOM atom, const char* name) {
    return atom ? MAKEINTATOM(atom) : name;
}

LPCSTR SelectorProperty() {
    return PropertyName(KxLibraryState().aWinObjSeg, KX_WIN_OBJ_SEG);
}

LPCSTR OffsetProperty() {
    return PropertyName(KxLibraryState().aWinObjOfs, KX_WIN_OBJ_OFS);
}

// Library-wide: one creation at a time, and the creation code clears it when Windows returns.
KxWindow* window_under_creation = nullptr;

} // namespace

HWND KxWindowHandle(const KxWindow* window) {
    return window ? window->GetHandle() : HWND();
}

int KxInstallWindow(HWND handle, KxWindow* window) {
    if (!IsWindow(handle))
        return 0;
    // Both calls run before the results are combined, so a failure of the first does not skip the
    // second.
    const bool selector = SetProp(handle, SelectorProperty(), HANDLE(SELECTOROF(window)));
    const bool offset = SetProp(handle, OffsetProperty(), HANDLE(OFFSETOF(window)));
    return selector && offset;
}

int KxUninstallWindow(HWND handle) {
    if (!IsWindow(handle))
        return 0;
    const bool selector = bool(RemoveProp(handle, SelectorProperty()));
    const bool offset = bool(RemoveProp(handle, OffsetProperty()));
    return selector && offset;
}

KxWindow* KxFindWindow(HWND window) {
    const WORD selector = GetProp(window, SelectorProperty()).value();
    const WORD offset = GetProp(window, OffsetProperty()).value();
    // One half alone may be 0; only two zeros mean that no object is installed.
    if (selector || offset)
        return static_cast<KxWindow*>(MAKELP(selector, offset));
    KxWindow* created = window_under_creation;
    if (!created || created->GetHandle() || !IsWindow(window))
        return nullptr;
    // Emptied before Bind, so that a lookup made during Bind cannot take the same object for
    // another handle.
    window_under_creation = nullptr;
    created->Bind(window);
    return created;
}

void KxSetCreateWindow(KxWindow* window) {
    window_under_creation = window;
}
