// KxDialog and its modal and modeless kinds.
#include <kx/core/app/kxdialog.h>

#include "app/kxdataseg.h"
#include <kx/core/app/kxapplication.h>
#include <kx/core/app/kxevent.h>
#include <kx/core/app/kxlibrary.h>
#include <kx/core/app/kxwinref.h>
#include <kx/core/app/kxwndproc.h>
#include <kx/core/gfx/kxicon.h>

namespace {

// The difference last - first must stay below this: 100 to 2099 is accepted, 100 to 2100 is not.
constexpr unsigned short widest_button_range = 2000;

} // namespace

// ----- KxDialog ----------------------------------------------------------------------------------

KxDialog::KxDialog(KxResID& templateID, KxWindow* parent, KxApplication* app)
    : KxWindow(app), oTemplateID(templateID) {
    SetType(KX_TYPE_DIALOG);
    opPrnt = parent;
}

KxDialog::~KxDialog() = default;

void KxDialog::Display(const char* prefix) {
    DispObjectMsg("%soTemplateID=%s, iResult=%d, cpTitle=%s.", prefix ? prefix : "", oTemplateID.GetResName(),
                  iResult, cpTitle ? cpTitle : "");
}

void KxDialog::DCAttrSet() {
    wFlags |= KX_WIN_OWN_COLORS;
    if (opPrnt)
        opPrnt->SetFlags(KX_WIN_COLORS_CHILDREN, 1);
}

LONG KxDialog::DefaultEvent(KxEvent*) {
    return 0;
}

// A nonzero return tells the dialog manager that the message was handled, and 0 lets it do its
// default processing. WM_INITDIALOG is the exception, where the value says who sets the focus.
LONG KxDialog::DispatchEvent(KxEvent* event) {
    switch (event->GetMsg()) {
    case WM_INITDIALOG:
        return InitDialogEvent();
    case WM_PAINT:
        return PaintDialogEvent(event);
    case WM_CLOSE: {
        KxDataSegScope scope(opApp);
        // Returns 1 even when QueryEnd refuses, so that the dialog manager does not close the
        // dialog on its own.
        if (QueryEnd(event))
            Destroy();
        return 1;
    }
    case WM_QUERYENDSESSION: {
        KxDataSegScope scope(opApp);
        if (QueryEnd(event))
            return 0;
        // Handled, with the answer 0: the session may not end.
        SetWindowLong(hWnd, DWL_MSGRESULT, 0);
        return 1;
    }
    }
    return KxWindow::DispatchEvent(event);
}

LONG KxDialog::InitDialogEvent() {
    if (cpTitle && *cpTitle)
        SetWindowText(hWnd, cpTitle);
    // Initialize returns the identifier of the control to get the focus. For 0 the method returns
    // 1 and Windows picks the control; otherwise the focus is set here and 0 keeps Windows from
    // moving it.
    int focus = 0;
    {
        KxDataSegScope scope(opApp);
        focus = Initialize();
    }
    if (!focus)
        return 1;
    ::SetFocus(GetDlgItem(hWnd, focus));
    return 0;
}

LONG KxDialog::PaintDialogEvent(KxEvent* event) {
    // The dialog's own icon wins over the application's. It is drawn only while the dialog is
    // minimized; in every other case Paint does the work.
    KxIcon* icon = opIcon ? opIcon : (opApp ? opApp->GetAppIcon() : nullptr);
    if (icon && IsIconic(hWnd)) {
        PAINTSTRUCT paint;
        const HDC hdc = BeginPaint(hWnd, &paint);
        DrawCentredIcon(hdc, icon);
        EndPaint(hWnd, &paint);
        return 0;
    }
    KxDataSegScope scope(opApp);
    Paint(event);
    return 0;
}

// Only records the result. The modal and modeless kinds call this first and then close their
// window.
int KxDialog::EndDlg(int result) {
    iResult = result;
    return result;
}

int KxDialog::GetButtonState(unsigned short id) {
    if (!HandleCheck())
        return 0;
    return SendDlgItemMessage(hWnd, id, BM_GETCHECK, 0, 0) ? 1 : 0;
}

int KxDialog::SetButtonState(unsigned short id, unsigned short state) {
    if (!HandleCheck())
        return 0;
    SendDlgItemMessage(hWnd, id, BM_SETCHECK, state, 0);
    return 1;
}

bool KxDialog::IsButtonRange(unsigned short first, unsigned short last) {
    return HandleCheck() && first < last && last - first < widest_button_range;
}

int KxDialog::SetButtonState(unsigned short first, unsigned short last, unsigned short state) {
    if (!IsButtonRange(first, last))
        return 0;
    // The counter is wider than unsigned short, so a range that ends at 65535 still finishes.
    for (unsigned id = first; id <= last; ++id)
        SendDlgItemMessage(hWnd, static_cast<int>(id), BM_SETCHECK, state, 0);
    return 1;
}

int KxDialog::SetExclButtonState(unsigned short first, unsigned short last, unsigned short chosen) {
    if (!IsButtonRange(first, last))
        return 0;
    // An identifier outside the range as chosen leaves every button in it unchecked.
    for (unsigned id = first; id <= last; ++id)
        SendDlgItemMessage(hWnd, static_cast<int>(id), BM_SETCHECK, id == chosen ? 1 : 0, 0);
    return 1;
}

HINSTANCE KxDialog::TemplateInstance() const {
    const KxModule* module = oTemplateID.GetModule() ? oTemplateID.GetModule() : opApp;
    return HINSTANCE(module ? module->GetHandle() : WORD(0));
}

void KxDialog::PrepareCreate(const char* title) {
    // The dialog function sends messages before it returns a handle, so the object must be
    // recorded first for the dialog procedure to find it.
    KxSetCreateWindow(this);
    KxWindow::Create(title);
    // Only the pointer is kept, and InitDialogEvent reads it later, so the title's text must stay
    // valid beyond this call.
    cpTitle = title;
}

// ----- KxModalDialog -----------------------------------------------------------------------------

KxModalDialog::KxModalDialog(KxResID& templateID, KxWindow* parent, KxApplication* app)
    : KxDialog(templateID, parent, app) {
    SetType(KX_TYPE_MODALDIALOG);
}

KxModalDialog::~KxModalDialog() {
    Destroy();
}

int KxModalDialog::Create(const char* title) {
    const HINSTANCE instance = TemplateInstance();
    PrepareCreate(title);
    const KxDialogBoxProc dialogBox = KxLibraryState().fpDialogBox;
    // The call returns only after the dialog has ended. Without a dialog function, -1 takes the
    // same path as a failed creation.
    const int ran =
        dialogBox ? dialogBox(instance, oTemplateID.GetResID(), KxWindowHandle(opPrnt), &KXDLGWNDPROC) : -1;
    KxSetCreateWindow(nullptr);
    if (ran == -1) {
        DispObjectMsg("Error creating dialog box.\n(Do you have a valid Resource ID?)");
        return 0;
    }
    // The value the dialog ended with is not returned here; GetResult gives what EndDlg stored.
    return 1;
}

int KxModalDialog::Destroy() {
    if (!hWnd || (wFlags & KX_WIN_DESTROYED))
        return 0;
    // The flag is set before EndDialog so that a further Destroy, such as the destructor's, does
    // nothing.
    wFlags |= KX_WIN_DESTROYED;
    EndDialog(hWnd, 0);
    return 1;
}

int KxModalDialog::EndDlg(int result) {
    KxDialog::EndDlg(result);
    if (!HasLiveHandle())
        return 0;
    if (wFlags & KX_WIN_DESTROYED)
        return wFlags;
    wFlags |= KX_WIN_DESTROYED;
    EndDialog(hWnd, result);
    return 0;
}

// ----- KxModelessDialog --------------------------------------------------------------------------

KxModelessDialog::KxModelessDialog(KxResID& templateID, KxWindow* parent, KxApplication* app)
    : KxDialog(templateID, parent, app) {
    SetType(KX_TYPE_MODELESSDIALOG);
    // Registration comes before the window exists, which the message loop allows for by skipping
    // dialogs without a handle.
    if (opApp)
        opApp->RegisterModeless(this);
}

KxModelessDialog::~KxModelessDialog() {
    if (opApp)
        opApp->UnregisterModeless(this);
}

int KxModelessDialog::Create(const char* title) {
    const HINSTANCE instance = TemplateInstance();
    PrepareCreate(title);
    const KxCreateDialogProc createDialog = KxLibraryState().fpCreateDialog;
    const HWND dialog =
        createDialog ? createDialog(instance, oTemplateID.GetResID(), KxWindowHandle(opPrnt), &KXDLGWNDPROC)
                     : HWND();
    // The record is cleared whether or not the dialog was made, so that later messages are not
    // tied to this object.
    KxSetCreateWindow(nullptr);
    return dialog.value();
}

int KxModelessDialog::EndDlg(int result) {
    KxDialog::EndDlg(result);
    if (!HasLiveHandle())
        return 0;
    if (wFlags & KX_WIN_DESTROYED)
        return wFlags;
    // The close is posted, not carried out here: WM_CLOSE reaches DispatchEvent later, where
    // QueryEnd may still refuse it. The result is already stored by then.
    return PostMessage(hWnd, WM_CLOSE, 0, 0);
}
