// The password lock and the preferences, reached from the edit strips and the system menu.
#include "bar_fixture.h"

#include <buttons_ids.h>

#include <kxhost_input.h>

#include <gtest/gtest.h>

namespace buttons_test {
namespace {

class Lock : public BarTest {};

TEST_F(Lock, APlainPasswordOpensTheLockUntilTheEndAndIsWrittenBackHashed) {
    WriteProfile("[Coordinates]\r\nPassword=letmein\r\n");
    ASSERT_TRUE(StartBar());
    Click(Bar(), ID_FIRST_EDIT_STRIP);
    const HWND password = Dialog("Enter password");
    ASSERT_TRUE(password);
    const RECT rect = RectOf(password);
    EXPECT_EQ(rect.left, 136);
    EXPECT_EQ(rect.top, 100);
    ExpectWindowMatches(password, "password_dialog");
    // The line break in the typed text acts as Enter and submits the password.
    kxhost::type_text("nope\n");
    EXPECT_FALSE(Dialog("Enter password"));
    EXPECT_FALSE(Dialog("Button Information")) << "still locked: the edit is dropped";

    Click(Bar(), ID_FIRST_EDIT_STRIP);
    kxhost::type_text("letmein\n");
    ASSERT_TRUE(Dialog("Button Information"));
    kxhost::tap_key(VK_ESCAPE);
    // Another button's strip is used, to show that the lock opens for the whole bar and not just
    // for the button first asked for.
    Click(Bar(), ID_FIRST_EDIT_STRIP + 5);
    ASSERT_TRUE(Dialog("Button Information")) << "no password asked again";
    kxhost::tap_key(VK_ESCAPE);
    // Preferences stand behind the same lock, so they too must now open without a question.
    ChooseFromSystemMenu('p');
    ASSERT_TRUE(Dialog("Preferences"));
    kxhost::tap_key(VK_ESCAPE);

    const auto& boxes = session().message_boxes();
    // One box for the wrong password and one for the right one; the later edits and the
    // preferences must have added none.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Password Validation Failure");
    EXPECT_EQ(boxes[0].text, "The password you typed in did not match!");
    // The style also carries the choice of buttons, so it is masked down to the icon before
    // comparing.
    EXPECT_EQ(boxes[0].style & MB_ICONMASK, UINT(MB_ICONHAND));
    EXPECT_EQ(boxes[1].caption, "Password Validated");
    EXPECT_EQ(boxes[1].text, "You may now change buttons, closing dashboard will REACTIVATE password.");
    EXPECT_EQ(boxes[1].style & MB_ICONMASK, UINT(MB_ICONINFORMATION));

    EXPECT_EQ(CloseBar(), 0);
    const std::string stored = ProfileValue("Coordinates", "Password");
    EXPECT_TRUE(stored.starts_with("$argon2id$")) << stored;
    // The whole file is searched, as the plain text must not survive under any key.
    EXPECT_EQ(ProfileBytes().find("letmein"), std::string::npos);
}

TEST_F(Lock, CancelKeepsTheBarLocked) {
    WriteProfile("[Coordinates]\r\nPassword=letmein\r\n");
    ASSERT_TRUE(StartBar());
    ChooseFromSystemMenu('p');
    ASSERT_TRUE(Dialog("Enter password"));
    kxhost::tap_key(VK_ESCAPE);
    EXPECT_FALSE(Dialog("Preferences"));
    // Cancel does not count as a wrong password, so no failure box appears, and the preferences
    // asked for are dropped.
    EXPECT_TRUE(BoxCaptions().empty());
}

class Preferences : public BarTest {
protected:
    // Gives null when the bar is locked, because the password dialog comes up instead.
    HWND Open() {
        ChooseFromSystemMenu('p');
        return Dialog("Preferences");
    }
};

TEST_F(Preferences, ShowTheSettingsWithAnEmptyPassword) {
    // The leading zeros do not make these octal: 0100 is read as 100 and 080 as 80.
    WriteProfile("[Coordinates]\r\nCornerLR=01\r\nPrefX=0100\r\nPrefY=080\r\n");
    ASSERT_TRUE(StartBar());
    const HWND dialog = Open();
    ASSERT_TRUE(dialog);
    const RECT rect = RectOf(dialog);
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.top, 80);
    EXPECT_EQ(IsDlgButtonChecked(dialog, ID_KEEP_ON_TOP), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, ID_HORIZONTAL), 1u);
    // The corner boxes follow the order UL, UR, LL, LR, so the lower right one is at offset 3.
    EXPECT_EQ(IsDlgButtonChecked(dialog, ID_FIRST_CORNER + 3), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, ID_FIRST_CORNER), 0u);
    EXPECT_EQ(TextOf(dialog, ID_PASSWORD), "");
    EXPECT_TRUE(GetWindowLong(GetDlgItem(dialog, ID_PASSWORD), GWL_STYLE) & ES_PASSWORD);
    ExpectWindowMatches(dialog, "preferences_dialog");
}

TEST_F(Preferences, ANewPasswordLocksTheBar) {
    ASSERT_TRUE(StartBar());
    const HWND dialog = Open();
    Retype(dialog, ID_PASSWORD, "secret");
    Click(dialog, IDOK);
    // The new password takes effect as soon as the preferences close, without a restart of the
    // bar.
    Click(Bar(), ID_FIRST_EDIT_STRIP);
    EXPECT_TRUE(Dialog("Enter password"));
    kxhost::type_text("secret\n");
    EXPECT_TRUE(Dialog("Button Information"));
    kxhost::tap_key(VK_ESCAPE);
    EXPECT_EQ(CloseBar(), 0);
    EXPECT_TRUE(ProfileValue("Coordinates", "Password").starts_with("$argon2id$"));
    EXPECT_EQ(ProfileBytes().find("secret"), std::string::npos);
}

TEST_F(Preferences, AnOtherOrientationRestartsTheBarAtItsDefaultPlace) {
    ASSERT_TRUE(StartBar());
    const HWND dialog = Open();
    Click(dialog, ID_VERTICAL);
    // Changed together with the orientation, to show that the other settings survive the restart;
    // the profile is checked for it at the end.
    Click(dialog, ID_FIRST_CORNER + 1);
    Click(dialog, IDOK);
    // The restart makes a new window, so the bar is looked up again. Its place must be the
    // vertical default, not the 24, 187 of the horizontal bar.
    const HWND bar = Bar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(CaptionOf(bar), "Buttons") << "the vertical bar's default size";
    const RECT rect = RectOf(bar);
    EXPECT_EQ(rect.left, 232);
    EXPECT_EQ(rect.top, 131);
    EXPECT_EQ(CloseBar(), 0);
    EXPECT_EQ(ProfileValue("Coordinates", "Horizontal"), "00");
    EXPECT_EQ(ProfileValue("Coordinates", "CornerUR"), "01");
    EXPECT_EQ(ProfileValue("Coordinates", "PrefX"), "(none)") << "never written";
}

TEST_F(Preferences, KeepOnTopHoldsTheBarAboveOtherWindows) {
    ASSERT_TRUE(StartBar());
    const HWND dialog = Open();
    Click(dialog, ID_KEEP_ON_TOP);
    Click(dialog, IDOK);
    EXPECT_TRUE(GetWindowLong(Bar(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    // The box is still ticked from the first visit, so the same click now clears it and the bar
    // must lose its topmost style.
    Click(Open(), ID_KEEP_ON_TOP);
    Click(Dialog("Preferences"), IDOK);
    EXPECT_FALSE(GetWindowLong(Bar(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

class PreferencesOnWindows30 : public Preferences {
protected:
    kxhost::SessionOptions options() const override {
        // Builds on the inherited options, which keeps the fixed start time of the clock.
        kxhost::SessionOptions options = Preferences::options();
        // The major version is in the low byte and the minor one in the high byte, so this is 3.0;
        // 3.10 would be 0x0A03.
        options.windows_version = 0x0003;
        return options;
    }
};

TEST_F(PreferencesOnWindows30, KeepOnTopIsRefusedWithABoxAndTheSettingKept) {
    ASSERT_TRUE(StartBar());
    const HWND dialog = Open();
    Click(dialog, ID_KEEP_ON_TOP);
    Click(dialog, IDOK);
    const auto& boxes = session().message_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "DASHBOARD ERROR");
    EXPECT_EQ(boxes[0].caption, "Microsoft Windows 3.0 does not support Keep On Top");
    EXPECT_FALSE(GetWindowLong(Bar(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    // The setting and the window differ here: the box stays ticked although the bar is not
    // topmost.
    EXPECT_EQ(IsDlgButtonChecked(Open(), ID_KEEP_ON_TOP), 1u) << "the setting is kept";
}

} // namespace
} // namespace buttons_test
