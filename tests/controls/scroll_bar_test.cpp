// The SCROLLBAR class and the scroll bars of windows: ranges and positions, the mouse with
// auto-repeat on the session clock, the thumb, the keyboard, disabled arrows and the size box.
#include "window_log.h"

#include "golden.h"
#include "user/scroll_bar_tracking.h"

namespace wintest {
namespace {

using kx::platform::scroll_repeat_delay;
using kx::platform::scroll_repeat_interval;

// One logged scroll message, reduced to the parts the tests compare. The code comes from wParam,
// while the position and the bar are unpacked from lParam by scrolls().
struct Scroll {
    WPARAM code;
    int pos;
    WORD bar; // the control, or 0 for a window's own bar
    friend bool operator==(const Scroll&, const Scroll&) = default;
};
// GoogleTest prints values through this operator, so a failed comparison shows code, position and
// bar instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Scroll& s) {
    return os << "{" << s.code << ", " << s.pos << ", " << s.bar << "}";
}

class ScrollBarTest : public WindowTest {
protected:
    // A popup parent covering (0, 0) to (200, 200) in a program task, with a vertical bar at (20,
    // 20) 17 x 117: arrows 20-36 and 121-137 down the screen, a shaft of 70 pixels between.
    HWND parent_with_bar(DWORD bar_style = SBS_VERT, RECT rect = {20, 20, 37, 137}) {
        HWND made;
        // The member is assigned only when create_in_program returns, so the callback must create
        // the bar under its own argument p, not under the member.
        parent = create_in_program(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200}, "", [&](HWND p, HINSTANCE inst) {
            made = CreateWindow("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | bar_style, rect.left, rect.top,
                                rect.right - rect.left, rect.bottom - rect.top, p, HMENU(WORD(7)), inst,
                                nullptr);
            // With 0 to 70 over 70 pixels of travel, one position equals one pixel of thumb
            // movement. The paging and dragging tests rely on this when they turn mouse
            // coordinates into positions.
            SetScrollRange(made, SB_CTL, 0, 70, FALSE);
        });
        kxhost::settle();
        return made;
    }
    // Reads the log of the parent, since a bar reports to its owner. Entries keep the order of
    // arrival, and a horizontal bar needs WM_HSCROLL passed in.
    std::vector<Scroll> scrolls(UINT message = WM_VSCROLL) const {
        std::vector<Scroll> result;
        for (const Logged& l : logged(parent, message))
            result.push_back({l.wParam, x_of(l.lParam), HIWORD(l.lParam)});
        return result;
    }
    void wait(DWORD ms) {
        // The clock has to move before settling, so that the repeats which fall due in this step
        // are handled before the caller counts messages.
        session().advance_clock(ms);
        kxhost::settle();
    }
    // The window whose log scrolls() reads. It has no initial value, so a test must call
    // parent_with_bar() or assign it before reading.
    HWND parent;
};

TEST_F(ScrollBarTest, ControlsStartWithAnEmptyRangeAndKeepPositionsWithinIt) {
    HWND bar = CreateWindow("SCROLLBAR", "", WS_CHILD | SBS_HORZ, 0, 0, 100, 17,
                            create(WS_POPUP, {0, 0, 200, 200}), HMENU(), session().host_instance(), nullptr);
    // Starting at -1 shows that the zeros below were really written by GetScrollRange.
    int low = -1, high = -1;
    GetScrollRange(bar, SB_CTL, &low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 0);
    // SetScrollPos returns the position it replaces, so 0 here says nothing about whether 5 was
    // accepted. The next line checks that.
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 5, FALSE), 0);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0) << "held within the empty range";
    SetScrollRange(bar, SB_CTL, -10, 10, FALSE);
    // The request for 50 is held at the upper bound 10, while the return value is still the old 0.
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 50, FALSE), 0);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 10);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, -50, FALSE), 10) << "the previous position";
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), -10);
    // The position is -10 at this point, so the new range 0 to 5 has to lift it to its lower
    // bound.
    SetScrollRange(bar, SB_CTL, 0, 5, FALSE);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0) << "a new range moves the position into it";
    EXPECT_EQ(SendMessage(bar, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);

    // The result tells whether the arrows' state changed, which is why repeating the same call
    // gives FALSE and enabling them again gives TRUE.
    EXPECT_TRUE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_LTUP));
    EXPECT_FALSE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_LTUP)) << "no change";
    EXPECT_TRUE(EnableScrollBar(bar, SB_CTL, ESB_ENABLE_BOTH));
    EXPECT_FALSE(EnableScrollBar(HWND(WORD(0x7FFC)), SB_CTL, ESB_DISABLE_BOTH));
}

TEST_F(ScrollBarTest, AlignedStylesTakeTheStandardThicknessAtOneEdge) {
    HWND p = create(WS_POPUP, {0, 0, 300, 300});
    // Each bar is requested as a 100 x 100 square from 10 to 110. An aligned one shrinks to 17
    // pixels at its edge: bottom alignment gives a top of 110 - 17 = 93. The last case has no
    // alignment style and keeps the full square.
    struct Case {
        DWORD style;
        RECT expected;
    } cases[] = {
        {SBS_HORZ | SBS_TOPALIGN, {10, 10, 110, 27}},
        {SBS_HORZ | SBS_BOTTOMALIGN, {10, 93, 110, 110}},
        {SBS_VERT | SBS_LEFTALIGN, {10, 10, 27, 110}},
        {SBS_VERT | SBS_RIGHTALIGN, {93, 10, 110, 110}},
        {SBS_SIZEBOX | SBS_SIZEBOXBOTTOMRIGHTALIGN, {93, 93, 110, 110}},
        {SBS_SIZEBOX | SBS_SIZEBOXTOPLEFTALIGN, {10, 10, 27, 27}},
        {SBS_VERT, {10, 10, 110, 110}},
    };
    for (const Case& c : cases) {
        HWND bar = CreateWindow("SCROLLBAR", "", WS_CHILD | c.style, 10, 10, 100, 100, p, HMENU(),
                                session().host_instance(), nullptr);
        RECT r;
        // GetWindowRect answers in screen coordinates. They equal the child's own coordinates here
        // because the popup sits at (0, 0) and has no border.
        GetWindowRect(bar, &r);
        EXPECT_EQ(r.left, c.expected.left) << std::hex << c.style;
        EXPECT_EQ(r.top, c.expected.top) << std::hex << c.style;
        EXPECT_EQ(r.right, c.expected.right) << std::hex << c.style;
        EXPECT_EQ(r.bottom, c.expected.bottom) << std::hex << c.style;
    }
}

TEST_F(ScrollBarTest, HoldingAnArrowRepeatsOnTheSessionClock) {
    HWND bar = parent_with_bar();
    WORD b = bar.value();
    // The point lies in the down arrow, which spans 121 to 137 down the screen. The first message
    // must come from the press itself, before any time passes.
    kxhost::move_mouse(28, 128);
    kxhost::press_button();
    EXPECT_EQ(scrolls(), (std::vector<Scroll>{{SB_LINEDOWN, 0, b}}));
    // Stopping one millisecond short and then adding it pins the first repeat to the exact delay.
    // Later repeats use the interval instead.
    wait(scroll_repeat_delay - 1);
    EXPECT_EQ(scrolls().size(), 1u) << "not before the first delay";
    wait(1);
    EXPECT_EQ(scrolls().size(), 2u);
    wait(scroll_repeat_interval);
    EXPECT_EQ(scrolls().size(), 3u);
    kxhost::move_mouse(100, 128); // off the arrow: the steps pause
    wait(scroll_repeat_interval * 3);
    EXPECT_EQ(scrolls().size(), 3u);
    kxhost::move_mouse(28, 128);
    wait(scroll_repeat_interval);
    EXPECT_EQ(scrolls().size(), 4u) << "back on the arrow";
    kxhost::release_button();
    // The release adds SB_ENDSCROLL as the fifth entry after four line steps, so the count of 5
    // below means that no repeat outlived the button.
    EXPECT_EQ(scrolls().back(), (Scroll{SB_ENDSCROLL, 0, b}));
    wait(scroll_repeat_interval * 4);
    EXPECT_EQ(scrolls().size(), 5u) << "nothing after the release";
    EXPECT_EQ(GetCapture(), HWND());
}

TEST_F(ScrollBarTest, PagingStopsWhenTheThumbReachesTheMouse) {
    HWND bar = parent_with_bar();
    // Plays the owner's part: a bar only reports paging, and the owner has to move the thumb. Each
    // page adds 20, and returning nullopt leaves the message without an answer from here.
    answers[parent.value()] = [bar](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_VSCROLL && wp == SB_PAGEDOWN)
            SetScrollPos(bar, SB_CTL, GetScrollPos(bar, SB_CTL) + 20, TRUE);
        return std::nullopt;
    };
    kxhost::move_mouse(28, 100); // 64 pixels into the shaft: the thumb gets there after 3 pages
    kxhost::press_button();
    // Six waits allow more repeats than are needed. The press pages to 20 and two repeats reach 40
    // and 60. The thumb then starts at 60 and covers the mouse at 64, so the remaining waits must
    // add nothing.
    for (int i = 0; i < 6; ++i)
        wait(scroll_repeat_delay);
    kxhost::release_button();
    auto codes = scrolls();
    ASSERT_EQ(codes.size(), 4u);
    EXPECT_EQ(codes[2].code, SB_PAGEDOWN);
    EXPECT_EQ(codes[3].code, SB_ENDSCROLL);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 60);
}

TEST_F(ScrollBarTest, TheThumbFollowsTheMouseButThePositionStaysTheOwnersToSet) {
    HWND bar = parent_with_bar();
    WORD b = bar.value();
    // The grab offset is kept during the drag: moving from 40 to 60 shifts the thumb by 20 pixels
    // and reports 20. The move to 300 is held at the end of the range, 70.
    kxhost::move_mouse(28, 40); // on the thumb, 4 pixels below its top
    kxhost::press_button();
    kxhost::move_mouse(28, 60);
    kxhost::move_mouse(28, 300); // beyond the end
    kxhost::release_button();
    EXPECT_EQ(scrolls(), (std::vector<Scroll>{{SB_THUMBTRACK, 20, b},
                                              {SB_THUMBTRACK, 70, b},
                                              {SB_THUMBPOSITION, 70, b},
                                              {SB_ENDSCROLL, 0, b}}));
    // No answer is installed for this parent, so nothing calls SetScrollPos and the position stays
    // 0 although 70 was reported.
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
}

TEST_F(ScrollBarTest, KeysScrollAFocusedBarAndDisabledArrowsIgnoreTheMouse) {
    HWND bar = parent_with_bar(SBS_HORZ | WS_TABSTOP, {20, 20, 137, 37});
    WORD b = bar.value();
    kxhost::click_at(130, 28); // the right arrow, which also takes the focus
    EXPECT_EQ(GetFocus(), bar);
    // The click has logged scroll messages of its own, which must go before the keys are counted.
    clear_log();
    for (UINT key : {VK_RIGHT, VK_LEFT, VK_NEXT, VK_PRIOR, VK_HOME, VK_END})
        kxhost::tap_key(key);
    auto got = scrolls(WM_HSCROLL);
    std::vector<WPARAM> codes;
    for (const Scroll& s : got)
        codes.push_back(s.code);
    // A tap is a press and a release, so each of the six keys yields its code followed by
    // SB_ENDSCROLL, twelve entries in all.
    EXPECT_EQ(codes, (std::vector<WPARAM>{SB_LINEDOWN, SB_ENDSCROLL, SB_LINEUP, SB_ENDSCROLL, SB_PAGEDOWN,
                                          SB_ENDSCROLL, SB_PAGEUP, SB_ENDSCROLL, SB_TOP, SB_ENDSCROLL,
                                          SB_BOTTOM, SB_ENDSCROLL}));
    EXPECT_EQ(got[0].bar, b);

    EnableScrollBar(bar, SB_CTL, ESB_DISABLE_RTDN);
    clear_log();
    kxhost::click_at(130, 28);
    EXPECT_TRUE(scrolls(WM_HSCROLL).empty());
    // The left arrow spans 20 to 36, so 25 hits it. Only the right one was disabled.
    kxhost::click_at(25, 28);
    EXPECT_EQ(scrolls(WM_HSCROLL).front().code, SB_LINEUP) << "the other arrow still works";
}

TEST_F(ScrollBarTest, AWindowsOwnBarRepeatsToo) {
    HWND w = create_in_program(WS_POPUP | WS_VISIBLE | WS_VSCROLL, {0, 0, 200, 200});
    // Assigned by hand because parent_with_bar() is not used here, and scrolls() must read the log
    // of the window that owns the bar.
    parent = w;
    kxhost::move_mouse(190, 5); // the up arrow
    kxhost::press_button();
    wait(scroll_repeat_delay);
    kxhost::release_button();
    // One step comes from the press and one from the delay. The third field is 0 because a
    // window's own bar has no control handle to send.
    EXPECT_EQ(scrolls(), (std::vector<Scroll>{{SB_LINEUP, 0, 0}, {SB_LINEUP, 0, 0}, {SB_ENDSCROLL, 0, 0}}));
}

TEST_F(ScrollBarTest, TheSizeBoxSizesItsParent) {
    HWND frame;
    HWND top = create_in_program(
        WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 200}, "Sized", [&](HWND p, HINSTANCE i) {
            RECT c;
            GetClientRect(p, &c);
            // The whole client area is passed as the rectangle, and the alignment style places the
            // box in its bottom right corner.
            frame = CreateWindow("SCROLLBAR", "",
                                 WS_CHILD | WS_VISIBLE | SBS_SIZEBOX | SBS_SIZEBOXBOTTOMRIGHTALIGN, 0, 0,
                                 c.right, c.bottom, p, HMENU(), i, nullptr);
        });
    RECT box;
    GetWindowRect(frame, &box);
    // The drag moves by 50 across and 30 down. The window starts at 200 x 200 from the origin, so
    // its right and bottom edges end at 250 and 230.
    kxhost::drag({box.left + 5, box.top + 5}, {box.left + 55, box.top + 35});
    RECT r;
    GetWindowRect(top, &r);
    EXPECT_EQ(r.right, 250);
    EXPECT_EQ(r.bottom, 230);
}

TEST_F(ScrollBarTest, Pictures) {
    HWND p = create(WS_POPUP | WS_VISIBLE, {0, 0, 120, 80});
    fill_with(p, RGB(255, 255, 255));
    HINSTANCE inst = session().host_instance();
    HWND h = CreateWindow("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 4, 4, 90, 17, p, HMENU(), inst,
                          nullptr);
    SetScrollRange(h, SB_CTL, 0, 10, FALSE);
    SetScrollPos(h, SB_CTL, 3, FALSE);
    HWND v = CreateWindow("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 98, 4, 17, 72, p, HMENU(), inst,
                          nullptr);
    SetScrollRange(v, SB_CTL, 0, 10, FALSE);
    // Position 10 is the end of the range, so the picture shows the thumb at its limit next to a
    // disabled down arrow.
    SetScrollPos(v, SB_CTL, 10, FALSE);
    EnableScrollBar(v, SB_CTL, ESB_DISABLE_DOWN);
    HWND off = CreateWindow("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | WS_DISABLED | SBS_HORZ, 4, 26, 90, 17, p,
                            HMENU(), inst, nullptr);
    SetScrollRange(off, SB_CTL, 0, 10, FALSE);
    CreateWindow("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_SIZEBOX, 4, 50, 17, 17, p, HMENU(), inst,
                 nullptr);
    // The bars must have painted before the capture, as the ranges and positions above were set
    // without a redraw.
    UpdateWindow(p);
    kxhost::settle();
    expect_matches_golden(kxhost::capture_rect({0, 0, 120, 80}), "scroll_bars");
}

} // namespace
} // namespace wintest
