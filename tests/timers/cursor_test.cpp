// The cursor: what the display shows of it, its display count, and the rectangle it is kept in.
#include "window_log.h"

namespace wintest {
namespace {

using CursorTest = WindowTest;

TEST_F(CursorTest, TheDisplayDrawsTheCurrentCursorAtTheMouseByItsHotSpot) {
    kxhost::move_mouse(200, 150);
    HCURSOR up = LoadCursor(HINSTANCE(), IDC_UPARROW);
    SetCursor(up);
    kxhost::CursorImage shown = kxhost::capture_cursor();
    ASSERT_TRUE(shown.shown);
    // The position is the mouse's point and not the image's corner: with the hot spot at (15, 6)
    // the corner lies at (185, 144).
    EXPECT_EQ(shown.position.x, 200);
    EXPECT_EQ(shown.position.y, 150);
    EXPECT_EQ(shown.hot_spot.x, 15);
    EXPECT_EQ(shown.hot_spot.y, 6);
    EXPECT_EQ(shown.image.width, GetSystemMetrics(SM_CXCURSOR));
    EXPECT_EQ(shown.mask.width, shown.image.width);
    // The mask is combined with the screen by AND, where white leaves a pixel unchanged.
    EXPECT_EQ(shown.mask.at(0, 0), RGB(255, 255, 255)) << "the corner lets the screen through";
    kxhost::move_mouse(210, 160);
    EXPECT_EQ(kxhost::capture_cursor().position.x, 210) << "it follows the mouse";
    SetCursor(HCURSOR());
    EXPECT_FALSE(kxhost::capture_cursor().shown) << "no cursor";
}

TEST_F(CursorTest, TheDisplayCountHidesTheCursorWhileNegative) {
    SetCursor(LoadCursor(HINSTANCE(), IDC_ARROW));
    // ShowCursor returns the new count, which starts at 0 here. The cursor shows from 0 upwards,
    // so two hiding calls need two showing ones.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_FALSE(kxhost::capture_cursor().shown);
    EXPECT_EQ(ShowCursor(FALSE), -2);
    EXPECT_EQ(ShowCursor(TRUE), -1);
    EXPECT_FALSE(kxhost::capture_cursor().shown) << "a count, not a switch";
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_TRUE(kxhost::capture_cursor().shown);
}

TEST_F(CursorTest, AConfinedCursorStaysInItsRectangle) {
    kxhost::move_mouse(10, 10);
    // Left, top, right and bottom; the last two are exclusive, so the mouse can reach 100 to 199
    // across and 100 to 149 down.
    RECT area{100, 100, 200, 150};
    ClipCursor(&area);
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 100) << "moved in at once";
    EXPECT_EQ(p.y, 100);
    kxhost::move_mouse(300, 300);
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 199) << "the right and bottom are outside";
    EXPECT_EQ(p.y, 149);
    // Setting the position by program is held to the rectangle as well: 0 becomes 100, while 120
    // is already inside.
    SetCursorPos(0, 120);
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 100);
    RECT got;
    GetClipCursor(&got);
    EXPECT_EQ(got.right, 200);
    // Null lifts the confinement, and the rectangle reported is then the whole screen.
    ClipCursor(nullptr);
    kxhost::move_mouse(300, 300);
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 300);
    GetClipCursor(&got);
    EXPECT_EQ(got.right, GetSystemMetrics(SM_CXSCREEN));
}

TEST_F(CursorTest, TheClassCursorShowsOverTheClientAreaAndTheSizingArrowsOverTheFrame) {
    HCURSOR cross = LoadCursor(HINSTANCE(), IDC_CROSS);
    WNDCLASS wc{};
    wc.lpfnWndProc = &DefWindowProc;
    wc.hInstance = session().host_instance();
    wc.hCursor = cross;
    wc.lpszClassName = "Crossed";
    RegisterClass(&wc);
    // The window covers 100 to 299 across and 100 to 249 down, so (200, 180) lies in the client
    // area and (299, 180) on the last column of the right frame.
    HWND w = CreateWindow("Crossed", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 150, HWND(),
                          HMENU(), session().host_instance(), nullptr);
    ASSERT_TRUE(w);
    kxhost::move_mouse(200, 180);
    EXPECT_EQ(GetCursor(), cross);
    kxhost::move_mouse(299, 180);
    // Loading a system cursor again yields the same shared handle, which is why handles can be
    // compared.
    EXPECT_EQ(GetCursor(), LoadCursor(HINSTANCE(), IDC_SIZEWE));
}

} // namespace
} // namespace wintest
