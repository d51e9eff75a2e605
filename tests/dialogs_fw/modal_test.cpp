// Modal dialogs run through ZELCTL inside the program's task, ended through the input queue.
#include "dialog_program.h"
#include "dlgtest_ids.h"

#include <kxhost_input.h>
#include <zelctl.h>

#include <functional>
#include <optional>

namespace {

using dlgfw::DialogProgramTest;

// A modal dialog whose handlers a test gives.
class TestModal : public KxModalDialog {
public:
    // An unset handler falls back: Initialize gives 0, a click is just answered with 1, and
    // QueryEnd goes to the base class.
    TestModal(KxResID& id, KxWindow* parent, KxApplication* app) : KxModalDialog(id, parent, app) {}
    std::function<int()> on_initialize;
    std::function<void(KxEvent*)> on_click;
    std::function<LONG()> on_query_end;

    int Initialize() override { return on_initialize ? on_initialize() : 0; }
    LONG ButtonSnglClk(KxEvent* event) override {
        if (on_click)
            on_click(event);
        return 1;
    }
    LONG QueryEnd(KxEvent* event) override {
        return on_query_end ? on_query_end() : KxModalDialog::QueryEnd(event);
    }
};

class ModalTest : public DialogProgramTest {
protected:
    // Opens the dialog of the template in the program; `created` holds what Create returned once it has.
    void open(unsigned short templateId, const char* title = nullptr) {
        // The id and title are captured by value because open returns while this job is still
        // inside Create. References to its parameters would be dangling by the time the dialog
        // ends.
        in_program([this, templateId, title] {
            KxResID id(templateId, nullptr);
            dialog.emplace(id, &main_window(), &app());
            // The handlers are set before Create, since Initialize is called while Create runs.
            configure(*dialog);
            // The assignment happens after the dialog has ended, so an empty created means it is
            // still running.
            created = dialog->Create(title);
        });
    }
    HWND handle() const { return dialog ? dialog->GetHandle() : HWND(); }
    // The dialog goes before its application.
    void TearDown() override {
        in_program([this] { dialog.reset(); });
        DialogProgramTest::TearDown();
    }

    std::function<void(TestModal&)> configure = [](TestModal&) {};
    std::optional<TestModal> dialog;
    std::optional<int> created;
};

TEST_F(ModalTest, RunsUntilEndDlgAndKeepsTheResult) {
    configure = [](TestModal& d) {
        d.on_click = [&d](KxEvent* event) {
            // For a button click the event's wParam holds the control's id, which tells OK from
            // the other buttons.
            if (event->GetWParam() == IDOK)
                d.EndDlg(42);
        };
    };
    open(IDD_MODAL, "Chosen title");
    ASSERT_TRUE(handle());
    EXPECT_FALSE(created) << "Create runs the dialog to its end";
    char title[40] = "";
    GetWindowText(handle(), title, sizeof title);
    EXPECT_STREQ(title, "Chosen title");
    EXPECT_EQ(KxFindWindow(handle()), &*dialog);
    EXPECT_FALSE(IsWindowEnabled(main_window().GetHandle())) << "the owner is disabled while it runs";

    click(GetDlgItem(handle(), IDOK));
    // Create answers 1 for a dialog that ran, whatever its result. The 42 given to EndDlg is read
    // separately through GetResult.
    ASSERT_EQ(created, 1);
    EXPECT_EQ(dialog->GetResult(), 42);
    EXPECT_FALSE(dialog->GetHandle());
    EXPECT_FALSE(window_titled("Chosen title"));
}

TEST_F(ModalTest, EndsOnceWhenEndDlgIsCalledTwice) {
    std::optional<int> first, second;
    configure = [&](TestModal& d) {
        d.on_click = [&](KxEvent*) {
            // The first call ends the dialog and answers 0. The second finds it ending and answers
            // with the flags, yet replaces the result 5 with 6.
            first = d.EndDlg(5);
            second = d.EndDlg(6);
        };
    };
    open(IDD_MODAL);
    click(GetDlgItem(handle(), IDOK));
    EXPECT_EQ(first, 0);
    ASSERT_TRUE(second);
    EXPECT_TRUE(*second & KX_WIN_DESTROYED) << "the flags word";
    EXPECT_EQ(dialog->GetResult(), 6) << "the result is stored all the same";
    EXPECT_EQ(created, 1);
}

TEST_F(ModalTest, InitializeChoosesTheFocusOrLeavesTheDefault) {
    // A nonzero answer from Initialize is the id of the control that gets the focus.
    configure = [](TestModal& d) { d.on_initialize = [] { return IDC_NAME; }; };
    open(IDD_MODAL);
    EXPECT_EQ(GetFocus(), GetDlgItem(handle(), IDC_NAME));
    in_program([this] { dialog->EndDlg(1); });
    EXPECT_EQ(created, 1);

    configure = [](TestModal&) {};
    open(IDD_MODAL);
    EXPECT_EQ(GetFocus(), GetDlgItem(handle(), IDOK)) << "the first tab stop";
    // Destroy ends the dialog without giving a result, so GetResult is 0 while Create still
    // answers 1.
    in_program([this] { dialog->Destroy(); });
    EXPECT_EQ(created, 1);
    EXPECT_EQ(dialog->GetResult(), 0);
}

TEST_F(ModalTest, AQueryEndOfZeroKeepsTheDialogAndRefusesTheShutDown) {
    bool may_end = false;
    // The flag is captured by reference, so the test can change the answer while the dialog is
    // open.
    configure = [&](TestModal& d) { d.on_query_end = [&] { return LONG(may_end); }; };
    open(IDD_MODAL);
    // The message is posted so that the dialog's own loop handles it, and settle waits for that
    // before the window is checked.
    PostMessage(handle(), WM_CLOSE, 0, 0);
    kxhost::settle();
    EXPECT_TRUE(IsWindow(handle()));
    EXPECT_EQ(SendMessage(handle(), WM_QUERYENDSESSION, 0, 0), 0);
    may_end = true;
    EXPECT_NE(SendMessage(handle(), WM_QUERYENDSESSION, 0, 0), 0);
    // Now that QueryEnd answers 1, the same WM_CLOSE ends the dialog, with the result 0.
    PostMessage(handle(), WM_CLOSE, 0, 0);
    kxhost::settle();
    EXPECT_EQ(created, 1);
    EXPECT_EQ(dialog->GetResult(), 0);
}

TEST_F(ModalTest, ButtonStatesOverARange) {
    std::vector<int> states;
    std::vector<int> answers;
    configure = [&](TestModal& d) {
        d.on_initialize = [&] {
            // Box 103 is set and the rest of the range cleared, so the five states read 0, 0, 1,
            // 0, 0.
            answers.push_back(d.SetExclButtonState(IDC_FIRST_BOX, IDC_LAST_BOX, 103));
            for (unsigned short id = IDC_FIRST_BOX; id <= IDC_LAST_BOX; ++id)
                states.push_back(d.GetButtonState(id));
            // The range form refuses a range of one id, a reversed range and one as wide as 1 to
            // 2001, answering 0 each time. The range 101 to 102 is accepted.
            answers.push_back(d.SetButtonState(105, 105, 1));
            answers.push_back(d.SetButtonState(105, 101, 1));
            answers.push_back(d.SetButtonState(1, 2001, 1));
            answers.push_back(d.SetButtonState(101, 102, 1));
            states.push_back(d.GetButtonState(101));
            // Box 105 still reads 0, so the refused calls changed nothing there. The form without
            // a range sets it next.
            states.push_back(d.GetButtonState(105));
            answers.push_back(d.SetButtonState(105, 1));
            states.push_back(d.GetButtonState(105));
            return 0;
        };
    };
    open(IDD_MODAL);
    EXPECT_EQ(states, (std::vector<int>{0, 0, 1, 0, 0, 1, 0, 1}));
    EXPECT_EQ(answers, (std::vector<int>{1, 0, 0, 0, 1, 1}));
    in_program([this] { dialog->EndDlg(1); });

    // Without a live dialog: 0, reported.
    session().clear_message_boxes();
    // The dialog object remains after its window has gone, so these calls can be made and must
    // fail with 0 and a message.
    EXPECT_EQ(dialog->GetButtonState(101), 0);
    EXPECT_EQ(dialog->SetExclButtonState(101, 105, 103), 0);
    EXPECT_FALSE(boxes().empty());
}

TEST_F(ModalTest, WindowlessItemsOfTheTemplateAreNoWindows) {
    open(IDD_MODAL);
    ASSERT_TRUE(handle());
    EXPECT_FALSE(GetDlgItem(handle(), IDC_CANVAS));
    // The item has no window to ask, so the dialog itself is asked for its style by the item's id.
    EXPECT_EQ(LOWORD(SendMessage(handle(), CPM_GETITEMSTYLE, IDC_CANVAS, 0)), 0x0082);
    in_program([this] { dialog->EndDlg(1); });
}

TEST_F(ModalTest, AMissingTemplateIsReportedAndCreatesNothing) {
    open(IDD_MISSING);
    // The failure returns at once, so created is filled without any input, here with 0.
    EXPECT_EQ(created, 0);
    auto shown = boxes();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(),
              (std::pair<std::string, std::string>{
                  "KxModalDialog", "Error creating dialog box.\n(Do you have a valid Resource ID?)"}));
}

} // namespace
