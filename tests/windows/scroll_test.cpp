// Scrolling: ScrollWindow moves the pixels and has only what they uncover painted, also where a
// window in front covered the source; ScrollDC does the same on a DC and tells what is uncovered.
#include "window_log.h"

namespace wintest {
namespace {

constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF white = RGB(255, 255, 255);

// Rows of a colour of their own, so that moved pixels tell where they came from.
COLORREF row_colour(int y) {
    // For the 100 rows the red part runs from 0 to 198 in steps of two, so it fits a byte and no
    // two rows share a colour. Row 10, for example, is RGB(20, 0, 0). White has green and blue
    // parts and cannot be taken for a row.
    return RGB(BYTE(y * 2), 0, 0);
}

class ScrollTest : public WindowTest {
protected:
    // A frameless 100 x 100 popup at (0, 0) whose rows are drawn in their colours.
    HWND striped() {
        HWND w = create(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
        // The first WM_PAINT has to be over before the rows are drawn, as its background would go
        // over them.
        kxhost::settle();
        HDC hdc = GetDC(w);
        for (int y = 0; y < 100; ++y) {
            RECT row{0, y, 100, y + 1};
            HBRUSH brush = CreateSolidBrush(row_colour(y));
            FillRect(hdc, &row, brush);
            DeleteObject(brush);
        }
        ReleaseDC(w, hdc);
        // Installed only after the rows are drawn, so painted starts without the first paint. Each
        // later paint records its rectangle and leaves white behind, which tells painted places
        // from moved ones.
        answers[w.value()] = [this](HWND hwnd, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m != WM_PAINT)
                return std::nullopt;
            PAINTSTRUCT ps;
            HDC paint = BeginPaint(hwnd, &ps);
            painted.push_back(ps.rcPaint);
            HBRUSH brush = CreateSolidBrush(white);
            FillRect(paint, &ps.rcPaint, brush);
            DeleteObject(brush);
            EndPaint(hwnd, &ps);
            return 0;
        };
        return w;
    }
    static bool same(const RECT& a, const RECT& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }

    std::vector<RECT> painted;
};

TEST_F(ScrollTest, OnlyTheUncoveredStripIsPainted) {
    HWND w = striped();
    // Row 10 moves to row 0 and row 99 to row 89, which leaves rows 90 to 100 without a source.
    ScrollWindow(w, 0, -10, nullptr, nullptr);
    UpdateWindow(w);
    ASSERT_EQ(painted.size(), 1u) << "one paint";
    EXPECT_TRUE(same(painted[0], RECT{0, 90, 100, 100}));
    EXPECT_EQ(pixel(50, 0), row_colour(10)) << "the rows moved up";
    EXPECT_EQ(pixel(50, 89), row_colour(99));
    EXPECT_EQ(pixel(50, 95), white);

    painted.clear();
    RECT part{20, 20, 60, 60};
    // The same rectangle is the scrolled part and the clip. Moving it right by 5 uncovers columns
    // 20 to 25, and column 19 still shows the first scroll: at row 30 the colour of row 40.
    ScrollWindow(w, 5, 0, &part, &part);
    RECT r;
    ASSERT_TRUE(GetUpdateRect(w, &r, FALSE));
    EXPECT_TRUE(same(r, RECT{20, 20, 25, 60})) << "within the scrolled part only";
    UpdateWindow(w);
    EXPECT_EQ(painted.size(), 1u);
    EXPECT_EQ(pixel(19, 30), row_colour(40)) << "outside the part nothing moved";
}

TEST_F(ScrollTest, PixelsThatAWindowInFrontHidGetPaintedToo) {
    HWND w = striped();
    HWND front = create(WS_POPUP | WS_VISIBLE, {0, 0, 100, 20});
    fill_with(front, red);
    kxhost::settle();
    painted.clear();
    // The front window hides rows 0 to 20, so their pixels cannot be copied to rows 10 to 30.
    // Together with the uncovered rows 0 to 10 this makes rows 0 to 30 invalid. Row 30 was visible
    // and moves to row 40.
    ScrollWindow(w, 0, 10, nullptr, nullptr);
    UpdateWindow(w);
    ASSERT_FALSE(painted.empty());
    // The box around all the paints is compared, so it does not matter in how many pieces they
    // come.
    RECT all{};
    for (const RECT& p : painted)
        UnionRect(&all, &all, &p);
    EXPECT_EQ(all.top, 0) << "the strip at the top, under the window in front";
    EXPECT_EQ(all.bottom, 30) << "and the band the hidden rows would have filled, no further";
    EXPECT_EQ(pixel(50, 40), row_colour(30));
    EXPECT_EQ(pixel(50, 25), white);
    EXPECT_EQ(pixel(50, 10), red) << "the window in front stays";
}

TEST_F(ScrollTest, ScrollDcMovesPixelsAndTellsWhatTheyUncover) {
    HWND w = striped();
    painted.clear();
    HDC hdc = GetDC(w);
    // The region has to exist before the call, which replaces its empty content. The test still
    // owns it and deletes it below.
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    RECT box;
    ASSERT_TRUE(ScrollDC(hdc, 0, 20, nullptr, nullptr, update, &box));
    ReleaseDC(w, hdc);
    EXPECT_TRUE(same(box, RECT{0, 0, 100, 20}));
    RECT region_box;
    GetRgnBox(update, &region_box);
    EXPECT_TRUE(same(region_box, box));
    DeleteObject(update);
    EXPECT_EQ(pixel(50, 30), row_colour(10));
    // A paint that was still waiting would be delivered here, so an empty list afterwards shows
    // that ScrollDC left the window valid.
    kxhost::settle();
    EXPECT_TRUE(painted.empty()) << "nothing invalidated";
}

} // namespace
} // namespace wintest
