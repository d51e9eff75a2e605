// The bar: start-up from the profile, presses that run scripts, edits, restarts and closing.
#include "bar_fixture.h"
#include "quorant_peer.h"

#include <buttons_ids.h>
#include <quorant.h>

#include <kxhost_input.h>

#include <gtest/gtest.h>

namespace buttons_test {
namespace {

constexpr const char* kDailyScript = "[BUTTON 1]\r\nName=Daily\r\nPath=C:\\SCRIPTS\\DAILY.ZSC\r\n";
// The path has 20 characters and the closing NUL is sent with it, which makes 21 bytes.
const std::string kDailyPoke = "runScript 21 bytes: C:\\SCRIPTS\\DAILY.ZSC<NUL>";

class TheBar : public BarTest {};

// No profile is written beforehand, so the place, the size and the eight names all come from
// built-in defaults.
TEST_F(TheBar, AProfileWithoutSectionsGivesTheDefaultBar) {
    const HWND bar = StartBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(CaptionOf(bar), "Pushlet") << "the horizontal bar";
    const RECT rect = RectOf(bar);
    EXPECT_EQ(rect.left, 24);
    EXPECT_EQ(rect.top, 187);
    for (int id = ID_FIRST_BUTTON; id < ID_FIRST_BUTTON + 8; ++id)
        EXPECT_EQ(TextOf(bar, id), "Empty");
    ExpectWindowMatches(bar, "bar_horizontal");
}

TEST_F(TheBar, APressRunsItsScriptOverTheConversation) {
    WriteProfile(kDailyScript);
    const HWND bar = StartBar();
    EXPECT_EQ(TextOf(bar, ID_FIRST_BUTTON), "Daily");
    Click(bar, ID_FIRST_BUTTON);
    EXPECT_EQ(kxtest::QuorantStarts(), 1) << "the first press starts Quorant";
    EXPECT_EQ(kxtest::QuorantLog(), (std::vector<std::string>{kDailyPoke}));
    Click(bar, ID_FIRST_BUTTON);
    // The log accumulates over both presses. Only the second press has an existing conversation to
    // check, so a single request stands between the two pokes, and the start count stays at 1.
    EXPECT_EQ(kxtest::QuorantLog(), (std::vector<std::string>{kDailyPoke, "request ErrorNumber", kDailyPoke}))
        << "the conversation is checked once and used again";
    EXPECT_EQ(kxtest::QuorantStarts(), 1);
    EXPECT_TRUE(BoxCaptions().empty());
}

TEST_F(TheBar, AButtonWithoutAPathDoesNothing) {
    const HWND bar = StartBar();
    Click(bar, ID_FIRST_BUTTON + 3);
    EXPECT_EQ(kxtest::QuorantStarts(), 0);
    EXPECT_TRUE(BoxCaptions().empty());
}

// The second button has a path of its own, so its silence can only come from the run still
// waiting, not from a missing script.
TEST_F(TheBar, APressWhileARunWaitsStartsNoOther) {
    kxtest::SetQuorant({{"Answer", "late"}});
    WriteProfile(std::string(kDailyScript) + "[BUTTON 2]\r\nPath=C:\\OTHER.ZSC\r\n");
    const HWND bar = StartBar();
    Click(bar, ID_FIRST_BUTTON);
    Click(bar, ID_FIRST_BUTTON + 1);
    // Lets the held answer go out, so that the first run can finish. The log is read only
    // afterwards: a press that had been queued instead of dropped would show up as a second poke.
    PostAppMessage(kxtest::QuorantTasks().at(0), WM_COMMAND, QUORANT_COMMAND_ANSWER, 0);
    session().run_until_idle();
    EXPECT_EQ(kxtest::QuorantLog(), (std::vector<std::string>{kDailyPoke}));
    EXPECT_TRUE(BoxCaptions().empty());
}

TEST_F(TheBar, ShiftAndCtrlGiveTheNextSizeOfTheBarInItsPlace) {
    ASSERT_TRUE(StartBar());
    const struct {
        const char* caption;
        const char* golden;
    } sizes[] = {{"Quorant Buttons", "bar_horizontal_small1"},
                 {"Quorant Buttons", "bar_horizontal_small2"},
                 {"Pushlet", "bar_horizontal"}};
    // The three steps go round the full cycle, from the full size through both small ones and
    // back. The button pressed is the third one, and the place must stay at 24, 187 throughout.
    for (const auto& [caption, golden] : sizes) {
        SCOPED_TRACE(golden);
        Click(Bar(), ID_FIRST_BUTTON + 2, {VK_SHIFT, VK_CONTROL});
        // Each change of size makes a new window, so the handle from before the click must not be
        // used again.
        const HWND bar = Bar();
        ASSERT_TRUE(bar);
        EXPECT_EQ(CaptionOf(bar), caption);
        const RECT rect = RectOf(bar);
        EXPECT_EQ(rect.left, 24);
        EXPECT_EQ(rect.top, 187);
        EXPECT_EQ(TextOf(bar, ID_FIRST_BUTTON + 7), "Empty");
        ExpectWindowMatches(bar, golden);
    }
    EXPECT_FALSE(Dialog("Button Information")) << "no edit";
}

TEST_F(TheBar, AVerticalBarInEachSize) {
    WriteProfile("[Coordinates]\r\nHorizontal=00\r\n");
    ASSERT_TRUE(StartBar());
    const RECT rect = RectOf(Bar());
    EXPECT_EQ(rect.left, 232);
    EXPECT_EQ(rect.top, 131);
    // The picture is compared before the click, so the first name is the size a vertical bar
    // starts in. The click of the last pass leads to a size that is no longer compared.
    for (const char* golden : {"bar_vertical_small2", "bar_vertical", "bar_vertical_small1"}) {
        SCOPED_TRACE(golden);
        ExpectWindowMatches(Bar(), golden);
        Click(Bar(), ID_FIRST_BUTTON, {VK_SHIFT, VK_CONTROL});
    }
}

TEST_F(TheBar, ClosingWritesTheProfileByteForByte) {
    ASSERT_TRUE(StartBar());
    Click(Bar(), ID_FIRST_EDIT_STRIP);
    const HWND dialog = Dialog("Button Information");
    Retype(dialog, ID_BUTTON_NAME, "Daily");
    // Typed in lower case on purpose: the expected file holds the path in capitals.
    Retype(dialog, ID_BUTTON_PATH, "c:\\scripts\\daily.zsc");
    Click(dialog, IDOK);
    EXPECT_EQ(CloseBar(), 0);

    std::string expected = "[BUTTON 1]\r\nName=Daily\r\nPath=C:\\SCRIPTS\\DAILY.ZSC\r\n";
    // All eight timer slots are written even though none was set, with keys numbered from 1.
    for (int key = 1; key <= 8; ++key) {
        const std::string k = std::to_string(key);
        expected +=
            "Time_" + k + "=00\r\nActive_" + k + "=00\r\nOnce_" + k + "=00\r\nLastActiveTime_" + k + "=0\r\n";
    }
    // A number is written behind a single extra zero, not padded to a width: 56 becomes 056 and
    // 187 becomes 0187. Password and preferences keys are absent because neither was set.
    expected += "\r\n[Coordinates]\r\nHorizontal=01\r\nKeepOnTop=00\r\nCornerUL=00\r\nCornerUR=00\r\n"
                "CornerLL=00\r\nCornerLR=00\r\nEditX=056\r\nEditY=093\r\nBBarX=024\r\nBBarY=0187\r\n";
    EXPECT_EQ(ProfileBytes(), expected);
}

TEST_F(TheBar, TheCommandLineNamesTheProfileFile) {
    // The blanks around the name must not become part of the file name.
    ASSERT_TRUE(StartBar(" OTHER.INI "));
    EXPECT_EQ(CloseBar(), 0);
    // ProfileBytes gives an empty string for a file that does not exist, too.
    EXPECT_EQ(ProfileBytes(), "") << "Buttons.ini is not written";
    char value[8];
    GetPrivateProfileString("Coordinates", "Horizontal", "", value, sizeof value, "OTHER.INI");
    EXPECT_STREQ(value, "01");
}

TEST_F(TheBar, ThePlaceOfTheBarIsKeptWhenItCloses) {
    ASSERT_TRUE(StartBar());
    const RECT rect = RectOf(Bar());
    // The drag takes hold of the caption and moves 10 right and 20 down, so the default place 24,
    // 187 becomes 34, 207, stored as 034 and 0207.
    kxhost::drag({(rect.left + rect.right) / 2, rect.top + 6},
                 {(rect.left + rect.right) / 2 + 10, rect.top + 26});
    EXPECT_EQ(CloseBar(), 0);
    EXPECT_EQ(ProfileValue("Coordinates", "BBarX"), "034");
    EXPECT_EQ(ProfileValue("Coordinates", "BBarY"), "0207");
}

TEST_F(TheBar, ThePointerInAChosenCornerBringsTheBarToTheFront) {
    WriteProfile("[Coordinates]\r\nCornerUL=01\r\n");
    const HWND bar = StartBar();
    const RECT rect = RectOf(bar);
    const POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    // The cover spans the full width from y 150 to 270 and so hides the middle of the bar, whose
    // top is at 187.
    const HWND cover = CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 150, 640, 120, HWND(),
                                    HMENU(), session().host_instance(), nullptr);
    kxhost::settle();
    // Without this check the test could pass with a bar that had never been covered.
    ASSERT_EQ(WindowFromPoint(middle), cover);
    // Here y lies within the corner and only x is too far in; two ticks give the bar the chance to
    // react wrongly.
    kxhost::move_mouse(5, 2);
    RunFor(200);
    EXPECT_EQ(WindowFromPoint(middle), cover) << "5 pixels from the edge is outside the corner";
    kxhost::move_mouse(4, 4);
    RunFor(100);
    EXPECT_NE(WindowFromPoint(middle), cover);
    // The point may lie on one of the bar's child controls, in which case the parent is the bar.
    EXPECT_TRUE(WindowFromPoint(middle) == bar || GetParent(WindowFromPoint(middle)) == bar);
    DestroyWindow(cover);
}

} // namespace
} // namespace buttons_test
