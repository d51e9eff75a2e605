/*
 * Keeps the settings of a window class, registers it with Windows and changes it afterwards. Each
 * setter stores its value for the next Register, then writes it to the live class as well. Windows
 * reaches class data only through a window of the class, so that second step needs a registered
 * class and a window with a handle; without them the setter returns 0 and only the stored value
 * changes.
 */
#include <kx/core/app/kxwinclass.h>

#include <kx/core/app/kxapplication.h>
#include <kx/core/app/kxcursor.h>
#include <kx/core/app/kxwindow.h>
#include <kx/core/app/kxwndproc.h>
#include <kx/core/gfx/kxbrush.h>
#include <kx/core/gfx/kxicon.h>
#include <kx/core/object/kxformat.h>
#include <kx/core/object/kxstrutl.h>

namespace {

constexpr unsigned short class_name_size = 80;
// The system window colour as a class background: colour index plus one.
const HBRUSH window_colour_brush{WORD(COLOR_WINDOW + 1)};

} // namespace

KxWindowClass::KxWindowClass(const char* name, KxApplication* app)
    : KxObject(KX_TYPE_WINDOWCLASS), opApp(app), fpWndProc(&KXWNDPROC),
      opIcon(app ? app->GetAppIcon() : nullptr), oMenuResID(static_cast<unsigned short>(0), app) {
    // A missing or empty name is built from the application's: one named Demo gives VEXDemo.
    if (name && name[0])
        KxCopyLimStr(caClassName, name, class_name_size);
    else
        KxFrmtStr(caClassName, "VEX%s", app ? app->GetName() : "");
}

KxWindowClass::~KxWindowClass() {
    Unregister();
}

ATOM KxWindowClass::Register() {
    WNDCLASS wc{};
    wc.style = wStyle;
    wc.lpfnWndProc = fpWndProc;
    wc.cbClsExtra = iClassExtra;
    wc.cbWndExtra = iWindowExtra;
    wc.hInstance = HINSTANCE(opApp ? opApp->GetHandle() : WORD(0));
    wc.hIcon = opIcon ? opIcon->GetIcon() : HICON();
    wc.hCursor = opCursor ? opCursor->GetCursor() : HCURSOR();
    wc.hbrBackground = opBackground ? HBRUSH(opBackground->GetHandle()) : window_colour_brush;
    wc.lpszMenuName = oMenuResID.GetResID();
    wc.lpszClassName = caClassName;
    // A failed registration gives 0, which the other methods read as not registered.
    wRegistered = RegisterClass(&wc);
    return wRegistered;
}

int KxWindowClass::Unregister() {
    // Windows refuses while windows of the class still exist; the atom is then kept, so a later
    // call can try again.
    if (!wRegistered || !UnregisterClass(caClassName, HINSTANCE(opApp ? opApp->GetHandle() : WORD(0))))
        return 0;
    wRegistered = 0;
    return 1;
}

HWND KxWindowClass::ClassWindow() const {
    return wRegistered && opWindow ? opWindow->GetHandle() : HWND();
}

LONG KxWindowClass::SetClassValue(int index, WORD value) {
    const HWND window = ClassWindow();
    return window ? SetClassWord(window, index, value) : 0;
}

// The whole style word is written, not just the changed bits: clearing 0x0002 in 0x0003 writes
// 0x0001.
LONG KxWindowClass::SetFlags(unsigned short bits, int on) {
    wStyle = static_cast<unsigned short>(on ? wStyle | bits : wStyle & ~bits);
    return SetClassValue(GCW_STYLE, wStyle);
}

LONG KxWindowClass::SetWndProc(WNDPROC proc) {
    fpWndProc = proc;
    const HWND window = ClassWindow();
    if (!window)
        return 0;
    // The old address is read before the change, as SetClassProc's result serves only as a success
    // test here.
    const LONG previous = GetClassLong(window, GCL_WNDPROC);
    return SetClassProc(window, proc) ? previous : 0;
}

LONG KxWindowClass::SetClassExtra(int bytes) {
    iClassExtra = static_cast<short>(bytes);
    return SetClassValue(GCW_CBCLSEXTRA, static_cast<WORD>(bytes));
}

LONG KxWindowClass::SetWindowExtra(int bytes) {
    iWindowExtra = static_cast<short>(bytes);
    // Windows applies the new count to windows created later; existing ones keep the bytes they
    // have.
    return SetClassValue(GCW_CBWNDEXTRA, static_cast<WORD>(bytes));
}

LONG KxWindowClass::SetIcon(KxIcon* icon) {
    opIcon = icon;
    return SetClassValue(GCW_HICON, icon ? icon->GetIcon().value() : 0);
}

LONG KxWindowClass::SetCursor(KxCursor* cursor) {
    opCursor = cursor;
    return SetClassValue(GCW_HCURSOR, cursor ? cursor->GetCursor().value() : 0);
}

LONG KxWindowClass::SetBackground(KxBrush* brush) {
    opBackground = brush;
    // A null brush puts 0 in the live class, whereas a later Register uses the window colour.
    return SetClassValue(GCW_HBRBACKGROUND, brush ? brush->GetHandle() : 0);
}

LONG KxWindowClass::SetMenuResID(const KxResID& menu) {
    oMenuResID = menu;
    const HWND window = ClassWindow();
    const LPCSTR name = oMenuResID.GetResID(); // the class keeps pointing at this copy
    // The far pointer travels as one long, offset in the low word and selector in the high:
    // 1234:5678 becomes 0x12345678.
    return window ? SetClassLong(window, GCL_MENUNAME,
                                 static_cast<LONG>(MAKELONG(OFFSETOF(name), SELECTOROF(name))))
                  : 0;
}
