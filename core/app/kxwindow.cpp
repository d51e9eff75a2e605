// The window object: construction, its device context, title, style and identifier, visibility,
// repainting and the messages it waits for.
#include <kx/core/app/kxwindow.h>

#include <kx/core/app/kxapplication.h>
#include <kx/core/app/kxevent.h>
#include <kx/core/app/kxwinclass.h>
#include <kx/core/object/kxstrutl.h>

namespace {

// The library's one title buffer, for callers without a buffer of their own.
constexpr int title_size = 80;
// GetTitle(nullptr) fills this buffer for whichever window is asked, so the next such call
// overwrites the text an earlier one returned. Copy the title before asking for another; Display
// also goes through here.
char title_buffer[title_size];

// The window class a module's windows share: made by its first window, and registered by the first
// instance of an application only.
KxWindowClass* ModuleClass(KxApplication* app) {
    // The object is made once and kept by the application, so later windows find it here. In
    // 16-bit Windows a class registered by the first instance also serves the later ones; those
    // only mark their object as registered.
    if (!app->GetWindowClass()) {
        auto* windowClass = new KxWindowClass(nullptr, app);
        if (app->GetPrevHandle())
            windowClass->MarkRegistered();
        else
            windowClass->Register();
        app->SetWindowClass(windowClass);
    }
    return app->GetWindowClass();
}

} // namespace

// Makes the object only, no Windows window. Without an application it gets no window class;
// otherwise the first window built while the application has no main window takes that place.
KxWindow::KxWindow(KxApplication* app) : KxDisplayDevice(KX_TYPE_WINDOW, app) {
    if (!app)
        return;
    if (!app->GetMainWindow())
        app->SetMainWindow(this);
    opWindowClass = ModuleClass(app);
}

// Inside a destructor virtual calls no longer reach derived classes, so a kind of window with its
// own Destroy does not get it called from here. The main window entry is cleared last, so that the
// application keeps no pointer to a deleted object.
KxWindow::~KxWindow() {
    Destroy();
    DeleteOwnBars();
    if (opApp && opApp->GetMainWindow() == this)
        opApp->SetMainWindow(nullptr);
}

void KxWindow::Display(const char* prefix) {
    DispObjectMsg(
        "%s%s - hWnd=%04X, wWndID=%d, hDC=%04X, wDCRefCnt=%d, lStyle=%08lX, opPrnt=%p, wFlags=%04X.",
        prefix ? prefix : "", GetTitle(nullptr), hWnd.value(), wWndID, hDC.value(), wDCRefCnt, lStyle,
        static_cast<const void*>(opPrnt), wFlags);
}

bool KxWindow::HasLiveHandle() const {
    return hWnd && IsWindow(hWnd);
}

// A handle that is set but no longer names a window gives 0 without a report; only the null object
// and the missing handle are reported.
int KxWindow::HandleCheck(const KxWindow* window) {
    if (!window) {
        DispObjectMsg(nullptr, "NULL window object pointer.");
        return 0;
    }
    if (!window->hWnd) {
        DispObjectMsg(window, "NULL window handle.");
        return 0;
    }
    return IsWindow(window->hWnd) ? 1 : 0;
}

HDC KxWindow::GetDeviceDC() {
    return HasLiveHandle() ? ::GetDC(hWnd) : HDC();
}

void KxWindow::ReleaseDeviceDC(HDC hdc) {
    if (HasLiveHandle())
        ::ReleaseDC(hWnd, hdc);
}

// PeekMessage with a window handle also finds messages of its child windows, so the event's handle
// may be a child's while its window is this one. With a null event and PM_REMOVE the message is
// taken from the queue and its content is lost.
int KxWindow::GotEvent(unsigned short lowest, unsigned short highest, unsigned short remove, KxEvent* event) {
    if (!HandleCheck())
        return 0;
    MSG msg;
    if (!PeekMessage(&msg, hWnd, lowest, highest, remove))
        return 0;
    if (event)
        *event = KxEvent(msg.hwnd, this, msg.message, msg.wParam, msg.lParam, nullptr);
    return 1;
}

int KxWindow::GotKeyEvent(unsigned short remove) {
    return GotEvent(WM_KEYFIRST, WM_KEYLAST, remove, nullptr);
}

// Both ranges start above WM_MOUSEMOVE, so plain mouse movement never counts.
int KxWindow::GotMouseEvent(int all, unsigned short remove) {
    return GotEvent(all ? WM_LBUTTONDOWN : WM_MBUTTONDBLCLK, WM_MBUTTONDBLCLK, remove, nullptr);
}

void KxWindow::StopApp(int exitCode) {
    if (opApp)
        opApp->Stop(exitCode);
}

// ----- Identifier, style, title ------------------------------------------------------------------

unsigned short KxWindow::SetID(unsigned short id) {
    const unsigned short previous = wWndID;
    wWndID = id;
    if (HasLiveHandle())
        SetWindowWord(hWnd, GWW_ID, id);
    return previous;
}

DWORD KxWindow::GetStyle() {
    if (HasLiveHandle())
        lStyle = static_cast<DWORD>(GetWindowLong(hWnd, GWL_STYLE));
    return lStyle;
}

DWORD KxWindow::SetStyle(DWORD bits, int on) {
    // Read back first: Windows changes bits such as WS_VISIBLE itself, and writing an old lStyle
    // would undo them. With 0x10000000 current, switching WS_VSCROLL (0x00200000) on gives
    // 0x10200000, and switching it off gives 0x10000000 again.
    GetStyle();
    lStyle = on ? lStyle | bits : lStyle & ~bits;
    if (HasLiveHandle())
        SetWindowLong(hWnd, GWL_STYLE, static_cast<LONG>(lStyle));
    return lStyle;
}

char* KxWindow::GetTitle(char* buffer) {
    char* title = buffer ? buffer : title_buffer;
    // Emptied first, so a window without a live handle yields "" and not the previous title. A
    // caller's buffer needs 80 bytes, since GetWindowText is given that size for the text and its
    // terminator.
    title[0] = '\0';
    if (HasLiveHandle())
        GetWindowText(hWnd, title, title_size);
    return title;
}

int KxWindow::SetTitle(const char* title) {
    return HandleCheck() && SetWindowText(hWnd, title ? title : "");
}

// ----- Visibility and state ----------------------------------------------------------------------

int KxWindow::IsMinimized() const {
    return HasLiveHandle() && IsIconic(hWnd);
}

int KxWindow::IsMaximized() const {
    return HasLiveHandle() && IsZoomed(hWnd);
}

int KxWindow::IsVisible() const {
    return HasLiveHandle() && IsWindowVisible(hWnd);
}

// Visibility is tested too, because a hidden window is neither zoomed nor iconic and would pass
// for restored.
int KxWindow::IsRestored() const {
    return HasLiveHandle() && !IsZoomed(hWnd) && !IsIconic(hWnd) && IsWindowVisible(hWnd);
}

// The result is that of ShowWindow: nonzero when the window was visible before, not when the call
// succeeded. Hide, Minimize, Maximize and Restore pass it on.
int KxWindow::Show(unsigned short showCmd) {
    return HandleCheck() ? ShowWindow(hWnd, showCmd) : 0;
}

int KxWindow::Hide() {
    return Show(SW_HIDE);
}

int KxWindow::Minimize() {
    return Show(SW_MINIMIZE);
}

int KxWindow::Maximize() {
    return Show(SW_SHOWMAXIMIZED);
}

int KxWindow::Restore() {
    return Show(SW_RESTORE);
}

int KxWindow::BringToFront() {
    return HandleCheck() ? BringWindowToTop(hWnd) : 0;
}

int KxWindow::Enable() {
    return HandleCheck() ? EnableWindow(hWnd, TRUE) : 0;
}

int KxWindow::Disable() {
    return HandleCheck() ? EnableWindow(hWnd, FALSE) : 0;
}

// The result is the handle of the window that had the focus before, so 0 can also mean that none
// had it.
int KxWindow::SetFocus() {
    return HandleCheck() ? ::SetFocus(hWnd).value() : 0;
}

int KxWindow::Capture() {
    return HandleCheck() ? SetCapture(hWnd).value() : 0;
}

// Windows keeps one capture and this call names no window, so it ends the capture whichever window
// object it is called on.
void KxWindow::Release() {
    ReleaseCapture();
}

// ----- Repainting --------------------------------------------------------------------------------

int KxWindow::Update(const KxRectangle& rectangle, int now) {
    if (!HandleCheck())
        return 0;
    const RECT area = UpdateArea(rectangle);
    InvalidateRect(hWnd, &area, FALSE);
    // UpdateWindow sends WM_PAINT directly, past the message queue. Without it the invalid area
    // waits, and further updates join it, until the queue has nothing more urgent.
    if (now)
        UpdateWindow(hWnd);
    return 1;
}

int KxWindow::Update(int now) {
    if (!HandleCheck())
        return 0;
    InvalidateRect(hWnd, nullptr, FALSE);
    if (now)
        UpdateWindow(hWnd);
    return 1;
}

int KxWindow::RePaint(int now) {
    if (!HandleCheck())
        return 0;
    InvalidateRect(hWnd, nullptr, TRUE);
    if (now)
        UpdateWindow(hWnd);
    return 1;
}

void KxWindow::Scroll(const KxSize& amount, int now) {
    if (!HandleCheck())
        return;
    // The amounts go to Windows unmapped, as device units; positive ones move the content right
    // and down. With no rectangles given, the whole client area moves with its child windows, and
    // the uncovered strip becomes invalid.
    ScrollWindow(hWnd, amount.GetWidth(), amount.GetHeight(), nullptr, nullptr);
    if (now)
        UpdateWindow(hWnd);
}

void KxWindow::EnableRedraw(int on) {
    if (!HandleCheck())
        return;
    // Switching redraw on again does not show what changed while it was off, hence the full
    // repaint with erasing.
    SendMessage(hWnd, WM_SETREDRAW, on ? TRUE : FALSE, 0);
    if (on)
        RePaint(1);
}

int KxWindow::UpdateData(KxDataObject*, unsigned short, void*) {
    return Update(0);
}

int KxWindow::DataUpdated(KxObject*, unsigned short, KxObject*) {
    // Reports 1 even when there is no window to invalidate.
    Update(0);
    return 1;
}
