// The order in which one turn of the message loop offers a message: the application's filter, the
// accelerators, the modeless dialogs, then translation and dispatch.
#include "recording_window.h"

#include <kxcore.h>

#include <vector>

namespace {

// Binds the accelerator window by handle: framework windows, which SetAccel takes, come later.
class TestApplication : public KxApplication {
public:
    using KxApplication::KxApplication;
    void BindAccelerators(HWND target, KxAccelTable* table) {
        opAccelTable = table;
        hAccelWnd = target;
    }
};

class LoopTest : public kxtest::RecordingWindowTest {
protected:
};

TEST_F(LoopTest, ApplicationAcceleratorsTurnKeysIntoCommands) {
    TestApplication app(session().host_instance().value(), 0, "", SW_SHOW, _KxGetDS());
    char name[] = "Keys";
    KxAccelTable accel(KxResID(name, nullptr), &app);
    ASSERT_TRUE(accel.GetAccelHandle());

    // Without a window the table is kept but not used.
    app.SetAccel(nullptr, &accel);
    EXPECT_EQ(app.GetAccelTable(), &accel);
    PostMessage(window, WM_KEYDOWN, VK_F5, 0);
    app.DoEvent(nullptr);
    EXPECT_EQ(received, (kxtest::Received{{WM_KEYDOWN, VK_F5}}));

    // With a handle of a window it takes the key: the command is sent, nothing is translated.
    received.clear();
    app.BindAccelerators(window, &accel);
    PostMessage(window, WM_KEYDOWN, VK_F5, 0);
    PostMessage(window, WM_KEYDOWN, 'A', 0);
    app.DoEvent(nullptr);
    app.DoEvent(nullptr);
    app.DoEvent(nullptr);
    EXPECT_EQ(received, (kxtest::Received{{WM_COMMAND, 102}, {WM_KEYDOWN, 'A'}, {WM_COMMAND, 103}}))
        << "the character of A matches the ASCII entry after translation";
}

TEST_F(LoopTest, ModelessDialogsWithoutHandlesLeaveMessagesToDispatch) {
    KxApplication app(session().host_instance().value(), 0, "", SW_SHOW, _KxGetDS());
    KxWindowCover firstCover(&app); // windows without handles stand in for dialogs that have no window yet
    KxWindowCover secondCover(&app);
    KxWindow* first = &firstCover;
    KxWindow* second = &secondCover;
    EXPECT_TRUE(app.RegisterModeless(first));
    EXPECT_TRUE(app.RegisterModeless(second));
    PostMessage(window, WM_USER, 1, 0);
    EXPECT_EQ(app.DoEvent(nullptr), 1);
    EXPECT_EQ(received, (kxtest::Received{{WM_USER, 1}}));

    app.Display("");
    EXPECT_NE(session().message_boxes().back().text.find("2 dialogs registered"), std::string::npos);
    EXPECT_TRUE(app.UnregisterModeless(first));
    EXPECT_NE(app.GetModelessList(), nullptr);
    app.UnregisterModeless(second);
    EXPECT_EQ(app.GetModelessList(), nullptr) << "the registry goes with its last dialog";
    EXPECT_EQ(app.UnregisterModeless(second), 0);
}

} // namespace
