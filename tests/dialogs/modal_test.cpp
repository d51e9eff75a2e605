// The modal loop of DialogBox: the owner kept from input, the task's other messages still
// dispatched, the owner told when the loop is idle, the result once the dialog is gone.
#include "dialog_fixture.h"
#include "template_bytes.h"

namespace dlgtest {
namespace {

// OK ends a dialog with 100 and Cancel with 200, so `result` tells which of the two commands ended
// it.
class ModalTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        dialog_answer = [](HWND window, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL))
                EndDialog(window, wParam == IDOK ? 100 : 200);
            return std::nullopt;
        };
    }
    // DialogBoxIndirect of a template in a global block; the dialog, which then runs.
    HWND run_template(const TemplateBytes& t) {
        Bytes bytes = t.bytes();
        // The job stays inside DialogBoxIndirect after run_template has returned and `bytes` is
        // gone. It may use `bytes` only before that call; afterwards it touches just its own
        // block, freed once the dialog has ended.
        in_program([&] {
            HGLOBAL block = global_copy(bytes);
            result = DialogBoxIndirect(program, block, owner, &dialog_procedure);
            GlobalFree(block);
        });
        // `dialog` is not set on this path, so the new dialog is found as the active window.
        return GetActiveWindow();
    }
    std::vector<Traced> owner_got(UINT message) const {
        std::vector<Traced> got;
        for (const Traced& t : trace)
            if (t.source == Source::owner_window && t.message == message)
                got.push_back(t);
        return got;
    }
};

TEST_F(ModalTest, TheOwnerWaitsWhileTheTasksOtherMessagesGoOn) {
    open_dialog_box("KEYS");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(IsWindowVisible(dialog)) << "shown although its template does not ask for it";
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), dialog);
    auto idle = owner_got(WM_ENTERIDLE);
    ASSERT_FALSE(idle.empty());
    // wParam says that a dialog box is idle, and the low word of lParam says which one.
    EXPECT_EQ(idle.back().wParam, MSGF_DIALOGBOX);
    EXPECT_EQ(HWND(LOWORD(idle.back().lParam)), dialog);

    // Not WM_USER itself, which the owner's handler takes as the signal to run a job.
    PostMessage(owner, WM_USER + 5, 0, 0);
    kxhost::settle();
    EXPECT_EQ(owner_got(WM_USER + 5).size(), 1u) << "dispatched by the modal loop";
    // Still empty, so the message was dispatched while DialogBoxParam was running.
    EXPECT_FALSE(result);

    click_item(IDOK);
    EXPECT_EQ(result, 100);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(ModalTest, DS_NOIDLEMSGKeepsTheOwnerFromBeingToldOfIdleness) {
    TemplateBytes t;
    t.style |= DS_NOIDLEMSG;
    HWND running = run_template(t);
    // Getting the owner here would mean that no dialog became active.
    ASSERT_NE(running, owner);
    EXPECT_TRUE(owner_got(WM_ENTERIDLE).empty());
    // The modal loop dispatches the job's WM_USER too, so the dialog can be ended from inside the
    // task.
    in_program([&] { EndDialog(running, 3); });
    EXPECT_EQ(result, 3);
}

TEST_F(ModalTest, ADialogWithoutAControlToFocusStillTakesTheKeys) {
    TemplateBytes t;
    t.items = {{.class_name = "\x82", .text = "Nothing to press", .style = WS_CHILD | WS_VISIBLE | SS_LEFT}};
    HWND running = run_template(t);
    EXPECT_EQ(GetFocus(), running) << "the dialog itself";
    // Escape sends IDCANCEL although the template has no Cancel button, and the fixture's answer
    // turns that into 200.
    kxhost::tap_key(VK_ESCAPE);
    EXPECT_EQ(result, 200);
}

TEST_F(ModalTest, EndingInInitialisationNeverShowsTheDialog) {
    // Set before open_dialog_box, which wraps it; the EndDialog in WM_INITDIALOG then decides the
    // result before the dialog is shown.
    dialog_answer = [](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_INITDIALOG)
            EndDialog(window, 9);
        return std::nullopt;
    };
    open_dialog_box("KEYS");
    EXPECT_EQ(result, 9);
    EXPECT_TRUE(dialog_messages({WM_SHOWWINDOW}).empty());
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(ModalTest, ADialogOfADialogDisablesItsOwnerDialogUntilItEnds) {
    open_dialog_box("KEYS");
    HWND outer = dialog;
    // Static because the inner dialog procedure is a lambda used as a plain function pointer and
    // can capture nothing. The result is reset below, since statics keep their value if the test
    // is repeated.
    static std::optional<int> inner_result;
    static HWND inner;
    inner_result.reset();
    // Runs within the outer dialog's loop, so two modal loops are nested in one task.
    in_program([this, outer] {
        inner_result = DialogBox(program, "PLAIN", outer,
                                 [](HWND window, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
                                     if (message == WM_INITDIALOG)
                                         inner = window;
                                     if (message == WM_COMMAND && wParam == IDOK)
                                         EndDialog(window, 5);
                                     return FALSE;
                                 });
    });
    EXPECT_FALSE(IsWindowEnabled(outer));
    EXPECT_EQ(GetWindow(inner, GW_OWNER), outer);
    // click_item looks in `dialog`, which is still the outer one, so the point is worked out here.
    RECT r;
    GetWindowRect(GetDlgItem(inner, IDOK), &r);
    kxhost::click_at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_EQ(inner_result, 5);
    EXPECT_TRUE(IsWindowEnabled(outer));
    EXPECT_FALSE(result) << "the outer dialog still runs";
    EXPECT_EQ(GetActiveWindow(), outer);
    kxhost::tap_key(VK_ESCAPE);
    EXPECT_EQ(result, 200);
}

TEST_F(ModalTest, AQuitMessageEndsTheDialogAndReachesTheProgramsLoop) {
    open_dialog_box("KEYS");
    // The modal loop gives up with 0 and passes the quit on, so the program's own loop ends as
    // well, with exit code 4.
    in_program([] { PostQuitMessage(4); });
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(result, 0);
    auto tasks = session().tasks();
    auto program_task =
        std::find_if(tasks.begin(), tasks.end(), [](const auto& t) { return t.module == "WINDOWS"; });
    ASSERT_NE(program_task, tasks.end());
    EXPECT_FALSE(program_task->running);
    EXPECT_EQ(program_task->exit_code, 4);
}

TEST_F(ModalTest, TheHostsDialogEndsWhenItHasNothingLeftToDo) {
    // Called from the host and not through in_program. Nothing answers with EndDialog, so the loop
    // returns 0 by itself, and WM_DESTROY shows that the window went too.
    int returned = DialogBox(program, "PLAIN", HWND(), &dialog_procedure);
    EXPECT_EQ(returned, 0);
    EXPECT_EQ(dialog_messages({WM_INITDIALOG, WM_DESTROY}), (std::vector<UINT>{WM_INITDIALOG, WM_DESTROY}));
}

} // namespace
} // namespace dlgtest
