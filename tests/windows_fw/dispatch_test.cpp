// The rows of the dispatch table that input cannot reach yet: commands and notifications, the
// framework's control message, user messages, painting, and relayed events.
#include "probe_window.h"

#include <kxhost_display.h>
#include <kxhost_input.h>

namespace {

using kxtest::FrameworkTest;
using kxtest::Probe;

// Gives each test a frame and a live child with the identifier 5, both with empty records. Tests
// send messages straight to the frame or act on the child, then compare what the two probes
// recorded.
class DispatchTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        child = std::make_unique<Probe<KxChildWindow>>(5, frame.get(), app.get());
        child->SetWindowRect(KxRectangle(0, 0, 200, 100));
        ASSERT_TRUE(child->Create(""));
        // Messages left over from creation, such as the first painting, are delivered before the
        // records are cleared. Otherwise they could turn up in the middle of a test.
        kxhost::settle();
        frame->seen.clear();
        child->seen.clear();
    }
    void TearDown() override {
        // The child was built with the frame as its parent, so it goes before the base fixture is
        // taken down.
        child.reset();
        FrameworkTest::TearDown();
    }
    // SendMessage returns after the handler has run, so the result and the frame's records can be
    // checked at once.
    LRESULT ToFrame(UINT message, WPARAM wParam, LPARAM lParam) {
        return SendMessage(frame->GetHandle(), message, wParam, lParam);
    }

    std::unique_ptr<Probe<KxChildWindow>> child;
};

TEST_F(DispatchTest, CommandsGoToMenusOrToControlDispatch) {
    struct Case {
        const char* name;
        WPARAM id;
        LPARAM lParam;
        const char* handler;
        LRESULT result;
        void* param;
    };
    // The low word of lParam is the control's handle and the high word the notification code. With
    // no handle, a high word of 0 means a menu and 1 an accelerator. IDCANCEL is the exception:
    // even without a control it is treated as a button click, with a null control.
    const Case cases[] = {
        {"menu command", 100, 0, "MenuCommand", 0, nullptr},
        {"accelerator", 100, MAKELPARAM(0, 1), "MenuCommand", 0, nullptr},
        {"button clicked", 5, MAKELPARAM(child->GetHandle().value(), 0), "ButtonSnglClk", 1, child.get()},
        {"Cancel without control", IDCANCEL, 0, "ButtonSnglClk", 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame->seen.clear();
        EXPECT_EQ(ToFrame(WM_COMMAND, c.id, c.lParam), c.result);
        ASSERT_EQ(frame->seen.size(), 1u);
        EXPECT_EQ(frame->seen[0].handler, c.handler);
        EXPECT_EQ(frame->seen[0].param, c.param);
    }
    // Notification codes without a handler of their own go to OtherEvent, out-of-memory ones to a box.
    frame->seen.clear();
    // Code 1280 brings up the memory box and answers 1, while 0x7777 has no meaning to the
    // dispatcher and answers 0. Neither leaves a record in the probe, so the list stays empty.
    EXPECT_EQ(ToFrame(WM_COMMAND, 5, MAKELPARAM(child->GetHandle().value(), 1280)), 1);
    EXPECT_EQ(ToFrame(WM_COMMAND, 5, MAKELPARAM(child->GetHandle().value(), 0x7777)), 0);
    EXPECT_TRUE(frame->seen.empty());
    EXPECT_EQ(boxes(),
              (std::vector<std::pair<std::string, std::string>>{{"Error", "Edit control out of memory."}}));
    // System commands of the application's own go to MenuCommand.
    EXPECT_EQ(ToFrame(WM_SYSCOMMAND, 0x0100, 0), 0);
    // The identifiers of Windows' own system commands start at 0xF000, so 0x0100 belongs to the
    // application. The list holds this one entry because the two notifications before it recorded
    // nothing.
    EXPECT_EQ(frame->handlers(), (std::vector<std::string>{"MenuCommand"}));
}

TEST_F(DispatchTest, ControlAndUserMessagesAnswerWithTheirHandlers) {
    // 42 is the answer of the frame's CustomControl handler, which travels back through
    // SendControlMsg. The handler gets the child as its parameter and the child's identifier, 5,
    // in wParam.
    EXPECT_EQ(child->SendControlMsg(9), 42);
    ASSERT_EQ(frame->seen.size(), 1u);
    EXPECT_EQ(frame->seen[0].handler, "CustomControl");
    EXPECT_EQ(frame->seen[0].param, child.get());
    EXPECT_EQ(frame->seen[0].wParam, 5u);

    EXPECT_EQ(ToFrame(WM_USER + 3, 0, 0), 7);
    // 0x7FFF is the last message of the user range and still gets the 7 of UserEvt. The next
    // value, 0x8000, gets 0 and leaves no record.
    EXPECT_EQ(ToFrame(0x7FFF, 0, 0), 7);
    EXPECT_EQ(ToFrame(0x8000, 0, 0), 0) << "beyond the user range: OtherEvent";
    EXPECT_EQ(frame->handlers(), (std::vector<std::string>{"CustomControl", "UserEvt", "UserEvt"}));
}

TEST_F(DispatchTest, PaintingHoldsThePaintDCAndGivesTheAreaInUserCoordinates) {
    child->SetFlags(KX_WIN_TOP_DOWN, 0);
    // Changing the flag on a live window does not bring the stored user rectangle up to date, so
    // it is worked out again here: for a client area 100 high the top becomes 100 and the bottom
    // 0.
    child->UpdateUserRect();
    EXPECT_TRUE(child->GetUserRect() == KxRectangle(0, 100, 200, 0));
    // Empties the update area first, so that the area handed to Paint is exactly the rectangle
    // given to Update.
    ValidateRect(child->GetHandle(), nullptr);
    // In window rows this is 0 to 40, since 100 - 100 = 0 and 100 - 60 = 40. The handler must get
    // the original 10, 100, 50, 60 back after the conversion in both directions.
    child->Update(KxRectangle(10, 100, 50, 60), 1); // the top 40 rows, from x 10 to 50
    ASSERT_EQ(child->handlers(), (std::vector<std::string>{"Paint"}));
    EXPECT_TRUE(child->paintDC);
    // While Paint ran, the object held the paint context with a count of 1. Afterwards both the
    // context and the count are gone.
    EXPECT_EQ(child->paintDCRefCnt, 1);
    EXPECT_EQ(child->GetDCRefCnt(), 0);
    EXPECT_FALSE(child->GetDC());
    EXPECT_TRUE(child->paintArea == KxRectangle(10, 100, 50, 60))
        << child->paintArea.GetLeft() << " " << child->paintArea.GetTop() << " "
        << child->paintArea.GetRight() << " " << child->paintArea.GetBottom();

    // A context still selected when painting starts is reported, and painting goes on.
    child->SelectDC();
    child->RePaint(1);
    child->ReleaseDC();
    EXPECT_EQ(boxes().front().second, "DispatchEvent - hDC active upon paint.");
}

TEST_F(DispatchTest, RelayedEventsSkipTheDispatchersOwnWork) {
    child->SetFlags(KX_WIN_TOP_DOWN, 0);
    child->UpdateUserRect();
    // The event is made by hand and names the frame, not the child. RelayEvent nevertheless runs
    // the child's handlers.
    KxEvent click(frame.get(), WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(10, 30), nullptr);
    EXPECT_EQ(child->RelayEvent(&click), 0);
    ASSERT_EQ(child->handlers(), (std::vector<std::string>{"MouseDown"}));
    // From the window procedure, row 30 of this Y-up child, 100 high, would become 100 - 30 = 70.
    // A relayed position is taken as it stands.
    EXPECT_TRUE(child->seen[0].pos == KxPosition(10, 30)) << "no coordinate conversion";
    EXPECT_TRUE(child->GetFlags() & KX_WIN_SHIFT) << "the key bits still follow the mouse";

    KxEvent activate(frame.get(), WM_ACTIVATE, 1, 0, nullptr);
    KxEvent erase(frame.get(), WM_ERASEBKGND, 0, 0, nullptr);
    KxEvent other(frame.get(), WM_SETTEXT, 0, 0, nullptr);
    KxEvent system(frame.get(), WM_SYSCOMMAND, SC_CLOSE, 0, nullptr);
    EXPECT_EQ(child->RelayEvent(&activate), 0);
    EXPECT_EQ(child->RelayEvent(&erase), 0);
    EXPECT_EQ(child->RelayEvent(&other), 0);
    EXPECT_EQ(child->RelayEvent(&system), 0);
    // Activation, erasing and the text message leave no record, so the system command is the one
    // entry added after the mouse event.
    EXPECT_EQ(child->handlers(), (std::vector<std::string>{"MouseDown", "MenuCommand"}));
    EXPECT_TRUE(IsWindow(frame->GetHandle())) << "the relayed close command went to MenuCommand alone";
}

} // namespace

namespace {

TEST_F(DispatchTest, ControlColoursComeFromTheControlWhenTheParentAnswersForThem) {
    const HDC hdc = GetDC(child->GetHandle());
    const LPARAM control = MAKELPARAM(child->GetHandle().value(), CTLCOLOR_LISTBOX);
    // The standard answer is taken before any flag is set and serves as the reference for the last
    // check.
    const LRESULT standard = ToFrame(WM_CTLCOLOR, hdc.value(), control);

    // Two flags are involved: the parent's, which makes it answer for its children, and the
    // control's, which says that it has colours of its own.
    frame->SetFlags(KX_WIN_COLORS_CHILDREN, 1);
    child->SetFlags(KX_WIN_OWN_COLORS, 1);
    EXPECT_EQ(ToFrame(WM_CTLCOLOR, hdc.value(), control), KxLibraryResources().opWhiteBrush->GetHandle())
        << "a control without brush gets the shared white brush";
    KxBrush green(KxColor(KX_GREEN), KX_SOLID_HATCH, app.get());
    child->SetBackground(&green);
    child->SetTextColor(KxColor(KX_RED));
    EXPECT_EQ(ToFrame(WM_CTLCOLOR, hdc.value(), control), green.GetHandle());
    EXPECT_EQ(GetTextColor(hdc), RGB(255, 0, 0)) << "the control put its colours into the context";
    // The control holds the context just for the length of the message and keeps nothing
    // afterwards.
    EXPECT_FALSE(child->GetDC());
    child->SetBackground(nullptr);

    // The child's own flag stays set, so this shows that the parent's flag alone is enough to hand
    // the question back to Windows.
    frame->SetFlags(KX_WIN_COLORS_CHILDREN, 0);
    EXPECT_EQ(ToFrame(WM_CTLCOLOR, hdc.value(), control), standard) << "otherwise Windows answers";
    ReleaseDC(child->GetHandle(), hdc);
}

TEST_F(DispatchTest, TheBackgroundBrushErasesTheUpdateArea) {
    KxBrush blue(KxColor(KX_BLUE), KX_SOLID_HATCH, app.get());
    child->SetBackground(&blue);
    child->RePaint(1);
    RECT r;
    GetWindowRect(child->GetHandle(), &r);
    const kxhost::Image shot = kxhost::capture_rect(r);
    // The child is 200 by 100. One point near the top left and one near the bottom right show that
    // the brush covered the area and not just a corner.
    EXPECT_EQ(shot.at(5, 5), RGB(0, 0, 255));
    EXPECT_EQ(shot.at(150, 90), RGB(0, 0, 255));
    child->SetBackground(nullptr);
}

TEST_F(DispatchTest, AMinimisedWindowWithAnIconDrawsTheIconInsteadOfPainting) {
    KxIcon icon(KX_APPLICATION_ICON, app.get());
    frame->SetIcon(&icon);
    frame->Minimize();
    // Cleared after minimising, so that the loop below looks only at what RePaint causes. Other
    // handlers may appear in the list, but Paint may not.
    frame->seen.clear();
    frame->RePaint(1);
    EXPECT_TRUE(frame->IsMinimized());
    for (const auto& handler : frame->handlers())
        EXPECT_NE(handler, "Paint");
    frame->Restore();
    frame->RePaint(1);
    EXPECT_EQ(frame->handlers().back(), "Paint");
    // The icon is a local of this test, so the frame lets go of it before it is destroyed.
    frame->SetIcon(nullptr);
}

} // namespace
