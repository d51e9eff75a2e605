// The window's life: binding to a new handle, creation, closing and destruction.
#include <kx/core/app/kxwindow.h>

#include <kx/core/app/kxapplication.h>
#include <kx/core/app/kxwinclass.h>
#include <kx/core/app/kxwinref.h>
#include <kx/core/app/kxwndproc.h>

// A failed installation is reported, but the object still counts as live. The live flag is set
// before the measuring because UpdateUserRect asks for a live handle and would otherwise measure
// zeros.
void KxWindow::Bind(HWND handle) {
    hWnd = handle;
    if (KxInstallWindow(handle, this))
        wFlags |= KX_WIN_INSTALLED;
    else
        DispObjectMsg("Unable to install window.");
    wFlags = static_cast<unsigned short>((wFlags | KX_WIN_LIVE) & ~KX_WIN_DESTROYED);
    // Measuring needs a DC; what taking it changes in the flags is not kept.
    const unsigned short flags = wFlags;
    SelectDC();
    UpdateUserRect();
    GetCharWidth('H');
    GetCharHeight('H');
    ReleaseDC();
    wFlags = flags;
}

int KxWindow::Create(const char*) {
    return 0;
}

// Steps shared by the kinds: the remembered rectangle and the style, the window under creation
// recorded around Windows' creation, and the failure reported.
int KxWindow::CreateWindowFor(const char* title, HWND parent, HMENU menu, const char* failure) {
    if (!CreateWindowOfClass(opWindowClass ? opWindowClass->GetClassName() : "", title, parent, menu)) {
        DispObjectMsg(failure);
        return 0;
    }
    return 1;
}

HWND KxWindow::CreateWindowOfClass(const char* className, const char* title, HWND parent, HMENU menu) {
    // Before creation there is no live handle, so this yields the remembered rectangle.
    const KxRectangle place = GetWindowRect(0);
    GetStyle();
    // CreateWindow sends messages before it returns, while hWnd is not yet set; recording the
    // object first lets it be found meanwhile.
    KxSetCreateWindow(this);
    // The qualified name picks the base version, which does nothing. A virtual call would reach
    // the kind's own Create, which leads back here without end.
    KxWindow::Create(title);
    const HWND handle = CreateWindow(className, title ? title : "", lStyle, place.GetLeft(),
                                     WindowsY(place.GetTop()), place.Width(), place.Height(), parent, menu,
                                     HINSTANCE(opApp ? opApp->GetHandle() : WORD(0)), this);
    hWnd = handle;
    KxSetCreateWindow(nullptr);
    return handle;
}

void KxWindow::FollowParentOrientation() {
    if (opPrnt && opPrnt->IsTopDown())
        SetFlags(KX_WIN_TOP_DOWN, 1);
}

// Posting returns at once with PostMessage's result; sending waits until WM_CLOSE has been
// handled. The 1 after sending does not say that the window agreed to close.
int KxWindow::Close(int send) {
    if (!HandleCheck())
        return 0;
    if (!send)
        return PostMessage(hWnd, WM_CLOSE, 0, 0);
    SendMessage(hWnd, WM_CLOSE, 0, 0);
    return 1;
}

bool KxWindow::IsIntercepted() const {
    return GetWindowProc(hWnd) == &KXWNDPROC;
}

int KxWindow::Destroy() {
    if (!HasLiveHandle())
        return 0;
    // The DC is released while the window still exists, and the count is zeroed however many users
    // it had.
    if (hDC) {
        ::ReleaseDC(hWnd, hDC);
        hDC = HDC();
        wDCRefCnt = 0;
    }
    const unsigned short taken = wFlags & (KX_WIN_TAKEN_CONTROL | KX_WIN_TAKEN_OVER);
    // While the framework's procedure is in place, or for a window that was not taken,
    // DestroyWindow is enough. Otherwise that procedure will not see the destruction, so the
    // object is detached by hand below.
    if (!taken || IsIntercepted())
        return (wFlags & KX_WIN_DESTROYED) ? 0 : DestroyWindow(hWnd);
    const HWND handle = hWnd;
    KxUninstallWindow(handle);
    wFlags = static_cast<unsigned short>((wFlags & ~(KX_WIN_LIVE | KX_WIN_INSTALLED)) | KX_WIN_DESTROYED);
    hWnd = HWND();
    // A window marked as taken over is let go here without being destroyed; one with only the
    // other mark is destroyed through the saved handle.
    if (taken & KX_WIN_TAKEN_OVER)
        return 1;
    return DestroyWindow(handle);
}
