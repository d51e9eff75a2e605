// Painting: update regions, WM_PAINT made when nothing else waits, BeginPaint with the erase
// message, DCs clipped to what a window may show, exposure, ScrollWindow.
#include "window_log.h"

namespace wintest {
namespace {

constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF green = RGB(0, 255, 0);
constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF white = RGB(255, 255, 255);

class PaintTest : public WindowTest {
protected:
    // A popup without frame: its client area is its window rectangle on the screen.
    HWND painted(RECT rect, COLORREF colour, DWORD style = 0, HWND parent = HWND()) {
        // The window is created hidden unless style says otherwise, so the fill below is
        // registered before the first WM_PAINT can arrive. With a parent, rect is in the parent's
        // client coordinates.
        HWND w = create((parent ? WS_CHILD : WS_POPUP) | style, rect, parent);
        fill_with(w, colour);
        // SW_SHOWNA shows the window without activating it, so stacking several windows in a test
        // does not move the activation.
        ShowWindow(w, SW_SHOWNA);
        return w;
    }
};

TEST_F(PaintTest, ClipRectanglesCombineWithThePaintDCsUpdateRegion) {
    HWND w = painted({0, 0, 100, 100}, white);
    kxhost::settle();
    // An answer is asked before the fill, so from here on this handler paints instead of the white
    // fill. The white that settle has already painted is the background the checks compare
    // against.
    answers[w.value()] = [](HWND window, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(window, &ps);
        ExcludeClipRect(hdc, 0, 0, 10, 10);
        // Red may land only where all three limits agree: inside the 50 x 50 update region,
        // outside the 10 x 10 corner, and above row 40. So (20, 20) turns red, while (20, 45) is
        // inside the update region but below row 40.
        IntersectClipRect(hdc, 0, 0, 100, 40);
        RECT all{0, 0, 100, 100};
        HBRUSH brush = CreateSolidBrush(red);
        FillRect(hdc, &all, brush);
        DeleteObject(brush);
        EndPaint(window, &ps);
        return 0;
    };
    RECT update{0, 0, 50, 50};
    InvalidateRect(w, &update, FALSE);
    kxhost::settle();
    EXPECT_EQ(pixel(5, 5), white) << "excluded";
    EXPECT_EQ(pixel(20, 20), red);
    EXPECT_EQ(pixel(20, 45), white) << "outside the intersection";
    EXPECT_EQ(pixel(70, 20), white) << "outside the update region";
}

TEST_F(PaintTest, UpdateRegionsGrowWithInvalidationAndShrinkWithValidation) {
    HWND w = create(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    kxhost::settle();
    RECT r;
    EXPECT_FALSE(GetUpdateRect(w, &r, FALSE));
    // The two rectangles do not touch, and GetUpdateRect reports the box around both: left 10 from
    // a, top 5 from b, right 40 from b, bottom 20 from a.
    RECT a{10, 10, 20, 20}, b{30, 5, 40, 15};
    InvalidateRect(w, &a, FALSE);
    InvalidateRect(w, &b, FALSE);
    ASSERT_TRUE(GetUpdateRect(w, &r, FALSE));
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 5);
    EXPECT_EQ(r.right, 40);
    EXPECT_EQ(r.bottom, 20);
    // Only b remains after this, so the box's left edge goes from 10 to 30.
    ValidateRect(w, &a);
    GetUpdateRect(w, &r, FALSE);
    EXPECT_EQ(r.left, 30);
    RECT outside{200, 200, 300, 300};
    // The region is emptied first, so that the next check sees only what the rectangle outside the
    // client area adds, which is nothing.
    ValidateRect(w, nullptr);
    InvalidateRect(w, &outside, FALSE);
    EXPECT_FALSE(GetUpdateRect(w, &r, FALSE)) << "only the client area can be invalid";
    HWND hidden = create(WS_POPUP, {0, 0, 100, 100});
    InvalidateRect(hidden, nullptr, TRUE);
    EXPECT_FALSE(GetUpdateRect(hidden, &r, FALSE)) << "a hidden window has nothing to paint";
}

TEST_F(PaintTest, PaintComesWhenNothingElseWaitsAndStaysUntilValidated) {
    HWND w = create(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    kxhost::settle();
    // Neither message is dispatched in this test, so no BeginPaint runs. The window stays invalid
    // until the ValidateRect further down, and PM_REMOVE alone cannot end the WM_PAINT messages.
    InvalidateRect(w, nullptr, FALSE);
    PostMessage(w, WM_USER, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER) << "posted messages come first";
    ASSERT_TRUE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_PAINT);
    EXPECT_EQ(msg.hwnd, w);
    ASSERT_TRUE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) << "not taken out: it is made again";
    EXPECT_EQ(msg.message, WM_PAINT);
    EXPECT_FALSE(PeekMessage(&msg, HWND(), WM_USER, WM_USER, PM_REMOVE)) << "outside the filter";
    ValidateRect(w, nullptr);
    EXPECT_FALSE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE));
}

TEST_F(PaintTest, BeginPaintErasesOnlyWhenAskedAndValidates) {
    HWND w = create(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    kxhost::settle();
    // Static, because the handler stays in answers until TearDown, after the locals of the test
    // body are gone.
    static bool erase_answer;
    answers[w.value()] = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_ERASEBKGND)
            return erase_answer;
        return std::nullopt;
    };
    struct Case {
        BOOL erase;
        bool answer;
        int erase_messages;
        BOOL fErase;
    };
    // Without an erase request no message is sent. With one, the answer decides fErase: true means
    // the background is done, so fErase is FALSE; false leaves the erasing to the painter, so
    // fErase is TRUE.
    for (Case c : {Case{FALSE, true, 0, FALSE}, Case{TRUE, true, 1, FALSE}, Case{TRUE, false, 1, TRUE}}) {
        erase_answer = c.answer;
        // Cleared in each round, so that the count covers only the erase message of this
        // BeginPaint.
        clear_log();
        RECT part{10, 10, 30, 30};
        InvalidateRect(w, &part, c.erase);
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(w, &ps);
        EXPECT_TRUE(hdc);
        EXPECT_EQ(int(messages_of(w, {WM_ERASEBKGND}).size()), c.erase_messages) << c.erase;
        EXPECT_EQ(ps.fErase, c.fErase) << c.erase << c.answer;
        EXPECT_EQ(ps.rcPaint.left, 10);
        EXPECT_EQ(ps.rcPaint.bottom, 30);
        EndPaint(w, &ps);
        RECT r;
        // Nothing was drawn, yet the region is empty: BeginPaint validates by itself, which also
        // gives the next round a clean start.
        EXPECT_FALSE(GetUpdateRect(w, &r, FALSE));
    }
}

TEST_F(PaintTest, UpdateWindowPaintsAtOnceParentsBeforeChildren) {
    HWND parent = painted({0, 0, 100, 100}, red);
    HWND child = painted({10, 10, 50, 50}, green, 0, parent);
    kxhost::settle();
    // Only the parent is invalidated here; the child's paint has to follow from that.
    InvalidateRect(parent, nullptr, TRUE);
    clear_log();
    // UpdateWindow sends WM_PAINT straight to the window procedure, so the log and the pixels can
    // be checked without settling. The order matters: the parent's red also covers the child's
    // area, and the child's green has to come after it.
    UpdateWindow(parent);
    std::vector<HWND> painted_in_order;
    for (const Logged& l : log)
        if (l.message == WM_PAINT)
            painted_in_order.push_back(l.window);
    EXPECT_EQ(painted_in_order, (std::vector<HWND>{parent, child}))
        << "a parent without WS_CLIPCHILDREN passes its invalid part to the children it covers";
    EXPECT_EQ(pixel(5, 5), red);
    EXPECT_EQ(pixel(20, 20), green);
}

TEST_F(PaintTest, ClipChildrenKeepsAParentOffItsChildren) {
    for (DWORD style : {DWORD(0), DWORD(WS_CLIPCHILDREN)}) {
        HWND parent = painted({0, 0, 100, 100}, red, style);
        HWND child = painted({10, 10, 50, 50}, green, 0, parent);
        kxhost::settle();
        // Changing the fill invalidates nothing. It only makes an unwanted repaint of the child
        // visible, as blue instead of green or white.
        fill_with(child, blue); // the child would paint blue, were it asked
        HDC hdc = GetDC(parent);
        RECT all{0, 0, 100, 100};
        FillRect(hdc, &all, HBRUSH(GetStockObject(WHITE_BRUSH).value()));
        ReleaseDC(parent, hdc);
        // The point (20, 20) lies in the child. Without WS_CLIPCHILDREN the parent's white goes
        // over it; with the style the child's green stays.
        EXPECT_EQ(pixel(20, 20), style ? green : white) << style;
        DestroyWindow(parent);
    }
}

TEST_F(PaintTest, ClipSiblingsKeepsAChildOffTheSiblingsAboveIt) {
    HWND parent = painted({0, 0, 100, 100}, red, WS_CLIPCHILDREN);
    // New children go below their siblings, so this first one is the upper of the two. They
    // overlap from 30 to 50 in both directions, which makes (40, 40) the contested point and (60,
    // 60) one that only the lower child has.
    painted({10, 10, 50, 50}, green, 0, parent);
    painted({30, 30, 70, 70}, blue, WS_CLIPSIBLINGS, parent);
    kxhost::settle();
    EXPECT_EQ(pixel(40, 40), green) << "the lower child does not paint over the upper one";
    EXPECT_EQ(pixel(60, 60), blue);
}

TEST_F(PaintTest, AMovedWindowUncoversOnlyWhatItCovered) {
    HWND back = painted({0, 0, 200, 100}, red);
    HWND front = painted({20, 20, 60, 60}, green);
    kxhost::settle();
    EXPECT_EQ(pixel(30, 30), green);
    clear_log();
    // The window goes from columns 20 to 60 to columns 120 to 160, still in front of the back
    // window, so the old and the new place do not overlap.
    MoveWindow(front, 120, 20, 40, 40, TRUE);
    RECT r;
    // Asked before settling, since the paint that settling brings would empty the region.
    ASSERT_TRUE(GetUpdateRect(back, &r, FALSE));
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(r.right, 60) << "the part of the back window that the front window covered, and no more";
    kxhost::settle();
    EXPECT_EQ(pixel(30, 30), red);
    EXPECT_EQ(pixel(130, 30), green);
}

TEST_F(PaintTest, DestroyingAWindowRepaintsTheDesktopBelowIt) {
    HWND w = painted({10, 10, 60, 60}, green);
    kxhost::settle();
    EXPECT_EQ(pixel(20, 20), green);
    DestroyWindow(w);
    // There is no settle before this check: the desktop colour must be there as soon as
    // DestroyWindow returns.
    EXPECT_EQ(pixel(20, 20), GetSysColor(COLOR_BACKGROUND));
}

TEST_F(PaintTest, ScrollWindowMovesThePixelsAndRepaintsTheUncoveredStrip) {
    HWND w = painted({0, 0, 100, 100}, white);
    kxhost::settle();
    // The mark is drawn outside WM_PAINT and is known only as pixels. If the scroll repainted that
    // place instead of moving it, the mark would be lost.
    HDC hdc = GetDC(w);
    RECT mark{10, 40, 20, 50};
    HBRUSH brush = CreateSolidBrush(blue);
    FillRect(hdc, &mark, brush);
    DeleteObject(brush);
    ReleaseDC(w, hdc);
    HWND child = painted({70, 70, 80, 80}, green, 0, w);
    kxhost::settle();

    // From now on a fresh paint shows as red, while pixels that were only moved keep their white
    // or blue.
    fill_with(w, red);
    // Everything goes up by 30: the mark from rows 40 to 50 to rows 10 to 20, the child's top from
    // 70 to 40. Rows 70 to 100 get no pixels from below and become invalid.
    ScrollWindow(w, 0, -30, nullptr, nullptr);
    RECT r;
    ASSERT_TRUE(GetUpdateRect(w, &r, FALSE));
    EXPECT_EQ(r.top, 70) << "the strip that no pixels moved into";
    EXPECT_EQ(pixel(15, 15), blue) << "the mark moved up with the pixels";
    RECT child_rect;
    GetWindowRect(child, &child_rect);
    EXPECT_EQ(child_rect.top, 40) << "the children move along";
    kxhost::settle();
    EXPECT_EQ(pixel(50, 90), red);
    // These pixels came from row 90, so white here shows that the scrolled part was not painted
    // again.
    EXPECT_EQ(pixel(50, 60), white);
}

TEST_F(PaintTest, AWindowDcReachesTheFrameAClientDcDoesNot) {
    HWND w = create(WS_POPUP | WS_BORDER | WS_VISIBLE, {10, 10, 60, 60});
    kxhost::settle();
    HBRUSH brush = CreateSolidBrush(blue);
    // Larger than the window on each side, so that only the clipping of the DC decides what is
    // painted. For the client DC it counts from (11, 11) on the screen, for the window DC from
    // (10, 10).
    RECT all{-5, -5, 100, 100};
    HDC client = GetDC(w);
    FillRect(client, &all, brush);
    ReleaseDC(w, client);
    EXPECT_EQ(pixel(10, 10), RGB(0, 0, 0)) << "the border stays";
    EXPECT_EQ(pixel(11, 11), blue) << "client (0, 0)";
    HDC window = GetWindowDC(w);
    FillRect(window, &all, brush);
    ReleaseDC(w, window);
    EXPECT_EQ(pixel(10, 10), blue);
    // The right and bottom edges of a rectangle are exclusive, so (60, 60) is the first point past
    // the window's corner.
    EXPECT_EQ(pixel(60, 60), GetSysColor(COLOR_BACKGROUND)) << "nothing outside the window";
    DeleteObject(brush);
}

TEST_F(PaintTest, OwnDcStaysTheSameAcrossGetDcAndPaint) {
    WNDCLASS wc{};
    // With CS_OWNDC the window keeps one DC for its whole life, so ReleaseDC does not reset the
    // attributes and BeginPaint hands out the same handle.
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = session().host_instance();
    wc.lpszClassName = "Owning";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND w = create(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50}, HWND(), "", 0, "Owning");
    HDC first = GetDC(w);
    SetTextColor(first, red);
    ReleaseDC(w, first);
    HDC second = GetDC(w);
    EXPECT_EQ(first, second);
    EXPECT_EQ(GetTextColor(second), red) << "its attributes stay";
    ReleaseDC(w, second);
    PAINTSTRUCT ps;
    InvalidateRect(w, nullptr, FALSE);
    EXPECT_EQ(BeginPaint(w, &ps), first);
    EndPaint(w, &ps);
}

} // namespace
} // namespace wintest
