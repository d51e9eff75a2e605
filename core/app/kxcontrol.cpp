/*
 * Ties a control object to a native control, either one found in a dialog by BindToDialog or one
 * made by Create. Both ways end in InstallControl, which registers the object for the handle and
 * marks it live. Intercept swaps the native window procedure for KXWNDPROC and keeps the old one
 * in fpOldWndProc, through which DefaultEvent hands on what the object leaves alone. That pointer
 * doubles as the sign that the control is intercepted.
 */
#include <kx/core/app/kxcontrol.h>

#include <kx/core/app/kxapplication.h>
#include <kx/core/app/kxdialog.h>
#include <kx/core/app/kxevent.h>
#include <kx/core/app/kxwinclass.h>
#include <kx/core/app/kxwinref.h>
#include <kx/core/app/kxwndproc.h>

KxControlWindow::KxControlWindow(KxResID& id, KxDialog* dialog, unsigned short type, KxApplication* app)
    : KxChildWindow(id.GetResNum(), dialog, app) {
    SetType(type);
    BindToDialog(dialog);
}

KxControlWindow::KxControlWindow(DWORD style, unsigned short id, KxWindow* parent, const KxPosition& position,
                                 const KxSize& size, unsigned short type, KxApplication* app)
    : KxChildWindow(id, parent, app) {
    SetType(type);
    lStyle |= style;
    wFlags |= KX_WIN_TAKEN_CONTROL;
    SetPos(position);
    SetSize(size);
}

KxControlWindow::~KxControlWindow() {
    // Only the constructor for controls made by Create sets KX_WIN_TAKEN_CONTROL, so this picks
    // out a template control, which belongs to its dialog. Its flags must change before Destroy
    // runs.
    if (!(wFlags & KX_WIN_TAKEN_CONTROL))
        wFlags = static_cast<unsigned short>((wFlags | KX_WIN_DESTROYED) & ~KX_WIN_LIVE);
    Destroy();
    Intercept(0);
}

// A failure here only shows a message: the object still exists, but without a window handle.
void KxControlWindow::BindToDialog(KxDialog* dialog) {
    const HWND dialogHandle = KxWindowHandle(dialog);
    if (!dialogHandle || !IsWindow(dialogHandle)) {
        DispObjectMsg("No dialog box for control.");
        return;
    }
    const HWND control = GetDlgItem(dialogHandle, wWndID);
    if (!control) {
        DispObjectMsg("Control does not exist.");
        return;
    }
    // InstallControl and UpdateUserRect work on the object's window, so the handle is stored
    // before they are called.
    hWnd = control;
    wFlags |= KX_WIN_TAKEN_OVER;
    lStyle = static_cast<DWORD>(GetWindowLong(control, GWL_STYLE));
    InstallControl();
    UpdateUserRect();
}

void KxControlWindow::InstallControl() {
    if (wFlags & KX_WIN_INSTALLED)
        return;
    if (!KxInstallWindow(hWnd, this)) {
        DispObjectMsg("Unable to install control.");
        return;
    }
    wFlags = static_cast<unsigned short>((wFlags | KX_WIN_LIVE | KX_WIN_INSTALLED) & ~KX_WIN_DESTROYED);
}

void KxControlWindow::Display(const char* prefix) {
    DispObjectMsg("%shWnd=0x%04X, wWndID=%d, wFlags=0x%04X, intercepted=%d.", prefix ? prefix : "",
                  hWnd.value(), wWndID, wFlags, fpOldWndProc ? 1 : 0);
}

void KxControlWindow::DCAttrSet() {
    wFlags |= KX_WIN_OWN_COLORS;
    // Windows sends a control's colour messages to its parent, so the parent must know that a
    // child sets its own colours.
    if (opPrnt)
        opPrnt->SetFlags(KX_WIN_COLORS_CHILDREN, 1);
}

LONG KxControlWindow::DefaultEvent(KxEvent* event) {
    // A saved procedure has to be called through CallWindowProc, not directly.
    if (fpOldWndProc)
        return static_cast<LONG>(CallWindowProc(fpOldWndProc, event->GetHandle(), event->GetMsg(),
                                                event->GetWParam(), event->GetLParam()));
    return static_cast<LONG>(
        DefWindowProc(event->GetHandle(), event->GetMsg(), event->GetWParam(), event->GetLParam()));
}

LONG KxControlWindow::Paint(KxEvent* event) {
    return DefaultEvent(event);
}

LONG KxControlWindow::DispatchEvent(KxEvent* event) {
    switch (event->GetMsg()) {
    case WM_PAINT:
        Paint(event);
        return 0;
    case WM_DESTROY: {
        // The handle is saved because the base class may clear hWnd while it handles the message,
        // and Intercept needs it to put the old procedure back.
        const HWND handle = hWnd;
        const LONG result = KxWindow::DispatchEvent(event);
        if (fpOldWndProc) {
            // The control's own procedure goes back before the window goes.
            hWnd = handle;
            Intercept(0);
            hWnd = HWND();
        }
        return result;
    }
    }
    return KxWindow::DispatchEvent(event);
}

const char* KxControlWindow::ControlClassName() const {
    // The range tests rely on the type constants of a family being numbered together, so a new
    // type must fall inside its family's range to get the right class. Types outside them use the
    // application's own window class, or an empty name without one.
    const unsigned short type = GetType();
    if (KX_TYPE_BUTTONCONTROL <= type && type <= KX_TYPE_GROUPBOX)
        return "BUTTON";
    if (KX_TYPE_EDITCONTROL <= type && type <= KX_TYPE_MULTISTRINGEDIT)
        return "EDIT";
    if (type == KX_TYPE_LISTBOX || type == KX_TYPE_FILELISTBOX)
        return "LISTBOX";
    if (type == KX_TYPE_COMBOBOX)
        return "COMBOBOX";
    if (KX_TYPE_SCROLLBAR <= type && type <= KX_TYPE_SIZEBOX)
        return "SCROLLBAR";
    if (KX_TYPE_STATICCONTROL <= type && type <= KX_TYPE_STATICICON)
        return "STATIC";
    return opWindowClass ? opWindowClass->GetClassName() : "";
}

int KxControlWindow::Create(const char* title) {
    const HWND handle = CreateWindowOfClass(ControlClassName(), title, KxWindowHandle(opPrnt), HMENU(wWndID));
    wFlags |= KX_WIN_LIVE;
    if (!handle) {
        wFlags &= static_cast<unsigned short>(~KX_WIN_LIVE);
        DispObjectMsg("Error creating control window.");
        return 0;
    }
    InstallControl();
    return 1;
}

int KxControlWindow::Intercept(int mode) {
    if (!HasLiveHandle())
        return 0;
    const bool intercepted = fpOldWndProc != nullptr;
    // Mode -1 on a plain control gives true and installs; on an intercepted one it gives false and
    // releases. Mode 2 yields the present state, so neither branch below runs.
    const bool wanted = mode == 1 || (mode == -1 && !intercepted) || (mode != 0 && mode != -1 && intercepted);
    if (wanted && !intercepted) {
        fpOldWndProc = SetWindowProc(hWnd, &KXWNDPROC);
    } else if (!wanted && intercepted) {
        SetWindowProc(hWnd, fpOldWndProc);
        fpOldWndProc = nullptr;
    }
    return fpOldWndProc ? 1 : 0;
}
