// Input through the system queue reaches the handlers: mouse positions in user coordinates, the key
// bits of the window's flags, characters, and closing by the keyboard.
#include "probe_window.h"

#include <kxhost_input.h>

namespace {

using kxtest::FrameworkTest;
using kxtest::Probe;
using kxtest::Seen;

class InputTest : public FrameworkTest {
protected:
    // A child of the frame, 200 x 100, its user coordinates as the case sets them.
    std::unique_ptr<Probe<KxChildWindow>> MakeChild(bool topDown) {
        // The rectangle is written in the direction the flag chooses: 10 to 110 with y downwards,
        // 290 to 190 with y upwards. Both give a child 200 wide and 100 high.
        auto child = std::make_unique<Probe<KxChildWindow>>(1, frame.get(), app.get());
        child->SetFlags(KX_WIN_TOP_DOWN, topDown);
        child->SetWindowRect(topDown ? KxRectangle(10, 10, 210, 110) : KxRectangle(10, 290, 210, 190));
        EXPECT_TRUE(child->Create(""));
        // The messages of the creation are handled first and their records dropped, so a case
        // finds only what its own input caused.
        kxhost::settle();
        child->seen.clear();
        return child;
    }

    // Gives the first record of the handler, or null if it never ran. The pointer goes into the
    // vector, so it must be used before more messages add records or the vector is cleared.
    static const Seen* Find(const std::vector<Seen>& seen, const std::string& handler) {
        for (const Seen& s : seen)
            if (s.handler == handler)
                return &s;
        return nullptr;
    }
};

TEST_F(InputTest, ClicksReachTheHandlersInUserCoordinates) {
    struct Case {
        const char* name;
        bool topDown;
        bool scaled; // device extent (2, 2), logical origin (5, 5), logical extent (1, 1)
        POINT client;
        KxPosition expected;
    };
    // With y upwards a client y of 30 in a height of 100 becomes 100 - 30 = 70. In the scaled case
    // two device units make one logical unit, counted from 5: x is 5 + 7 / 2 = 8 with the half
    // dropped, y is 5 + 4 / 2 = 7.
    const Case cases[] = {
        {"y upwards, height 100", false, false, {10, 30}, {10, 70}},
        {"top down, scaled", true, true, {7, 4}, {8, 7}},
        {"top down, identity", true, false, {7, 4}, {7, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto child = MakeChild(c.topDown);
        EXPECT_EQ(child->GetUserHeight(), 100);
        if (c.scaled) {
            child->SetMapping(KX_MAP_ANISOTROPIC);
            // The second argument picks the side of the mapping: 1 sets the device extent, 0 the
            // logical origin and extent. The anisotropic mode has to be set first, because Windows
            // ignores extents in modes with fixed scales.
            child->SetExtents(KxSize(2, 2), 1);
            child->SetOrigin(KxPosition(5, 5), 0);
            child->SetExtents(KxSize(1, 1), 0);
            kxhost::settle();
            child->seen.clear();
        }
        // The mouse is driven in screen coordinates, so the client point is converted before the
        // click.
        const POINT at = OnScreen(*child, c.client.x, c.client.y);
        kxhost::click_at(at.x, at.y);
        const Seen* down = Find(child->seen, "MouseDown");
        const Seen* up = Find(child->seen, "MouseUp");
        // Stops the case here when a record is missing, since both pointers are followed below.
        ASSERT_TRUE(down && up);
        EXPECT_EQ(down->message, WM_LBUTTONDOWN);
        EXPECT_TRUE(down->pos == c.expected) << down->pos.GetX() << ", " << down->pos.GetY();
        EXPECT_TRUE(up->pos == c.expected);
        // The click moves the mouse to the point before the button goes down, so the first record
        // is the move, at the same user position.
        EXPECT_EQ(child->seen.front().handler, "MouseMove");
        EXPECT_TRUE(child->seen.front().pos == c.expected);
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(InputTest, DragsAndKeysOfTheMouseMessagesMarkTheWindow) {
    auto child = MakeChild(true);
    // Takes the cursor away first, so an arrow found afterwards must have been set by the move
    // over the child.
    SetCursor(HCURSOR());
    kxhost::move_mouse(OnScreen(*child, 1, 1).x, OnScreen(*child, 1, 1).y);
    EXPECT_EQ(GetCursor(), KxLibraryState().hArrowCursor) << "a window without cursor shows the arrow";
    const POINT from = OnScreen(*child, 5, 5);
    const POINT to = OnScreen(*child, 50, 40);
    kxhost::drag(from, to);
    const Seen* drag = Find(child->seen, "MouseDrag");
    ASSERT_TRUE(drag);
    // The child is top down and unscaled, so user and client coordinates agree, and the first drag
    // recorded is already at the end point.
    EXPECT_TRUE(drag->pos == KxPosition(50, 40));
    EXPECT_FALSE(child->GetFlags() & (KX_WIN_SHIFT | KX_WIN_CONTROL));

    // Control held over a click: the child sees it in the mouse message and keeps it.
    kxhost::press_key(VK_CONTROL);
    // The key messages go to the frame, which has the focus, while the click goes to the child
    // under the mouse. The child therefore learns of Control from the click alone and gets no
    // message when the key is released.
    kxhost::click_at(to.x, to.y);
    kxhost::release_key(VK_CONTROL);
    EXPECT_TRUE(child->GetFlags() & KX_WIN_CONTROL) << "mouse messages only ever set the bits";
    EXPECT_FALSE(frame->GetFlags() & KX_WIN_CONTROL) << "the focus window saw Control go up";
}

TEST_F(InputTest, ControlAndShiftKeysSetAndClearTheirBits) {
    // Keys reach the window with the focus, so the checks on the frame's bits below depend on
    // this.
    ASSERT_EQ(GetFocus(), frame->GetHandle());
    kxhost::press_key(VK_CONTROL);
    EXPECT_TRUE(frame->GetFlags() & KX_WIN_CONTROL);
    ASSERT_FALSE(frame->seen.empty());
    // The probe stores the flags word while the handler runs, so this tells what the handler saw
    // and not the state after it.
    EXPECT_TRUE(frame->seen.back().flags & KX_WIN_CONTROL) << "set before KeyDown runs";
    kxhost::tap_key(VK_HOME);
    // A tap records the key going down and then up, which puts KeyDown second from the end. The
    // reference must be used before the next key adds a record.
    const Seen& home = frame->seen[frame->seen.size() - 2];
    EXPECT_EQ(home.handler, "KeyDown");
    EXPECT_EQ(home.keycode, KX_KEY_CTRL_HOME);
    kxhost::release_key(VK_CONTROL);
    EXPECT_FALSE(frame->GetFlags() & KX_WIN_CONTROL);

    kxhost::press_key(VK_SHIFT);
    EXPECT_TRUE(frame->GetFlags() & KX_WIN_SHIFT);
    auto child = MakeChild(true);
    // The release of Shift will go to the child, so the frame would keep the bit if the loss of
    // focus did not clear it.
    child->SetFocus();
    EXPECT_FALSE(frame->GetFlags() & KX_WIN_SHIFT) << "losing the focus clears the key bits";
    kxhost::release_key(VK_SHIFT);
    frame->SetFocus();

    frame->seen.clear();
    kxhost::type_text("Hi");
    // Only CharKey records are joined, because typing also produces records of keys going down and
    // up.
    std::string typed;
    for (const Seen& s : frame->seen)
        if (s.handler == "CharKey")
            typed += static_cast<char>(s.wParam);
    EXPECT_EQ(typed, "Hi");
    kxhost::tap_key(VK_HOME);
    EXPECT_EQ(frame->seen.back().keycode, VK_HOME) << "without Control the key code stays";
}

TEST_F(InputTest, ARefusedCloseLeavesTheWindowOpen) {
    frame->queryEnd = 0;
    // Alt+F4 takes the whole way from the keyboard through the system command to the close
    // message, which asks QueryEnd and gets the 0 set above.
    kxhost::press_key(VK_MENU);
    kxhost::tap_key(VK_F4);
    kxhost::release_key(VK_MENU);
    EXPECT_TRUE(Find(frame->seen, "QueryEnd"));
    EXPECT_TRUE(IsWindow(frame->GetHandle()));
    EXPECT_TRUE(frame->GetFlags() & KX_WIN_LIVE);
    EXPECT_EQ(SendMessage(frame->GetHandle(), WM_CLOSE, 0, 0), 0) << "the close message answers QueryEnd";
    EXPECT_EQ(SendMessage(frame->GetHandle(), WM_QUERYENDSESSION, 0, 0), 0);

    frame->queryEnd = 1;
    // The handle is copied so that it can still be tested once the window is gone. The frame
    // object outlives its window, so its records stay readable.
    const HWND handle = frame->GetHandle();
    EXPECT_EQ(frame->Close(0), 1);
    EXPECT_TRUE(IsWindow(handle)) << "posting only";
    kxhost::settle();
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(frame->seen.back().handler, "Destroyed");
    // A window that is already destroyed cannot be closed again, and the call answers 0.
    EXPECT_EQ(frame->Close(1), 0);
}

} // namespace

namespace {

TEST_F(InputTest, WaitingMessagesOfTheWindowAreSeenWithoutTakingThem) {
    const HWND handle = frame->GetHandle();
    EXPECT_EQ(frame->GotKeyEvent(0), 0);
    // The queue must not be run between posting and asking, or the messages would be dispatched
    // and nothing would be waiting.
    PostMessage(handle, WM_KEYDOWN, 'A', 1);
    PostMessage(handle, WM_MBUTTONDBLCLK, 0, MAKELPARAM(3, 4));
    EXPECT_EQ(frame->GotKeyEvent(0), 1);
    EXPECT_EQ(frame->GotMouseEvent(0, 0), 1) << "the middle-button double click alone";
    KxEvent event;
    // PM_REMOVE takes the message that the question above had left in place, and the event names
    // both the window object and its handle.
    EXPECT_EQ(frame->GotEvent(WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE, &event), 1);
    EXPECT_EQ(event.GetWindow(), frame.get());
    EXPECT_EQ(event.GetHandle(), handle);
    EXPECT_EQ(event.GetWParam(), 'A');
    EXPECT_EQ(frame->GotKeyEvent(0), 0) << "removed";
    // Taking the double click makes the same question answer 0 afterwards, so the earlier call
    // with 0 had only looked.
    EXPECT_EQ(frame->GotMouseEvent(1, PM_REMOVE), 1);
    EXPECT_EQ(frame->GotMouseEvent(1, 0), 0);
}

} // namespace
