// Controls bound from a template or made by the framework, intercepted and released, and their
// notifications reaching the control objects through the parent's dispatcher.
#include "dialog_program.h"
#include "dlgtest_ids.h"

#include <kxhost_input.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

using dlgfw::DialogProgramTest;

// A control whose mouse presses, once intercepted, reach the object.
class Pressed : public KxControlWindow {
public:
    using KxControlWindow::KxControlWindow;
    int presses = 0;
    // The press is counted and then handed to the base class, which lets the button's own
    // procedure see it. Without that call the button would not click.
    LONG MouseDown(KxEvent* event) override {
        ++presses;
        return KxControlWindow::MouseDown(event);
    }
};

// A dialog that binds its controls in Initialize and records which control objects its buttons and
// list box notifications named.
class ControlsDialog : public KxModalDialog {
public:
    ControlsDialog(KxResID& id, KxWindow* parent, KxApplication* app) : KxModalDialog(id, parent, app) {}
    std::unique_ptr<Pressed> ok;
    std::unique_ptr<KxListBox> list;
    // These pointers are borrowed from the events and serve for comparison with ok and list. They
    // own nothing.
    std::vector<KxWindow*> clicked;
    std::vector<KxWindow*> selected;

    // The controls are bound here and not in the constructor because binding looks them up in the
    // dialog's window, which must exist by then. Returning 0 leaves the focus at its default.
    int Initialize() override {
        KxResID okId(IDOK, nullptr), listId(IDC_LIST, nullptr);
        ok = std::make_unique<Pressed>(okId, this, KX_TYPE_PUSHBUTTON, opApp);
        list = std::make_unique<KxListBox>(listId, this, opApp);
        for (const char* text : {"Alpha", "Beta", "Gamma"})
            list->Append(text);
        return 0;
    }
    LONG ButtonSnglClk(KxEvent* event) override {
        clicked.push_back(event->GetControl());
        return 1;
    }
    LONG ListBoxSnglClk(KxEvent* event) override {
        selected.push_back(event->GetControl());
        return 1;
    }
};

class ControlsTest : public DialogProgramTest {
protected:
    // Create on a modal dialog returns when the dialog ends, so the job is still running when
    // in_program comes back. By then Initialize has bound the controls and the dialog waits for
    // input.
    void open() {
        in_program([this] {
            KxResID id(IDD_CONTROLS, nullptr);
            dialog.emplace(id, &main_window(), &app());
            dialog->Create(nullptr);
        });
    }
    void close() {
        in_program([this] { dialog->EndDlg(1); });
    }
    // The dialog refers to the main window and the application, so it is destroyed in the
    // program's task before the base class closes that program.
    void TearDown() override {
        in_program([this] { dialog.reset(); });
        DialogProgramTest::TearDown();
    }

    std::optional<ControlsDialog> dialog;
};

TEST_F(ControlsTest, TemplateControlsAreBoundAndTheirNotificationsNameThem) {
    open();
    ASSERT_TRUE(dialog->GetHandle());
    HWND ok = GetDlgItem(dialog->GetHandle(), IDOK), list = GetDlgItem(dialog->GetHandle(), IDC_LIST);
    EXPECT_EQ(dialog->ok->GetHandle(), ok);
    EXPECT_EQ(KxFindWindow(ok), dialog->ok.get());
    // This flag marks a control taken from a template. One made by the framework carries
    // KX_WIN_TAKEN_CONTROL, as a later test checks.
    EXPECT_TRUE(dialog->ok->GetFlags() & KX_WIN_TAKEN_OVER);
    EXPECT_EQ(dialog->list->GetCount(), 3);

    click(ok);
    RECT first;
    // The item rectangle is in the list's client coordinates, so its middle is converted to the
    // screen before the click.
    SendMessage(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    POINT at{(first.left + first.right) / 2, (first.top + first.bottom) / 2};
    ClientToScreen(list, &at);
    kxhost::click_at(at.x, at.y);
    EXPECT_EQ(dialog->clicked, std::vector<KxWindow*>{dialog->ok.get()});
    EXPECT_EQ(dialog->selected, std::vector<KxWindow*>{dialog->list.get()});
    EXPECT_EQ(dialog->list->GetCrntInd(), 0);
    char text[16] = "";
    EXPECT_EQ(dialog->list->GetCrntItem(text), 1);
    EXPECT_STREQ(text, "Alpha");

    close();
    // The control objects outlive the window, since the dialog object holds them until TearDown,
    // but their handles are already null.
    EXPECT_FALSE(dialog->ok->GetHandle()) << "unbound when the dialog went";
    EXPECT_FALSE(dialog->list->GetHandle());
}

TEST_F(ControlsTest, InterceptionGivesTheControlsMessagesToTheObjectUntilReleased) {
    open();
    Pressed& ok = *dialog->ok;
    // The button's procedure is noted before the first interception, to be compared once it is
    // released.
    const WNDPROC own = GetWindowProc(ok.GetHandle());
    std::vector<int> answers;
    in_program([&] {
        // Repeating the interception is allowed and answers 1 again, with either argument.
        answers.push_back(ok.Intercept(1));
        answers.push_back(ok.Intercept(1));
        answers.push_back(ok.Intercept(2));
    });
    EXPECT_EQ(GetWindowProc(ok.GetHandle()), &KXWNDPROC);
    click(ok.GetHandle());
    EXPECT_EQ(ok.presses, 1);
    EXPECT_EQ(dialog->clicked.size(), 1u) << "the button's own procedure still clicks";

    in_program([&] {
        // The answers run 0, 1, 0: the first -1 releases the control, and the second finds it
        // already released.
        answers.push_back(ok.Intercept(0));
        answers.push_back(ok.Intercept(-1));
        answers.push_back(ok.Intercept(-1));
    });
    EXPECT_EQ(answers, (std::vector<int>{1, 1, 1, 0, 1, 0}));
    EXPECT_EQ(GetWindowProc(ok.GetHandle()), own) << "twice intercepted, the first procedure comes back";
    click(ok.GetHandle());
    // The count stays at 1 because the second click went straight to the button's own procedure.
    EXPECT_EQ(ok.presses, 1);

    // Intercepted when the dialog goes: the own procedure is back before the window is destroyed.
    in_program([&] { ok.Intercept(1); });
    close();
    EXPECT_FALSE(ok.GetHandle());
    // Without a window there is nothing to intercept, so the answer is 0.
    EXPECT_EQ(ok.Intercept(3), 0);
}

TEST_F(ControlsTest, BindingReportsAMissingDialogOrControl) {
    std::vector<std::string> reported;
    in_program([&] {
        KxResID dialogId(IDD_CONTROLS, nullptr), missing(999, nullptr);
        KxModelessDialog modeless(dialogId, &main_window(), &app());
        // The dialog object exists but has no window before Create, which gives the first message.
        // After Create the window is there but has no item 999, which gives the second.
        KxControlWindow before(missing, &modeless, KX_TYPE_CONTROLWINDOW, &app());
        // The text is copied at once, since the next failure adds a newer last box.
        reported.push_back(boxes().back().second);
        modeless.Create(nullptr);
        KxControlWindow after(missing, &modeless, KX_TYPE_CONTROLWINDOW, &app());
        reported.push_back(boxes().back().second);
        EXPECT_FALSE(before.GetHandle());
        EXPECT_FALSE(after.GetHandle());
    });
    EXPECT_EQ(reported, (std::vector<std::string>{"No dialog box for control.", "Control does not exist."}));
}

TEST_F(ControlsTest, AFrameworkControlIsMadeAtOnceAndDestroyedWithItsObject) {
    std::unique_ptr<KxListBox> list;
    in_program([&] {
        // With this flag the position (10, 20) counts down from the top left corner of the client
        // area, as the corner checks below expect.
        main_window().SetFlags(KX_WIN_TOP_DOWN, 1);
        list = std::make_unique<KxListBox>(7, &main_window(), KxPosition(10, 20), KxSize(100, 80), 0, &app());
    });
    // The handle is kept apart from the object so that IsWindow can still be asked after the
    // object is gone.
    const HWND handle = list->GetHandle();
    ASSERT_TRUE(IsWindow(handle));
    EXPECT_EQ(GetParent(handle), main_window().GetHandle());
    EXPECT_EQ(GetDlgCtrlID(handle), 7);
    char name[16] = "";
    GetClassName(handle, name, sizeof name);
    EXPECT_STREQ(name, "ListBox");
    // The list was made with a style argument of 0, so the bits checked here come from the
    // framework.
    const DWORD style = static_cast<DWORD>(GetWindowLong(handle, GWL_STYLE));
    // WS_VSCROLL comes and goes with the items: the list box shows its bar only when they overflow.
    EXPECT_EQ(style & (WS_BORDER | LBS_NOTIFY | WS_CHILD | WS_VISIBLE),
              WS_BORDER | LBS_NOTIFY | WS_CHILD | WS_VISIBLE);
    RECT r;
    GetWindowRect(handle, &r);
    POINT corner{r.left, r.top};
    ScreenToClient(main_window().GetHandle(), &corner);
    EXPECT_EQ(corner.x, 10);
    EXPECT_EQ(corner.y, 20);
    EXPECT_TRUE(list->GetFlags() & KX_WIN_TAKEN_CONTROL);
    in_program([&] { list.reset(); });
    EXPECT_FALSE(IsWindow(handle));
}

} // namespace
