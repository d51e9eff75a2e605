// The bar's dialogs opened as a user opens them: the button, timer, preferences, password, help
// and about dialogs, with their pictures.
#include "bar_fixture.h"

#include <buttons_ids.h>

#include <kxhost_input.h>

#include <gtest/gtest.h>

namespace buttons_test {
namespace {

class Dialogs : public BarTest {
protected:
    // The button dialog of a button, opened from its edit strip.
    HWND OpenButton(int index) {
        // Strips are numbered from 0, while the profile's sections start at BUTTON 1. The result
        // is null if the dialog did not open.
        Click(Bar(), ID_FIRST_EDIT_STRIP + index);
        return Dialog("Button Information");
    }
    HWND OpenTimer(int index) {
        // The button dialog stays open beneath the timer dialog, so a test that goes on with the
        // bar has to close both.
        Click(OpenButton(index), ID_TIMER);
        return Dialog("Button Timer Information");
    }
};

TEST_F(Dialogs, TheButtonDialogKeepsANameAndAnUpperCasePath) {
    ASSERT_TRUE(StartBar());
    const HWND dialog = OpenButton(0);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(TextOf(dialog, ID_BUTTON_NAME), "Empty");
    ExpectWindowMatches(dialog, "button_dialog");
    Retype(dialog, ID_BUTTON_NAME, "A name far too long");
    Retype(dialog, ID_BUTTON_PATH, "c:\\scripts\\daily.zsc");
    Click(dialog, IDOK);
    EXPECT_FALSE(Dialog("Button Information"));
    // The cut falls after "too"; the fifteenth character would have been the blank before "long".
    EXPECT_EQ(TextOf(Bar(), ID_FIRST_BUTTON), "A name far too") << "14 characters";
    // The bar is still running here, so OK itself must have written the button to the profile, not
    // the closing of the bar.
    EXPECT_EQ(ProfileValue("BUTTON 1", "Name"), "A name far too");
    EXPECT_EQ(ProfileValue("BUTTON 1", "Path"), "C:\\SCRIPTS\\DAILY.ZSC");
}

TEST_F(Dialogs, CancelLeavesTheButtonAsItWas) {
    ASSERT_TRUE(StartBar());
    const HWND dialog = OpenButton(2);
    Retype(dialog, ID_BUTTON_NAME, "Changed");
    kxhost::tap_key(VK_ESCAPE);
    EXPECT_FALSE(Dialog("Button Information"));
    EXPECT_EQ(TextOf(Bar(), ID_FIRST_BUTTON + 2), "Empty");
}

TEST_F(Dialogs, ShiftOrCtrlOnAMainButtonEditsItInsteadOfRunning) {
    WriteProfile("[BUTTON 1]\r\nPath=C:\\SCRIPTS\\DAILY.ZSC\r\n");
    ASSERT_TRUE(StartBar());
    // Either key alone opens the editor; the two together change the bar's size instead, as the
    // bar's own tests show.
    for (UINT key : {VK_SHIFT, VK_CONTROL}) {
        Click(Bar(), ID_FIRST_BUTTON, {key});
        ASSERT_TRUE(Dialog("Button Information")) << key;
        kxhost::tap_key(VK_ESCAPE);
    }
    EXPECT_TRUE(BoxCaptions().empty()) << "nothing ran";
}

TEST_F(Dialogs, TheTimerDialogRefusesWhatIsNoTimeAndShowsTheEntry) {
    ASSERT_TRUE(StartBar());
    const HWND timer = OpenTimer(0);
    ASSERT_TRUE(timer);
    // Each entry breaks another rule: an hour past 23, a minute past 59, three minute digits, and
    // letters.
    for (const char* entry : {"24:00", "7:60", "12:345", "ab:cd"}) {
        SCOPED_TRACE(entry);
        Retype(timer, ID_FIRST_TIME, entry);
        // Arms the row, so that its time has to be valid when OK is pressed.
        Click(timer, ID_FIRST_EVERY);
        Click(timer, IDOK);
        ASSERT_TRUE(Dialog("Timer Quick Help"));
        // Return must close the help box only; the handle compared next shows that the same timer
        // dialog is still there, not a new one.
        kxhost::tap_key(VK_RETURN);
        EXPECT_FALSE(Dialog("Timer Quick Help"));
        EXPECT_EQ(Dialog("Button Timer Information"), timer) << "still open";
        EXPECT_EQ(TextOf(timer, ID_TIME_MESSAGE), "Error in time highlighted");
        // The result packs the start of the selection in the low word and its end in the high
        // word: for "7:60" that is 0 and 4.
        const LRESULT selection = SendDlgItemMessage(timer, ID_FIRST_TIME, EM_GETSEL, 0, 0);
        EXPECT_EQ(LOWORD(selection), 0);
        EXPECT_EQ(HIWORD(selection), std::string(entry).size()) << "the entry is selected";
    }
}

TEST_F(Dialogs, TheTimerDialogTakesTimesWithABlankOrOneMinuteDigit) {
    ASSERT_TRUE(StartBar());
    for (const char* entry : {" 9:05", "9:5"}) {
        SCOPED_TRACE(entry);
        // OK closes both dialogs, so each pass has to open them again.
        const HWND timer = OpenTimer(0);
        Retype(timer, ID_FIRST_TIME + 6, entry);
        Click(timer, ID_FIRST_EVERY + 6);
        Click(timer, IDOK);
        EXPECT_FALSE(Dialog("Button Timer Information"));
        Click(Dialog("Button Information"), IDOK);
        // A time is stored as minutes since midnight behind a zero: 9 * 60 + 5 is 545, written
        // 0545. Both entries mean 9:05.
        EXPECT_EQ(ProfileValue("BUTTON 1", "Time_7"), "0545");
        EXPECT_EQ(ProfileValue("BUTTON 1", "Active_7"), "01");
        EXPECT_EQ(ProfileValue("BUTTON 1", "Once_7"), "00");
        // Clears the stored time, so that the second pass cannot succeed on what the first one
        // wrote.
        WritePrivateProfileString("BUTTON 1", "Time_7", "00", "Buttons.ini");
    }
}

TEST_F(Dialogs, AnArmedRowWithoutATimeIsRefused) {
    ASSERT_TRUE(StartBar());
    const HWND timer = OpenTimer(0);
    // Arms the eighth row for one run while its time is still empty.
    Click(timer, ID_FIRST_NEXT + 7);
    Click(timer, IDOK);
    EXPECT_TRUE(Dialog("Timer Quick Help"));
}

TEST_F(Dialogs, TheTimerDialogShowsTheSlotsAndTheClock) {
    // 545 is 9:05 and 1439 is 23:59, the last minute of a day. An active slot shows as "every", or
    // as "next" if Once is set; slot 3 has a time but no Active key and so shows as off.
    WriteProfile("[BUTTON 1]\r\nTime_1=0545\r\nActive_1=01\r\nTime_8=01439\r\nActive_8=01\r\nOnce_8=01\r\n"
                 "Time_3=0600\r\n");
    ASSERT_TRUE(StartBar());
    const HWND timer = OpenTimer(0);
    EXPECT_EQ(TextOf(timer, ID_CURRENT_TIME), " 8:59");
    EXPECT_EQ(TextOf(timer, ID_FIRST_TIME), " 9:05");
    EXPECT_EQ(TextOf(timer, ID_FIRST_TIME + 7), "23:59");
    EXPECT_EQ(TextOf(timer, ID_FIRST_TIME + 1), "") << "no time";
    EXPECT_EQ(IsDlgButtonChecked(timer, ID_FIRST_EVERY), 1u);
    EXPECT_EQ(IsDlgButtonChecked(timer, ID_FIRST_NEXT + 7), 1u);
    EXPECT_EQ(IsDlgButtonChecked(timer, ID_FIRST_OFF + 2), 1u) << "a time, but not armed";
    ExpectWindowMatches(timer, "timer_dialog");
    // One minute takes the clock from 8:59 to 9:00, which the dialog must show while it stays
    // open.
    RunFor(60000);
    EXPECT_EQ(TextOf(timer, ID_CURRENT_TIME), " 9:00");
}

TEST_F(Dialogs, TheTimerDialogStaysFivePixelsInsideTheScreen) {
    // The timer dialog takes its place from the button dialog's. Starting at 600, 450 it would run
    // off the 640 by 480 screen, so it is moved back to end at 635 and 475.
    WriteProfile("[Coordinates]\r\nEditX=0600\r\nEditY=0450\r\n");
    ASSERT_TRUE(StartBar());
    const RECT rect = RectOf(OpenTimer(0));
    EXPECT_EQ(rect.right, 635);
    EXPECT_EQ(rect.bottom, 475);
}

TEST_F(Dialogs, HelpAndAboutComeFromTheSystemMenu) {
    ASSERT_TRUE(StartBar());
    const struct {
        char mnemonic;
        const char* caption;
        const char* golden;
    } cases[] = {{'h', "Pushlet Quick Help", "help_box"}, {'a', "About Pushlet", "about_box"}};
    for (const auto& [mnemonic, caption, golden] : cases) {
        ChooseFromSystemMenu(mnemonic);
        const HWND dialog = Dialog(caption);
        ASSERT_TRUE(dialog) << caption;
        const RECT rect = RectOf(dialog);
        // Equal margins on a screen 640 wide make the left and right edges add up to 640.
        EXPECT_EQ(rect.left + rect.right, 640) << "centred";
        ExpectWindowMatches(dialog, golden);
        kxhost::tap_key(VK_RETURN);
        EXPECT_FALSE(Dialog(caption));
    }
}

TEST_F(Dialogs, TheTimersHelpShowsItsText) {
    ASSERT_TRUE(StartBar());
    Click(OpenTimer(0), ID_TIMER_HELP);
    const HWND help = Dialog("Timer Quick Help");
    ASSERT_TRUE(help);
    ExpectWindowMatches(help, "timer_help");
}

} // namespace
} // namespace buttons_test
