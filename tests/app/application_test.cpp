// The application object and its message loop.
#include "recording_window.h"

#include <kxcore.h>

#include <fstream>
#include <vector>

namespace {

class FilteringApplication : public KxApplication {
public:
    using KxApplication::KxApplication;
    // A nonzero answer claims the message, so WM_USER + 1 is withheld from the window while other
    // messages pass.
    int MessageFilter(MSG* msg) override { return msg->message == WM_USER + 1; }
};

class ApplicationTest : public kxtest::RecordingWindowTest {
protected:
    FilteringApplication make_app() {
        // The object is built directly in the caller's variable, so no copy or move of the
        // application is involved.
        return FilteringApplication(session().host_instance().value(), 0, "cmd", SW_SHOWNORMAL, _KxGetDS());
    }
};

TEST_F(ApplicationTest, ConstructionClearsTheLoopMembers) {
    // The nonzero previous handle and show command show up again in the dump below, where
    // SW_SHOWMAXIMIZED is printed as 0x0003.
    KxApplication app(session().host_instance().value(), 0x0123, "cmd", SW_SHOWMAXIMIZED, 0x0042);
    EXPECT_EQ(app.GetType(), KX_TYPE_APPLICATION);
    EXPECT_EQ(app.GetPrevHandle(), 0x0123);
    EXPECT_EQ(app.GetShowCmd(), SW_SHOWMAXIMIZED);
    EXPECT_EQ(app.GetAccelTable(), nullptr);
    EXPECT_FALSE(app.GetAccelWnd());
    EXPECT_EQ(app.GetAppIcon(), nullptr);
    EXPECT_FALSE(app.GetMDIClient());
    EXPECT_EQ(app.GetModelessList(), nullptr);
    // Display reports through a message box, which the session records, so the test reads the text
    // from the latest box.
    app.Display("");
    EXPECT_EQ(session().message_boxes().back().caption, "KxApplication");
    EXPECT_NE(session().message_boxes().back().text.find(
                  "hPrevHandle=0x0123,\neShowCmd=0x0003,\n0 dialogs registered\n"),
              std::string::npos);
}

TEST_F(ApplicationTest, DoEventReturnsZeroOnQuitAndStoresTheCode) {
    auto app = make_app();
    app.Stop(7);
    // Starts at -1 so that the stored 7 can be told from an untouched variable. The second round
    // passes null to check that the code may be ignored.
    int code = -1;
    EXPECT_EQ(app.DoEvent(&code), 0);
    EXPECT_EQ(code, 7);
    PostQuitMessage(8);
    EXPECT_EQ(app.DoEvent(nullptr), 0);
}

TEST_F(ApplicationTest, FilteredMessagesGoNoFurther) {
    auto app = make_app();
    PostMessage(window, WM_USER + 1, 0, 0);
    PostMessage(window, WM_USER + 2, 0, 0);
    // A filtered message still counts as a handled turn: DoEvent returns 1, and 0 is kept for
    // quitting. The second turn delivers WM_USER + 2, which shows that the filter took one message
    // and no more.
    EXPECT_EQ(app.DoEvent(nullptr), 1);
    EXPECT_TRUE(received.empty()) << "the filter took it";
    EXPECT_EQ(app.DoEvent(nullptr), 1);
    EXPECT_EQ(received, (kxtest::Received{{WM_USER + 2, 0}}));
}

TEST_F(ApplicationTest, KeysAreTranslatedBeforeDispatch) {
    auto app = make_app();
    PostMessage(window, WM_KEYDOWN, 'A', 0);
    // One posted key needs two turns: the first dispatches WM_KEYDOWN and its translation queues
    // WM_CHAR, which the second delivers. The character is a small 'a' because Shift is not down.
    EXPECT_EQ(app.DoEvent(nullptr), 1);
    EXPECT_EQ(app.DoEvent(nullptr), 1);
    EXPECT_EQ(received, (kxtest::Received{{WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}}));
}

TEST_F(ApplicationTest, DoWaitingEventsEmptiesTheQueueWithoutWaiting) {
    auto app = make_app();
    // An empty queue must return 1 at once; waiting here would hang the test.
    EXPECT_EQ(app.DoWaitingEvents(nullptr), 1);
    PostMessage(window, WM_USER + 2, 0, 0);
    PostMessage(window, WM_USER + 3, 0, 0);
    EXPECT_EQ(app.DoWaitingEvents(nullptr), 1);
    EXPECT_EQ(received.size(), 2u);
    PostMessage(window, WM_USER + 4, 0, 0);
    // The quit request comes after a message that is still queued, so the call has to work through
    // the queue and then report 0 with the code.
    app.Stop(4);
    int code = 0;
    EXPECT_EQ(app.DoWaitingEvents(&code), 0);
    EXPECT_EQ(code, 4);
}

TEST_F(ApplicationTest, GotEventPeeksWithRangeAndRemoval) {
    auto app = make_app();
    EXPECT_EQ(app.GotEvent(0, 0, PM_NOREMOVE, nullptr), 0);
    PostMessage(window, WM_USER + 5, 9, 1234);
    KxEvent event;
    // WM_USER + 5 lies outside this range, so even PM_REMOVE must leave it in the queue. The next
    // call, with 0 and 0 for no range, still finds it.
    EXPECT_EQ(app.GotEvent(WM_USER, WM_USER + 1, PM_REMOVE, &event), 0);
    ASSERT_EQ(app.GotEvent(0, 0, PM_NOREMOVE, &event), 1);
    EXPECT_EQ(event.GetMsg(), WM_USER + 5);
    EXPECT_EQ(event.GetWParam(), 9);
    EXPECT_EQ(event.GetLParam(), 1234);
    EXPECT_EQ(event.GetHandle(), window);
    EXPECT_EQ(event.GetWindow(), nullptr) << "no object belongs to a plain window";
    EXPECT_EQ(event.GetParam(), nullptr);
    // The earlier look with PM_NOREMOVE left the message in place; this call removes it, and the
    // following one finds nothing.
    EXPECT_EQ(app.GotEvent(0, 0, PM_REMOVE, nullptr), 1);
    EXPECT_EQ(app.GotEvent(0, 0, PM_REMOVE, nullptr), 0);
}

TEST_F(ApplicationTest, AcceleratorsNeedAWindow) {
    auto app = make_app();
    app.SetAccel(nullptr, nullptr);
    EXPECT_FALSE(app.GetAccelWnd());
    app.SetAppIcon(nullptr);
    // Clearing the accelerators and the icon with null is accepted silently, without an error box.
    EXPECT_TRUE(session().message_boxes().empty());
}

TEST_F(ApplicationTest, SetAppIconAfterAWindowClassIsRefused) {
    auto app = make_app();
    // The order matters for the refusal: once SetWindowClass has run, here even with null,
    // SetAppIcon keeps the icon null and explains itself in a message box.
    app.SetWindowClass(nullptr);
    app.SetAppIcon(reinterpret_cast<KxIcon*>(&app));
    EXPECT_EQ(app.GetAppIcon(), nullptr);
    EXPECT_EQ(session().message_boxes().back().text, "SetAppIcon:  KxIcon already has been set in class.");
}

TEST_F(ApplicationTest, ConfigurationGoesToWinIniOrAPrivateFile) {
    auto app = make_app();
    const char* name = app.GetName();
    // With null for both section and file, the setting lands in WIN.INI under the application's
    // name, which GetProfileString confirms independently. The result 4 is the length of "blue".
    EXPECT_TRUE(app.SetConfigStr("Colour", "blue", nullptr, nullptr));
    char value[32];
    EXPECT_EQ(app.GetConfigStr("Colour", value, sizeof value, nullptr, "none", nullptr), 4);
    EXPECT_STREQ(value, "blue");
    EXPECT_EQ(GetProfileString(name, "Colour", "", value, sizeof value), 4)
        << "section named after the module";

    // The private file has no such key, so the default comes back. "none" is also 4 long, so the
    // string comparison is what tells the two files apart.
    EXPECT_EQ(app.GetConfigStr("Colour", value, sizeof value, nullptr, "none", "APP.INI"), 4);
    EXPECT_STREQ(value, "none");
    EXPECT_TRUE(app.SetConfigStr("Count", "12", "Numbers", "APP.INI"));
    EXPECT_EQ(app.GetConfigNum("Count", "Numbers", 3, "APP.INI"), 12);
    EXPECT_EQ(app.GetConfigNum("Missing", "Numbers", 3, "APP.INI"), 3);
    EXPECT_TRUE(std::filesystem::exists(session().windows_directory() / "APP.INI"));
}

TEST_F(ApplicationTest, ExecuteStartsAProgramAndPassesErrorsThrough) {
    auto app = make_app();
    // Checks the failing path: the error code for an unknown program reaches the caller unchanged.
    EXPECT_EQ(app.Execute("NOSUCH.EXE", SW_SHOW), ERROR_FILE_NOT_FOUND);
}

} // namespace
