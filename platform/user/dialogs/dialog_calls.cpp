// The dialog functions: templates from resources, handles and addresses, made into modal and
// modeless dialogs.
#include "entry_points.h"
#include "user/dialogs/dialog_create.h"
#include "user/dialogs/modal_loop.h"
#include "user/dialogs/template_source.h"

using namespace kx::platform;

namespace {

// An empty template gives a null window here, so the modal and modeless calls fail alike without
// reaching create_dialog.
HWND make_dialog(HINSTANCE instance, const std::optional<DialogTemplate>& t, HWND owner, DLGPROC procedure,
                 LPARAM init_param) {
    return t ? create_dialog(instance, *t, owner, procedure, init_param) : HWND();
}

int run_dialog_box(HINSTANCE instance, const std::optional<DialogTemplate>& t, HWND owner, DLGPROC procedure,
                   LPARAM init_param) {
    HWND dialog = make_dialog(instance, t, owner, procedure, init_param);
    // The modal loop runs only on a window that exists, and -1 reports that there is none.
    // create_dialog also returns 0 when the dialog was destroyed during WM_INITDIALOG, so that
    // case ends in -1 too.
    return dialog ? run_modal_dialog(dialog) : -1;
}

} // namespace

int kx::api::DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc) {
    // The short form is the Param form with 0, which the dialog procedure then gets as lParam of
    // WM_INITDIALOG.
    return ::DialogBoxParam(instance, templateName, owner, dialogProc, 0);
}

int kx::api::DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc,
                            LPARAM initParam) {
    return run_dialog_box(instance, template_of_resource(instance, templateName), owner, dialogProc,
                          initParam);
}

int kx::api::DialogBoxIndirect(HINSTANCE instance, HGLOBAL dialogTemplate, HWND owner, DLGPROC dialogProc) {
    return ::DialogBoxIndirectParam(instance, dialogTemplate, owner, dialogProc, 0);
}

int kx::api::DialogBoxIndirectParam(HINSTANCE instance, HGLOBAL dialogTemplate, HWND owner,
                                    DLGPROC dialogProc, LPARAM initParam) {
    // Here the template comes as a memory handle, while CreateDialogIndirectParam takes a plain
    // pointer; past that lookup both share the same creation path.
    return run_dialog_box(instance, template_of_handle(dialogTemplate), owner, dialogProc, initParam);
}

HWND kx::api::CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc) {
    return ::CreateDialogParam(instance, templateName, owner, dialogProc, 0);
}

HWND kx::api::CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc,
                                LPARAM initParam) {
    // A modeless dialog is returned as soon as it is made. The caller's own message loop has to
    // pass messages through IsDialogMessage for Tab, Enter and mnemonics to work in it.
    return make_dialog(instance, template_of_resource(instance, templateName), owner, dialogProc, initParam);
}

HWND kx::api::CreateDialogIndirect(HINSTANCE instance, const void* dialogTemplate, HWND owner,
                                   DLGPROC dialogProc) {
    return ::CreateDialogIndirectParam(instance, dialogTemplate, owner, dialogProc, 0);
}

HWND kx::api::CreateDialogIndirectParam(HINSTANCE instance, const void* dialogTemplate, HWND owner,
                                        DLGPROC dialogProc, LPARAM initParam) {
    return make_dialog(instance, template_at(dialogTemplate), owner, dialogProc, initParam);
}
