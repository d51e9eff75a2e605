/*
 * Sets up the ready-made kinds of window on top of KxWindow. Each constructor fixes the type and,
 * where needed, the style, parent and identifier, which have to be in place before Create because
 * CreateWindowFor hands them to Windows. The destructors call Destroy, so deleting an object also
 * ends a window it still holds. A cover has no Create of its own: it starts from an existing
 * handle or from none.
 */
#include <kx/core/app/kxwinkinds.h>

#include <kx/core/app/kxapplication.h>
#include <kx/core/app/kxmenu.h>
#include <kx/core/app/kxwinref.h>

namespace {

// Every edge holds the default marker, which WindowsY passes on unflipped so that Windows chooses
// the place.
const KxRectangle windows_default_place(KX_DEFAULT_EXTENT, KX_DEFAULT_EXTENT, KX_DEFAULT_EXTENT,
                                        KX_DEFAULT_EXTENT);

} // namespace

// ----- KxMainWindow ------------------------------------------------------------------------------

KxMainWindow::KxMainWindow(KxApplication* app)
    : KxWindow(app), eShowCmd(app ? app->GetShowCmd() : SW_SHOWNORMAL) {
    SetType(KX_TYPE_MAINWINDOW);
    lStyle |= WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    oWindowRect = windows_default_place;
}

KxMainWindow::~KxMainWindow() {
    // Called here and not left to the base class, since a virtual call can still reach
    // KxMainWindow::Destroyed while this destructor runs.
    Destroy();
}

LONG KxMainWindow::Destroyed(KxEvent*) {
    StopApp(0);
    return 0;
}

int KxMainWindow::Create(const char* title) {
    if (!CreateWindowFor(title, HWND(), opMenu ? opMenu->GetMenuHandle() : HMENU(),
                         "Error creating main window."))
        return 0;
    // With WS_VISIBLE in the style Windows has already shown the window during creation, and the
    // show command is not applied.
    if (!(lStyle & WS_VISIBLE))
        ShowWindow(hWnd, eShowCmd);
    return 1;
}

// ----- KxChildWindow -----------------------------------------------------------------------------

KxChildWindow::KxChildWindow(unsigned short id, KxWindow* parent, KxApplication* app) : KxWindow(app) {
    SetType(KX_TYPE_CHILDWINDOW);
    Assert(parent != nullptr, __LINE__, "childwin", "Null pointer:  opPrnt");
    opPrnt = parent;
    wWndID = id;
    lStyle |= WS_CHILD | WS_VISIBLE;
    // Has to follow the assignment of opPrnt, from which the orientation is read.
    FollowParentOrientation();
}

KxChildWindow::~KxChildWindow() {
    Destroy();
}

int KxChildWindow::Create(const char* title) {
    // For a child window Windows takes the menu argument as the control identifier.
    return CreateWindowFor(title, KxWindowHandle(opPrnt), HMENU(wWndID), "Error creating child window.");
}

LONG KxChildWindow::SendControlMsg(unsigned short code) {
    // The handle fills the low word of LPARAM and the code the high word: handle 0x12 with code
    // 768 gives 0x03000012. The call waits for the parent's answer.
    return static_cast<LONG>(
        SendMessage(KxWindowHandle(opPrnt), KX_CONTROL_MSG, wWndID, MAKELPARAM(hWnd.value(), code)));
}

// ----- KxPopUpWindow -----------------------------------------------------------------------------

KxPopUpWindow::KxPopUpWindow(KxWindow* parent, KxApplication* app) : KxWindow(app) {
    SetType(KX_TYPE_POPUPWINDOW);
    lStyle |= WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;
    opPrnt = parent;
    FollowParentOrientation();
}

KxPopUpWindow::~KxPopUpWindow() {
    Destroy();
}

int KxPopUpWindow::Create(const char* title) {
    return CreateWindowFor(title, KxWindowHandle(opPrnt), HMENU(wWndID), "Error creating pop up window.");
}

// ----- KxWindowCover -----------------------------------------------------------------------------

KxWindowCover::KxWindowCover(HWND handle, KxWindow* parent, int taken, KxApplication* app) : KxWindow(app) {
    SetType(KX_TYPE_WINDOWCOVER);
    hWnd = handle;
    opPrnt = parent;
    FollowParentOrientation();
    if (taken)
        wFlags |= KX_WIN_TAKEN_OVER;
}

KxWindowCover::KxWindowCover(KxApplication* app) : KxWindow(app) {
    SetType(KX_TYPE_WINDOWCOVER);
}

KxWindowCover::~KxWindowCover() {
    // The window is not the cover's to destroy, unless the cover took it over.
    if (!(wFlags & KX_WIN_TAKEN_OVER))
        hWnd = HWND();
    // For a window not taken over the handle has just been cleared, which leaves Destroy nothing
    // to act on.
    Destroy();
}
