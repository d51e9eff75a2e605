// Modeless dialogs: registered with the application for their life, given their keyboard interface
// by its message loop only while registered, ended by their close message.
#include "dialog_program.h"
#include "dlgtest_ids.h"

#include <kxhost_input.h>

#include <optional>

namespace {

using dlgfw::DialogProgramTest;

class ModelessTest : public DialogProgramTest {
protected:
    // Constructing the dialog already registers it with app(), before Create makes the window, so
    // the message loop can give it keys from the moment it is shown.
    void open() {
        in_program([this] {
            KxResID id(IDD_MODAL, nullptr);
            dialog.emplace(id, &main_window(), &app());
            created = dialog->Create("Modeless");
            ShowWindow(dialog->GetHandle(), SW_SHOWNORMAL);
        });
    }
    // The dialog is destroyed inside the program and before the base class tears down, because its
    // end also unregisters it from app().
    void TearDown() override {
        in_program([this] { dialog.reset(); });
        DialogProgramTest::TearDown();
    }

    // Optional so that a test chooses when construction and destruction happen; resetting an empty
    // one does nothing, so TearDown also suits a test that has already destroyed it.
    std::optional<KxModelessDialog> dialog;
    // The window handle's value as Create returned it, or 0 when no window was made.
    int created = 0;
};

TEST_F(ModelessTest, IsRegisteredFromConstructionToDestruction) {
    in_program([this] {
        KxResID id(IDD_MODAL, nullptr);
        dialog.emplace(id, &main_window(), &app());
    });
    ASSERT_TRUE(app().GetModelessList());
    EXPECT_EQ(app().GetModelessList()->GetCnt(), 1);
    in_program([this] { dialog.reset(); });
    EXPECT_FALSE(app().GetModelessList()) << "the last unregistered dialog takes the list with it";
}

TEST_F(ModelessTest, TabMovesTheFocusOnlyWhileRegistered) {
    open();
    HWND handle = dialog->GetHandle();
    ASSERT_TRUE(handle);
    EXPECT_EQ(created, handle.value());
    HWND ok = GetDlgItem(handle, IDOK);
    EXPECT_EQ(GetFocus(), ok);
    kxhost::tap_key(VK_TAB);
    const HWND next = GetFocus();
    EXPECT_NE(next, ok);
    EXPECT_EQ(GetParent(next), handle);

    in_program([this] { app().UnregisterModeless(&*dialog); });
    kxhost::tap_key(VK_TAB);
    EXPECT_EQ(GetFocus(), next) << "the loop no longer gives the dialog its keys";
    // If Tab works again now, the standstill before came from the missing registration and not
    // from the state of the dialog or its focus.
    in_program([this] { app().RegisterModeless(&*dialog); });
    kxhost::tap_key(VK_TAB);
    EXPECT_NE(GetFocus(), next);
}

TEST_F(ModelessTest, EndDlgClosesTheWindowThroughItsCloseMessage) {
    open();
    HWND handle = dialog->GetHandle();
    // Optional so that a lambda that never ran leaves no value, which equals neither 1 nor 0.
    std::optional<int> posted, again;
    in_program([&] { posted = dialog->EndDlg(9); });
    EXPECT_EQ(posted, 1);
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_FALSE(dialog->GetHandle());
    // The result outlives the window it closed.
    EXPECT_EQ(dialog->GetResult(), 9);
    in_program([&] { again = dialog->EndDlg(3); });
    EXPECT_EQ(again, 0) << "no dialog any more";
    EXPECT_TRUE(app().GetModelessList()) << "still registered until destroyed";
}

TEST_F(ModelessTest, AMissingTemplateGivesNoHandleAndNoMessage) {
    in_program([this] {
        KxResID id(IDD_MISSING, nullptr);
        dialog.emplace(id, &main_window(), &app());
        created = dialog->Create(nullptr);
    });
    EXPECT_EQ(created, 0);
    EXPECT_TRUE(boxes().empty());
}

} // namespace
