// Window objects and handles: the first message binds the window under creation, the window
// properties name the object, destruction unbinds it, and foreign handles have no object.
#include "probe_window.h"

#include <kxhost_input.h>

#include <cstdio>
#include <cstring>

namespace {

using kxtest::FrameworkTest;
using kxtest::Probe;

// Remembers the state of the object when its first message arrives.
class FirstMessage : public KxMainWindow {
public:
    using KxMainWindow::KxMainWindow;
    int GetMinMaxSizes(KxSize& minimum, KxSize&) override {
        // Later WM_GETMINMAXINFO messages come through here too, such as the one the test sends by
        // hand. Once a handle is stored they leave both fields alone, so these keep the state from
        // creation.
        if (!handleAtFirst) {
            handleAtFirst = hWnd;
            flagsAtFirst = wFlags;
        }
        // These odd sizes come back to the test in ptMinTrackSize. The second parameter has no
        // name and keeps whatever the caller put into it.
        minimum = KxSize(150, 120);
        return 0;
    }
    HWND handleAtFirst;
    unsigned short flagsAtFirst = 0;
};

TEST_F(FrameworkTest, TheFirstMessageBindsTheWindowUnderCreation) {
    FirstMessage window(app.get());
    ASSERT_TRUE(window.Create("First"));
    const HWND handle = window.GetHandle();
    EXPECT_EQ(window.handleAtFirst, handle) << "bound by WM_GETMINMAXINFO, before CreateWindow returned";
    // The mask cuts the flags down to three bits, so other bits may be set. Of the three, the
    // destroyed bit must still be clear.
    EXPECT_EQ(window.flagsAtFirst & (KX_WIN_LIVE | KX_WIN_INSTALLED | KX_WIN_DESTROYED),
              KX_WIN_LIVE | KX_WIN_INSTALLED);
    EXPECT_EQ(KxFindWindow(handle), &window);

    // The properties hold the selector and offset of the object's address.
    void* named = MAKELP(GetProp(handle, "KxWinObjSeg").value(), GetProp(handle, "KxWinObjOfs").value());
    // Each property holds one 16-bit half of a far pointer. MAKELP puts the selector in the high
    // word and the offset in the low word, and the result must be exactly the object's address.
    EXPECT_EQ(named, static_cast<void*>(&window));

    // The sizes the handler gives go back into the record.
    MINMAXINFO info{};
    // The record starts zeroed, so the 150 and 120 found in it afterwards must have come through
    // GetMinMaxSizes.
    SendMessage(handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 150);
    EXPECT_EQ(info.ptMinTrackSize.y, 120);

    // Destroy clears the object's own handle, so the checks below use the copy taken earlier. Of
    // the three flags the live and installed ones go and the destroyed one stays.
    EXPECT_TRUE(window.Destroy());
    EXPECT_FALSE(window.GetHandle());
    EXPECT_EQ(window.GetFlags() & (KX_WIN_LIVE | KX_WIN_INSTALLED | KX_WIN_DESTROYED), KX_WIN_DESTROYED);
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(window.Destroy(), 0) << "without a handle there is nothing to destroy";
    EXPECT_TRUE(boxes().empty());
}

TEST_F(FrameworkTest, HandlesWithoutObjectsGoToTheDefaultProcedure) {
    WNDCLASS wc{};
    // The class shares the framework's procedure, but its window is made by a bare CreateWindow
    // with no object under creation. Its messages therefore reach KXWNDPROC and find nothing to
    // bind to.
    wc.lpfnWndProc = &KXWNDPROC;
    wc.hInstance = session().host_instance();
    wc.lpszClassName = "Unbound";
    ASSERT_TRUE(RegisterClass(&wc));
    const HWND plain = CreateWindow("Unbound", "Plain", WS_OVERLAPPED, 0, 0, 100, 100, HWND(), HMENU(),
                                    wc.hInstance, nullptr);
    ASSERT_TRUE(plain);
    EXPECT_EQ(KxFindWindow(plain), nullptr);
    EXPECT_EQ(KxFindWindow(HWND()), nullptr);
    // 5 is the length of "Plain", so the message went through KXWNDPROC to the default procedure
    // and the answer came back unchanged.
    EXPECT_EQ(SendMessage(plain, WM_GETTEXTLENGTH, 0, 0), 5) << "the default procedure answers";
    // A dialog procedure answers 0 to say that it did not handle a message, which leaves the
    // default work to the dialog manager.
    EXPECT_EQ(KXDLGWNDPROC(plain, WM_GETTEXTLENGTH, 0, 0), 0)
        << "dialogs answer 0 for handles without objects";
    DestroyWindow(plain);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(FrameworkTest, AnObjectThatLostItsHandleIsReported) {
    Probe<KxChildWindow> child(1, frame.get(), app.get());
    ASSERT_TRUE(child.Create(""));
    const HWND handle = child.GetHandle();
    // The properties name an object that has no handle.
    KxWindowCover lost(app.get());
    // Installing a second object on the same handle replaces the first one in the properties. The
    // handle now names `lost`, while `lost` itself has no handle, and this mismatch is what the
    // next message meets.
    ASSERT_TRUE(KxInstallWindow(handle, &lost));
    SendMessage(handle, WM_USER, 0, 0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0], (std::pair<std::string, std::string>{"Error", "Invalid window object."}));
    // WM_DESTROY meets the same mismatch as WM_USER did, but the dialog procedure adds no second
    // box.
    EXPECT_EQ(KXDLGWNDPROC(handle, WM_DESTROY, 0, 0), 0);
    EXPECT_EQ(boxes().size(), 1u) << "a dialog's destroy message is silent";
    EXPECT_EQ(KXDLGWNDPROC(handle, WM_NCDESTROY, 0, 0), 0);
    EXPECT_FALSE(GetProp(handle, "KxWinObjSeg")) << "the final destroy uninstalls the handle";
    // The child still holds this handle, so it is put back into the properties before it goes out
    // of scope and its window is destroyed.
    ASSERT_TRUE(KxInstallWindow(handle, &child));
    EXPECT_EQ(KxUninstallWindow(HWND()), 0);
}

// Four checks and one Show give three boxes: the static check of a null pointer, the member check
// of the empty cover, and Show, which makes the same check before it acts. The frame has a handle
// and passes silently.
TEST_F(FrameworkTest, HandleCheckNamesWhatIsMissing) {
    KxWindowCover empty(app.get());
    EXPECT_EQ(KxWindow::HandleCheck(nullptr), 0);
    EXPECT_EQ(empty.HandleCheck(), 0);
    EXPECT_EQ(frame->HandleCheck(), 1);
    EXPECT_EQ(empty.Show(SW_SHOW), 0);
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].second, "NULL window object pointer.");
    EXPECT_EQ(shown[1], (std::pair<std::string, std::string>{"KxWindowCover", "NULL window handle."}));
    EXPECT_EQ(shown[2].second, "NULL window handle.");
}

TEST_F(FrameworkTest, DestroyingTheMainWindowEndsTheLoop) {
    const HWND handle = frame->GetHandle();
    char expected[64];
    // The handle is printed as four hexadecimal digits. The expected text is built while the frame
    // is alive, since its handle has to be read before Destroy.
    std::snprintf(expected, sizeof expected, "Frame - hWnd=%04X, wWndID=0, hDC=0000, wDCRefCnt=0",
                  handle.value());
    frame->Display("");
    // The comparison stops at the length of the expected text, so whatever the dump says after the
    // reference count is left open.
    EXPECT_EQ(boxes().back().second.substr(0, std::strlen(expected)), expected);
    EXPECT_TRUE(frame->Destroy());
    EXPECT_FALSE(IsWindow(handle));
    ASSERT_FALSE(frame->seen.empty());
    EXPECT_EQ(frame->seen.back().handler, "Destroyed");
    // Starting from -1 shows that DoEvent itself stored the exit code 0. Its return value of 0 is
    // the sign that the loop has ended.
    int code = -1;
    EXPECT_EQ(app->DoEvent(&code), 0);
    EXPECT_EQ(code, 0);
}

} // namespace

namespace {

// Makes its child while handling its own creation, as applications do in Initialize.
class WithChild : public KxMainWindow {
public:
    // The child object is built here, while its parent has no window yet. Its own window has to
    // wait for Initialize, when the parent's handle exists.
    explicit WithChild(KxApplication* app) : KxMainWindow(app), child(1, this, app) {}
    int Initialize() override { return child.Create("inner"); }
    KxChildWindow child;
};

// The child's first messages arrive while the outer window is still being created. Binding must
// cope with this nesting: each handle has to end up with its own object, not with the one whose
// creation began first.
TEST_F(FrameworkTest, WindowsCreatedDuringTheirParentsCreationAreBoundToo) {
    WithChild outer(app.get());
    ASSERT_TRUE(outer.Create("outer"));
    ASSERT_TRUE(outer.child.GetHandle());
    EXPECT_EQ(KxFindWindow(outer.GetHandle()), &outer);
    EXPECT_EQ(KxFindWindow(outer.child.GetHandle()), &outer.child);
    EXPECT_EQ(GetParent(outer.child.GetHandle()), outer.GetHandle());
    EXPECT_TRUE(boxes().empty());
}

} // namespace

namespace {

// Every message the dispatcher is given, in order.
class Logged : public KxMainWindow {
public:
    using KxMainWindow::KxMainWindow;
    LONG DispatchEvent(KxEvent* event) override {
        // The message is noted before it is handled. Messages that the handling itself sends are
        // therefore listed after it, and the order is that of arrival.
        messages.push_back(event->GetMsg());
        return KxMainWindow::DispatchEvent(event);
    }
    std::vector<UINT> messages;
};

TEST_F(FrameworkTest, TheObjectSeesItsWindowFromTheFirstMessageToTheDestroyMessage) {
    Logged window(app.get());
    // Clearing the flag makes the window Y-up. This is done before Create, so that the default
    // place is worked out for this orientation.
    window.SetFlags(KX_WIN_TOP_DOWN, 0);
    ASSERT_TRUE(window.Create("Logged"));
    // The next check builds a vector from the first four entries, so the test must stop here if
    // there are fewer.
    ASSERT_GE(window.messages.size(), 4u);
    EXPECT_EQ((std::vector<UINT>(window.messages.begin(), window.messages.begin() + 4)),
              (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE}));
    EXPECT_NE(window.GetWindowRect(0).GetLeft(), KX_DEFAULT_EXTENT)
        << "a Y-up window at the default place too";
    RECT r;
    GetWindowRect(window.GetHandle(), &r);
    // The default place is a marker value, not a coordinate. If it were converted to Y-up as if it
    // were one, the window could land off the screen.
    EXPECT_LT(r.top, KxGetScreenHeight());
    window.Destroy();
    EXPECT_EQ(window.messages.back(), UINT(WM_DESTROY)) << "WM_NCDESTROY finds no object any more";
}

} // namespace
