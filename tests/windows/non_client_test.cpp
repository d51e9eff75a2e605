// The non-client area: hit codes of every part, and the frame drawn in the Windows 3.1 style.
#include "golden.h"
#include "window_log.h"

namespace wintest {
namespace {

// Asks the frame of a window which part lies under a point, and checks how the frame is drawn.
// HitTest creates the same window for every HitCase and sends WM_NCHITTEST with one screen point.
// NonClientTest covers the minimised state, single caption pixels and a whole reference picture.
// The drawing tests call settle before they read the screen, so that pending painting is done.
struct HitCase {
    const char* part;
    POINT point;
    int code;
};

class HitTest : public WindowTest, public ::testing::WithParamInterface<HitCase> {};

// A sizable window with both scroll bars at (100, 100) to (300, 250): frame 4, caption 19,
// boxes 18 wide, bars 17.
TEST_P(HitTest, EachPartOfTheFrameAnswersItsCode) {
    HWND w = create(WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE, {100, 100, 300, 250});
    POINT p = GetParam().point;
    // Narrowed to a signed 16-bit value, since hit codes can be negative.
    EXPECT_EQ(static_cast<SHORT>(SendMessage(w, WM_NCHITTEST, 0, MAKELPARAM(WORD(p.x), WORD(p.y)))),
              GetParam().code);
}

// The points follow from the sizes above. The vertical bar covers x from 300 - 4 - 17 = 279 up to
// 296, so 287 hits it; the maximise box starts at 296 - 18 = 278 and the minimise box at 260, so
// 290 and 270 hit them.
INSTANTIATE_TEST_SUITE_P(
    Parts, HitTest,
    ::testing::Values(HitCase{"top_left", {101, 101}, HTTOPLEFT}, HitCase{"top", {200, 101}, HTTOP},
                      HitCase{"top_right", {298, 101}, HTTOPRIGHT}, HitCase{"left", {101, 200}, HTLEFT},
                      HitCase{"right", {298, 180}, HTRIGHT}, HitCase{"bottom_left", {101, 248}, HTBOTTOMLEFT},
                      HitCase{"bottom", {200, 248}, HTBOTTOM},
                      HitCase{"bottom_right", {298, 248}, HTBOTTOMRIGHT},
                      HitCase{"system_menu", {110, 110}, HTSYSMENU},
                      HitCase{"minimise", {270, 110}, HTREDUCE}, HitCase{"maximise", {290, 110}, HTZOOM},
                      HitCase{"caption", {200, 110}, HTCAPTION}, HitCase{"client", {200, 180}, HTCLIENT},
                      HitCase{"vertical_bar", {287, 180}, HTVSCROLL},
                      HitCase{"horizontal_bar", {200, 237}, HTHSCROLL},
                      HitCase{"size_box", {287, 237}, HTGROWBOX}, HitCase{"outside", {50, 50}, HTNOWHERE}),
    [](const auto& info) { return std::string(info.param.part); });

class NonClientTest : public WindowTest {};

TEST_F(NonClientTest, AMinimisedWindowIsAllCaption) {
    HWND w = create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 300, 250});
    ShowWindow(w, SW_MINIMIZE);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(SendMessage(w, WM_NCHITTEST, 0, MAKELPARAM(WORD(r.left + 16), WORD(r.top + 16))), HTCAPTION);
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, r.right - r.left) << "the icon is its client area";
}

TEST_F(NonClientTest, TheCaptionShowsWhetherTheWindowIsActive) {
    HWND a = create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 100}, HWND(), "A");
    kxhost::settle();
    // The point lies on bare caption: y 10 is between the frame and the client area, and x 150 is
    // left of the boxes, which start at 200 - 4 - 36 = 160.
    EXPECT_EQ(pixel(150, 10), GetSysColor(COLOR_ACTIVECAPTION));
    // Creating a second visible window takes the activation from the first, so its caption has to
    // change colour.
    create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {300, 0, 500, 100}, HWND(), "B");
    kxhost::settle();
    EXPECT_EQ(pixel(150, 10), GetSysColor(COLOR_INACTIVECAPTION));
    EXPECT_EQ(pixel(450, 10), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_TRUE(messages_of(a, {WM_NCPAINT}).empty()) << "WM_NCACTIVATE draws the frame itself";
}

TEST_F(NonClientTest, GoldenFramesOfASizableWindowAndADialog) {
    // Created before the main window, so that it is inactive in the picture.
    create(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, {190, 10, 330, 90}, HWND(), "Dialog",
           WS_EX_DLGMODALFRAME);
    HWND main = create(WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE, {10, 10, 180, 130}, HWND(),
                       "Frame");
    // The range is set without redrawing, and the position call after it draws the bar with both
    // values.
    SetScrollRange(main, SB_VERT, 0, 10, FALSE);
    SetScrollPos(main, SB_VERT, 3, TRUE);
    kxhost::settle();
    // The picture shows active and inactive captions, so a wrong activation should stop the test
    // before the comparison.
    ASSERT_EQ(GetActiveWindow(), main);
    expect_matches_golden(kxhost::capture_rect({0, 0, 340, 140}), "frames");
}

} // namespace
} // namespace wintest
