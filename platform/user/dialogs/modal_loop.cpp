/*
 * Runs the message loop of one dialog until EndDialog ends it, then destroys the dialog and
 * returns its result. The loop and EndDialog share a session's list of running loops: EndDialog
 * marks the entries of its window, and the loop tests its own entry at each turn. EndDialog also
 * writes the result and a flag into the dialog's window words, so that a call made before the loop
 * starts still counts.
 */
#include "user/dialogs/modal_loop.h"
#include "entry_points.h"

#include "kernel/session_state.h"
#include "user/dialogs/dialog_words.h"

#include <algorithm>
#include <vector>

namespace kx::platform {
namespace {

// A modal loop that runs, so that EndDialog reaches it even when the dialog is gone by the time
// the loop looks again.
struct ModalRun {
    HWND dialog;
    bool ended = false;
    int result = 0;
};

struct ModalLoops {
    std::vector<ModalRun*> running; // innermost last
};

std::vector<ModalRun*>& running_loops() {
    return session_local<ModalLoops>().running;
}

bool is_host_task() {
    return &require_task() == session().host;
}

} // namespace

int run_modal_dialog(HWND dialog) {
    ModalRun run{dialog, dialog_words::has_flag(dialog, dialog_words::ended),
                 static_cast<int>(GetWindowLong(dialog, dialog_words::result))};
    // The list points at a local of this call, so the entry must be erased before the function
    // returns.
    running_loops().push_back(&run);
    HWND owner = GetWindow(dialog, GW_OWNER);
    // An owner that was already disabled, by an outer dialog for instance, must stay so
    // afterwards.
    bool owner_disabled = owner && IsWindowEnabled(owner);
    if (owner_disabled)
        EnableWindow(owner, FALSE);
    bool idle_messages = !(GetWindowLong(dialog, GWL_STYLE) & DS_NOIDLEMSG);
    bool shown = IsWindowVisible(dialog);
    MSG msg;
    while (!run.ended && IsWindow(dialog)) {
        if (!PeekMessage(&msg, HWND(), 0, 0, PM_NOREMOVE)) {
            if (!shown) {
                shown = true;
                ShowWindow(dialog, SW_SHOWNORMAL);
                // Showing the window may have queued messages, so the queue is looked at again
                // before the owner hears of idleness.
                continue;
            }
            if (owner && idle_messages)
                SendMessage(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, MAKELPARAM(dialog.value(), 0));
            if (is_host_task())
                break; // the host cannot wait for input it gives itself
            // The owner's WM_ENTERIDLE handler may have ended or destroyed the dialog; GetMessage
            // would then wait with nothing left to wake it.
            if (run.ended || !IsWindow(dialog))
                break;
        }
        if (!GetMessage(&msg, HWND(), 0, 0)) {
            // GetMessage has taken WM_QUIT off the queue, so it is posted again for the loop
            // outside this one.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // The owner is enabled before the dialog goes, because a disabled window could not take over
    // the activation.
    if (owner_disabled)
        EnableWindow(owner, TRUE);
    DestroyWindow(dialog);
    std::erase(running_loops(), &run);
    return run.result;
}

} // namespace kx::platform

using namespace kx::platform;

BOOL kx::api::EndDialog(HWND dialog, int result) {
    if (!::IsWindow(dialog))
        return FALSE;
    ::SetWindowLong(dialog, dialog_words::result, result);
    dialog_words::set_flag(dialog, dialog_words::ended, true);
    for (ModalRun* run : running_loops())
        if (run->dialog == dialog) {
            run->ended = true;
            run->result = result;
        }
    if (::GetWindowTask(dialog) != GetCurrentTask())
        ::PostMessage(dialog, WM_NULL, 0, 0); // wakes the loop that waits in the dialog's task
    return TRUE;
}
