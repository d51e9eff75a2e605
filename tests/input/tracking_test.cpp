// The default window procedure's use of the mouse on the frame: moving and sizing with the
// tracking frame, the caption boxes, the window's own scroll bars. The windows belong to a
// program task, which runs the tracking loops while the host moves the mouse.
#include "window_log.h"

namespace wintest {
namespace {

class TrackingTest : public WindowTest {
protected:
    // A sizable window at (100, 100) to (300, 250): frame 4, caption 19.
    HWND window(DWORD extra_style = 0) {
        return create_in_program(WS_OVERLAPPEDWINDOW | WS_VISIBLE | extra_style, {100, 100, 300, 250},
                                 "Tracked");
    }
    RECT rect_of(HWND w) const {
        RECT r;
        GetWindowRect(w, &r);
        return r;
    }
    std::vector<std::pair<WPARAM, int>> scrolls(HWND w) const {
        std::vector<std::pair<WPARAM, int>> result;
        for (const Logged& l : logged(w, WM_VSCROLL))
            result.emplace_back(l.wParam, x_of(l.lParam));
        return result;
    }
};

TEST_F(TrackingTest, DraggingTheCaptionMovesTheWindowWithAFrameShownMeanwhile) {
    HWND w = window();
    COLORREF desktop = GetSysColor(COLOR_BACKGROUND);
    ASSERT_EQ(pixel(151, 260), desktop);
    kxhost::move_mouse(200, 110);
    kxhost::press_button();
    kxhost::move_mouse(250, 160);
    EXPECT_EQ(pixel(151, 260), desktop ^ 0xFFFFFF) << "the frame is drawn inverted where the window would go";
    EXPECT_EQ(rect_of(w).left, 100) << "the window stays until the button goes up";
    kxhost::release_button();
    RECT r = rect_of(w);
    EXPECT_EQ(r.left, 150);
    EXPECT_EQ(r.top, 150);
    EXPECT_EQ(r.right, 350);
    EXPECT_EQ(pixel(120, 120), desktop) << "the frame is gone and the old place repainted";
    EXPECT_EQ(logged(w, WM_SYSCOMMAND).at(0).wParam, SC_MOVE + HTCAPTION);
}

TEST_F(TrackingTest, EscapeCancelsTheMove) {
    HWND w = window();
    kxhost::move_mouse(200, 110);
    kxhost::press_button();
    kxhost::move_mouse(250, 160);
    kxhost::tap_key(VK_ESCAPE);
    kxhost::release_button();
    EXPECT_EQ(rect_of(w).left, 100);
    EXPECT_EQ(pixel(151, 260), GetSysColor(COLOR_BACKGROUND));
}

TEST_F(TrackingTest, DraggingTheFrameSizesTheWindowWithinItsTrackingSizes) {
    HWND w = window();
    kxhost::drag({299, 249}, {349, 299});
    RECT r = rect_of(w);
    EXPECT_EQ(r.right, 350);
    EXPECT_EQ(r.bottom, 300);
    EXPECT_EQ(r.left, 100) << "the opposite corner stays";

    answers[w.value()] = [](HWND, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (m == WM_GETMINMAXINFO)
            reinterpret_cast<MINMAXINFO*>(lp)->ptMinTrackSize = POINT{150, 120};
        return std::nullopt;
    };
    kxhost::drag({101, 101}, {300, 290}); // the top left corner, far beyond the bottom right
    r = rect_of(w);
    EXPECT_EQ(r.right - r.left, 150);
    EXPECT_EQ(r.bottom - r.top, 120);
    EXPECT_EQ(r.right, 350);
}

TEST_F(TrackingTest, TheCaptionBoxesMinimiseMaximiseAndRestore) {
    HWND w = window();
    kxhost::click_at(290, 110); // the maximise box at the right end of the caption
    EXPECT_TRUE(IsZoomed(w));
    RECT r = rect_of(w);
    int frame = GetSystemMetrics(SM_CXFRAME);
    kxhost::double_click_at(200, r.top + frame + 5);
    EXPECT_FALSE(IsZoomed(w)) << "a double click on the caption restores";
    EXPECT_EQ(rect_of(w).left, 100);
    kxhost::click_at(272, 110); // the minimise box, left of the maximise box
    EXPECT_TRUE(IsIconic(w));
}

TEST_F(TrackingTest, ABoxTakesEffectOnlyWhenTheButtonGoesUpOverIt) {
    HWND w = window();
    kxhost::drag({290, 110}, {200, 200});
    EXPECT_FALSE(IsZoomed(w));
}

TEST_F(TrackingTest, ADoubleClickOnTheSystemMenuBoxCloses) {
    HWND w = window();
    kxhost::double_click_at(110, 110);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(logged(w, WM_CLOSE).size(), 1u);
}

TEST_F(TrackingTest, TheWindowsScrollBarScrollsByLineAndByThumb) {
    HWND w = window(WS_VSCROLL);
    SetScrollRange(w, SB_VERT, 0, 100, TRUE);
    // The bar: x 280 to 295 inside its outline, arrows 15 high at 124 and 230, the thumb at 139.
    kxhost::click_at(287, 237);
    EXPECT_EQ(scrolls(w), (std::vector<std::pair<WPARAM, int>>{{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}));
    clear_log();
    kxhost::click_at(287, 200);
    EXPECT_EQ(scrolls(w).at(0).first, SB_PAGEDOWN);
    clear_log();
    kxhost::drag({287, 145}, {287, 183});
    auto s = scrolls(w);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0], (std::pair<WPARAM, int>{SB_THUMBTRACK, 50}));
    EXPECT_EQ(s[1], (std::pair<WPARAM, int>{SB_THUMBPOSITION, 50}));
    EXPECT_EQ(s[2].first, SB_ENDSCROLL);
}

TEST_F(TrackingTest, AnEmptyRangeHidesTheWindowsScrollBar) {
    HWND w = window(WS_VSCROLL);
    RECT before;
    GetClientRect(w, &before);
    SetScrollRange(w, SB_VERT, 0, 0, TRUE);
    EXPECT_FALSE(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL);
    RECT after;
    GetClientRect(w, &after);
    EXPECT_EQ(after.right - before.right, GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(SetScrollPos(w, SB_VERT, 5, FALSE), 0);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 0) << "held within the range";
}

} // namespace
} // namespace wintest
