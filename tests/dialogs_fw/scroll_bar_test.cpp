// Scroll bar objects: a window's own bars and bar controls reached by the dispatcher's scroll rows,
// and bars placed along their parent's edge.
#include "dialog_program.h"

#include <kxhost_input.h>

#include <memory>
#include <vector>

namespace {

using dlgfw::DialogProgramTest;

// The values of one scroll event, copied out so that they can be checked after the handler has
// returned.
struct Scrolled {
    KxScrollBar* bar;
    WPARAM type;
    LONG position;
};

// A child window of the program's main window that records its scroll events.
class ScrolledWindow : public KxChildWindow {
public:
    ScrolledWindow(KxWindow* parent, KxApplication* app, bool topDown) : KxChildWindow(1, parent, app) {
        SetFlags(KX_WIN_TOP_DOWN, topDown ? 1 : 0);
        // make() counts the same border in its AdjustWindowRect call; if the two differed, the
        // client area would not have the size asked for.
        lStyle |= WS_BORDER;
    }
    // In order of arrival. A test that wants to look at one message alone clears it first.
    std::vector<Scrolled> seen;
    LONG VertScroll(KxEvent* event) override {
        seen.push_back({event->GetScrollBar(), event->GetScrollType(), event->GetScrollPos()});
        return 0;
    }
};

class ScrollBarTest : public DialogProgramTest {
protected:
    void SetUp() override {
        DialogProgramTest::SetUp();
        W = GetSystemMetrics(SM_CXVSCROLL);
        H = GetSystemMetrics(SM_CYHSCROLL);
    }
    void TearDown() override {
        // The bars go before the window they were constructed on, and both go while the program
        // still exists.
        in_program([this] {
            bars.clear();
            window.reset();
        });
        DialogProgramTest::TearDown();
    }
    // A window of the given client size at (10, 10) of the main window.
    void make(int width, int height, DWORD style, bool topDown = true) {
        in_program([=, this] {
            window = std::make_unique<ScrolledWindow>(&main_window(), &app(), topDown);
            window->SetStyle(style, 1);
            // Starts as the client area wanted and is grown by the frame: with a border of one
            // pixel, (10, 10, 210, 110) becomes (9, 9, 211, 111).
            RECT r{10, 10, 10 + width, 10 + height};
            AdjustWindowRect(&r, WS_CHILD | WS_BORDER | style, FALSE);
            // In a bottom-up window y counts upwards from the lower edge of the main window, so
            // both edges are subtracted from its height: with a height of 300, a top of 9 becomes
            // 291.
            const int y = topDown ? r.top : main_window().GetUserHeight() - r.top;
            window->SetWindowRect(
                KxRectangle(short(r.left), short(y), short(r.right),
                            short(topDown ? r.bottom : main_window().GetUserHeight() - r.bottom)));
            window->Create("");
        });
    }
    // A bar's rectangle in its parent's client area, y down.
    RECT placed(KxScrollBar& bar) const {
        RECT r;
        GetWindowRect(bar.GetHandle(), &r);
        // GetWindowRect answers in screen coordinates, whichever orientation the parent uses, so
        // both corners are converted to the window's client area and the same expectations serve
        // top-down and bottom-up parents.
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        ScreenToClient(window->GetHandle(), &corners[0]);
        ScreenToClient(window->GetHandle(), &corners[1]);
        return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    // Sends the message in its 16-bit packing: the position in the low word of lParam and the
    // bar's handle in the high word, zero for the window's own bar. SendMessage returns after
    // VertScroll has run, so seen can be checked at once.
    LONG scroll(WPARAM type, int position = 0, HWND bar = HWND()) {
        return static_cast<LONG>(SendMessage(window->GetHandle(), WM_VSCROLL, type,
                                             MAKELPARAM(static_cast<WORD>(position), bar.value())));
    }

    std::unique_ptr<ScrolledWindow> window;
    std::vector<std::unique_ptr<KxScrollBar>> bars;
    // Width of a vertical and height of a horizontal bar, read from the system so that the
    // expected rectangles follow its metrics.
    int W = 0, H = 0;
};

TEST_F(ScrollBarTest, AWindowsOwnBarMovedByTheMouseReachesItsObject) {
    make(200, 100, WS_VSCROLL);
    in_program([this] { window->GetVertScrollBar()->SetRange(KxLimits(0, 10)); });
    KxVertScrollBar* bar = window->GetVertScrollBar();
    RECT client;
    GetClientRect(window->GetHandle(), &client);
    // The lower arrow lies beside the client area, not in it. With a client area of 200 by 100 and
    // W = 16 the point is (208, 92), the middle of the arrow's square.
    POINT arrow{client.right + W / 2, client.bottom - W / 2};
    ClientToScreen(window->GetHandle(), &arrow);
    kxhost::click_at(arrow.x, arrow.y);

    ASSERT_FALSE(window->seen.empty());
    EXPECT_EQ(window->seen[0].bar, bar);
    EXPECT_EQ(window->seen[0].type, WPARAM(SB_LINEDOWN));
    // No line size was set, so one line down from 0 is a step of 1.
    EXPECT_EQ(window->seen[0].position, 1);
    EXPECT_EQ(bar->GetCrntPos(), 1);
    EXPECT_EQ(GetScrollPos(window->GetHandle(), SB_VERT), 1);
    EXPECT_EQ(bar->GetThumbPos(), 1);
    EXPECT_TRUE(boxes().empty()) << "no \"No scroll bar for scroll message.\"";
}

TEST_F(ScrollBarTest, TheDispatcherComputesClampsAndRemembersPositions) {
    make(200, 100, WS_VSCROLL);
    KxVertScrollBar* bar = nullptr;
    in_program([&] {
        bar = window->GetVertScrollBar();
        bar->SetRange(KxLimits(0, 10));
        bar->SetLineSize(3);
    });
    // position is what both the event and the thumb must show, remembered what GetCrntPos must
    // give afterwards; carried is the thumb position packed into the message.
    struct Step {
        WPARAM type;
        int carried;
        LONG position, remembered;
    };
    // The steps build on each other, with a range of 0 to 10 and a line of 3. Line down gives 0 +
    // 3 = 3, page down ends at 10, top returns to 0, and line up would give -3 but stays at 0.
    // Tracking at 7 moves the thumb while the remembered position stays 0; only the thumb's
    // release at 7 makes 7 the remembered one.
    const Step steps[] = {
        {SB_LINEDOWN, 0, 3, 3}, {SB_PAGEDOWN, 0, 10, 10},  {SB_TOP, 0, 0, 0},
        {SB_LINEUP, 0, 0, 0},   {SB_THUMBTRACK, 7, 7, 0},  {SB_THUMBPOSITION, 7, 7, 7},
        {SB_BOTTOM, 0, 10, 10}, {SB_ENDSCROLL, 0, 10, 10},
    };
    for (const Step& step : steps) {
        window->seen.clear();
        scroll(step.type, step.carried);
        ASSERT_EQ(window->seen.size(), 1u) << step.type;
        EXPECT_EQ(window->seen[0].position, step.position) << step.type;
        EXPECT_EQ(bar->GetThumbPos(), step.position) << step.type;
        EXPECT_EQ(bar->GetCrntPos(), step.remembered) << step.type;
    }
    // A line up of 3 from 1 would give -2. The last step's entry is still in seen, which is why
    // back() is read below.
    in_program([&] { bar->SetThumbPos(1); });
    scroll(SB_LINEUP);
    EXPECT_EQ(window->seen.back().position, 0) << "clamped to the range";
}

TEST_F(ScrollBarTest, ABarControlsMessageNamesItsObject) {
    make(200, 100, 0);
    in_program([this] {
        bars.push_back(
            std::make_unique<KxVertScrollBar>(3, window.get(), KxPosition(0, 0), KxSize(16, 80), &app()));
        bars[0]->SetRange(KxLimits(-5, 5));
    });
    // The handle in the message leads the dispatcher to the control's own object, whose position
    // goes from 0 to -1; a negative position is valid here because the range is -5 to 5.
    scroll(SB_LINEUP, 0, bars[0]->GetHandle());
    ASSERT_EQ(window->seen.size(), 1u);
    EXPECT_EQ(window->seen[0].bar, bars[0].get());
    EXPECT_EQ(window->seen[0].position, -1);
    EXPECT_EQ(bars[0]->GetThumbPos(), -1);
    EXPECT_FALSE(window->GetVertScrollBar()->GetCrntPos()) << "the window's own bar is not touched";
}

TEST_F(ScrollBarTest, EdgeBarsLeaveTheCornerFreeInEitherOrientation) {
    for (bool topDown : {true, false}) {
        make(200, 100, 0, topDown);
        in_program([this] {
            bars.clear();
            // The third argument decides whether the corner is left free: bars made with 1 stop
            // short of it, while the last bar, made with 0, takes the whole edge.
            bars.push_back(std::make_unique<KxVertScrollBar>(2, window.get(), 1, &app()));
            bars.push_back(std::make_unique<KxHorizScrollBar>(3, window.get(), 1, &app()));
            bars.push_back(std::make_unique<KxScrollBar>(4, window.get(), KX_BAR_SIZE_BOX,
                                                         WS_CHILD | WS_VISIBLE | SBS_SIZEBOX, 0, &app()));
            bars.push_back(std::make_unique<KxVertScrollBar>(5, window.get(), 0, &app()));
        });
        // RECT has no equality operator, so the four sides are compared by hand.
        auto same = [](RECT a, RECT b) {
            return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
        };
        // An edge bar overlaps the size box by one pixel. With W = H = 16 the vertical bar is
        // (184, 0, 200, 85) and the box begins at y = 84; likewise the horizontal bar ends at x =
        // 185 and the box begins at 184.
        EXPECT_TRUE(same(placed(*bars[0]), {200 - W, 0, 200, 100 - (H - 1)})) << topDown;
        EXPECT_TRUE(same(placed(*bars[1]), {0, 100 - H, 200 - (W - 1), 100})) << topDown;
        EXPECT_TRUE(same(placed(*bars[2]), {200 - W, 100 - H, 200, 100})) << topDown;
        EXPECT_TRUE(same(placed(*bars[3]), {200 - W, 0, 200, 100})) << topDown;
        EXPECT_EQ(bars[2]->GetThumbPos(), 0) << "a size box has no thumb";
        EXPECT_EQ(static_cast<KxVertScrollBar*>(bars[0].get())->GetWidth(), W);
    }
    // Literal numbers for bars of 16 pixels, independent of the formulas above. The bars are those
    // of the last pass, with the bottom-up parent.
    if (W == 16 && H == 16) {
        const RECT r = placed(*bars[0]);
        EXPECT_EQ(r.left, 184);
        EXPECT_EQ(r.bottom, 85);
    }
}

} // namespace

namespace {

TEST_F(ScrollBarTest, AttachingAWindowBarShowsItAndDetachingHidesIt) {
    make(200, 100, 0);
    std::vector<bool> shown;
    std::vector<KxVertScrollBar*> previous;
    in_program([&] {
        auto own = std::make_unique<KxVertScrollBar>(window.get(), &app());
        auto style = [&] { return (GetWindowLong(window->GetHandle(), GWL_STYLE) & WS_VSCROLL) != 0; };
        // SetVertScrollBar returns the bar that was attached before: null at first, then own when
        // it is detached.
        previous.push_back(window->SetVertScrollBar(own.get()));
        shown.push_back(style());
        previous.push_back(window->SetVertScrollBar(nullptr));
        shown.push_back(style());
        // Compared inside the lambda, because own is destroyed when the lambda ends; after that
        // the stored pointers may only be tested against null.
        previous.push_back(window->GetVertScrollBar() == own.get() ? own.get() : nullptr);
    });
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    ASSERT_EQ(previous.size(), 3u);
    EXPECT_EQ(previous[0], nullptr);
    EXPECT_NE(previous[1], nullptr);
    EXPECT_EQ(previous[2], nullptr) << "a bar made on demand once none is attached";
}

} // namespace
