// The four dialog functions: Windows' own, given the prepared copy of the template.
#include "dialogs/template_preparation.h"

#include <kx/zelctl/cpexports.h>

namespace {

constexpr int busy_dialog_box = -1;
// Differs from the null handle that CreateDialogIndirectParam returns on failure, so a caller can
// tell the two cases apart.
const HWND busy_dialog(0xFFFF);

} // namespace

using zel::Preparation;

int DIALOGBOX(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc) {
    return DIALOGBOXPARAM(instance, templateName, owner, dialogProc, 0);
}

int DIALOGBOXPARAM(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc,
                   LPARAM initParam) {
    const zel::PreparedTemplate prepared = zel::prepare_template(instance, templateName);
    // A busy result returns without finish_template, which is called only for a preparation that
    // went ahead.
    if (prepared.outcome == Preparation::busy)
        return busy_dialog_box;
    const int result = DialogBoxIndirectParam(instance, prepared.block, owner, dialogProc, initParam);
    // The modal call returns once the dialog has closed, so the prepared block stays available for
    // the dialog's whole life.
    zel::finish_template(prepared);
    return result;
}

HWND CREATEDIALOG(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc) {
    return CREATEDIALOGPARAM(instance, templateName, owner, dialogProc, 0);
}

HWND CREATEDIALOGPARAM(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc,
                       LPARAM initParam) {
    const zel::PreparedTemplate prepared = zel::prepare_template(instance, templateName);
    if (prepared.outcome == Preparation::busy)
        return busy_dialog;
    // The modeless function takes a pointer to the template where the modal one takes the memory
    // handle, hence the lock. Without a block, null is passed on and creation fails in Windows'
    // usual way.
    const void* bytes = prepared.block ? GlobalLock(prepared.block) : nullptr;
    const HWND dialog = CreateDialogIndirectParam(instance, bytes, owner, dialogProc, initParam);
    if (bytes)
        GlobalUnlock(prepared.block);
    // Runs after the unlock and also when creation failed, so each preparation that was not busy
    // is finished exactly once.
    zel::finish_template(prepared);
    return dialog;
}
