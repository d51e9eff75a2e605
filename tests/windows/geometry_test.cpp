// Where windows and their client areas lie, and the messages that moving and sizing send.
#include "window_log.h"

namespace wintest {
namespace {

// Checks where windows end up and what they are told about it: frame widths for each style,
// coordinates of nested windows, move and size messages, and the lookup of a window by point.
// FrameTest runs one body over a table of styles, and GeometryTest uses windows it builds itself.
// Message tests call clear_log after creation, so that only the step under test is compared.
struct FrameCase {
    const char* name;
    DWORD style;
    DWORD ex_style;
    RECT insets; // of the client area within the window: left, top, right, bottom
};

class FrameTest : public WindowTest, public ::testing::WithParamInterface<FrameCase> {};

// The metrics of the VGA display: a sizing frame of 4, a dialog frame of 4, a caption of 20 that
// shares its bottom line with the border, scroll bars of 17.
constexpr int frame = 4;
// The shared line is already taken off, 20 - 1 = 19, so the border can be added: the client area
// of a popup with a caption starts 1 + 19 = 20 below the top.
constexpr int caption = 19;
constexpr int bar = 17;

TEST_P(FrameTest, TheClientAreaLiesInsideTheFrameOfTheStyle) {
    const FrameCase& c = GetParam();
    HWND w = create(c.style, {0, 0, 300, 200}, HWND(), "", c.ex_style);
    RECT window, client;
    GetWindowRect(w, &window);
    GetClientRect(w, &client);
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    EXPECT_EQ(origin.x - window.left, c.insets.left);
    EXPECT_EQ(origin.y - window.top, c.insets.top);
    // The client rectangle starts at 0, 0, so its right edge is a width and needs the screen
    // origin added.
    EXPECT_EQ(window.right - (origin.x + client.right), c.insets.right);
    EXPECT_EQ(window.bottom - (origin.y + client.bottom), c.insets.bottom);

    RECT adjusted = client;
    // The style is read back from the window because creation may add bits to the one requested.
    AdjustWindowRectEx(&adjusted, GetWindowLong(w, GWL_STYLE), FALSE, c.ex_style);
    // Only sizes can be compared: adjusted lies around a client area at 0, 0, not at the window's
    // place on the screen.
    EXPECT_EQ(adjusted.right - adjusted.left, window.right - window.left) << "AdjustWindowRect undoes it";
    EXPECT_EQ(adjusted.bottom - adjusted.top, window.bottom - window.top);
}

// Scroll bars take space at the right and bottom only, 1 + 17 = 18, while the left and top keep
// the plain border of 1.
INSTANTIATE_TEST_SUITE_P(
    Styles, FrameTest,
    ::testing::Values(
        FrameCase{"popup", WS_POPUP, 0, {0, 0, 0, 0}},
        FrameCase{"border", WS_POPUP | WS_BORDER, 0, {1, 1, 1, 1}},
        FrameCase{"caption", WS_POPUP | WS_CAPTION, 0, {1, 1 + caption, 1, 1}},
        FrameCase{"sizable", WS_OVERLAPPEDWINDOW, 0, {frame, frame + caption, frame, frame}},
        FrameCase{"dialog", WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME, {4, 4 + caption, 4, 4}},
        FrameCase{"scrolling", WS_POPUP | WS_BORDER | WS_VSCROLL | WS_HSCROLL, 0, {1, 1, 1 + bar, 1 + bar}}),
    [](const auto& info) { return std::string(info.param.name); });

class GeometryTest : public WindowTest {};

TEST_F(GeometryTest, ChildPositionsAreInTheParentsClientCoordinates) {
    HWND top = create(WS_POPUP | WS_BORDER, {100, 50, 400, 350});
    HWND child = create(WS_CHILD | WS_BORDER, {10, 20, 110, 120}, top);
    HWND grandchild = create(WS_CHILD, {5, 6, 15, 16}, child);
    RECT r;
    GetWindowRect(grandchild, &r);
    // Each level adds its offset and the border of the window around it: 100 + 1 + 10 + 1 + 5 =
    // 117.
    EXPECT_EQ(r.left, 100 + 1 + 10 + 1 + 5);
    EXPECT_EQ(r.top, 50 + 1 + 20 + 1 + 6);
    POINT p{3, 4};
    ClientToScreen(grandchild, &p);
    // The grandchild has no border, so its client origin is its window corner.
    EXPECT_EQ(p.x, r.left + 3);
    ScreenToClient(grandchild, &p);
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 4);
}

TEST_F(GeometryTest, MovingAndSizingSendTheirMessages) {
    HWND w = create(WS_POPUP, {0, 0, 100, 100});
    clear_log();
    ASSERT_TRUE(MoveWindow(w, 10, 20, 150, 80, TRUE));
    EXPECT_EQ(messages_of(w), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED,
                                                 WM_MOVE, WM_SIZE}));
    // WM_MOVE and WM_SIZE describe the client area. This popup has no frame, so the numbers equal
    // those passed to MoveWindow.
    auto move = logged(w, WM_MOVE).front();
    EXPECT_EQ(x_of(move.lParam), 10);
    EXPECT_EQ(y_of(move.lParam), 20);
    auto size = logged(w, WM_SIZE).front();
    EXPECT_EQ(x_of(size.lParam), 150);
    EXPECT_EQ(y_of(size.lParam), 80);

    clear_log();
    // The zero width and height are ignored because of SWP_NOSIZE.
    SetWindowPos(w, HWND(), 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(messages_of(w), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}))
        << "no size message when the size stays";
}

TEST_F(GeometryTest, APositionChangingHandlerCanChangeThePosition) {
    HWND w = create(WS_POPUP, {0, 0, 100, 100});
    // The handler edits the WINDOWPOS in place and gives no answer of its own. Only x is changed,
    // so the window lands at 77 instead of 10 while y stays 10.
    answers[w.value()] = [](HWND, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (m == WM_WINDOWPOSCHANGING)
            reinterpret_cast<WINDOWPOS*>(lp)->x = 77;
        return std::nullopt;
    };
    MoveWindow(w, 10, 10, 100, 100, TRUE);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 77);
    EXPECT_EQ(r.top, 10);
}

TEST_F(GeometryTest, TheWindowUnderAPoint) {
    HWND back = create(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
    // Overlaps back between 100 and 200 and is created later, so it lies on top at {150, 150}.
    HWND front = create(WS_POPUP | WS_VISIBLE, {100, 100, 300, 300});
    HWND child = create(WS_CHILD | WS_VISIBLE, {10, 10, 50, 50}, back);
    HWND hidden = create(WS_CHILD, {60, 10, 90, 50}, back);
    EXPECT_EQ(WindowFromPoint({150, 150}), front);
    EXPECT_EQ(WindowFromPoint({20, 20}), child);
    EXPECT_EQ(WindowFromPoint({70, 20}), back) << "hidden windows are passed over";
    EXPECT_FALSE(WindowFromPoint({400, 400}));
    // The point is in the client coordinates of back, which match the screen here because back is
    // a frameless popup at 0, 0.
    EXPECT_EQ(ChildWindowFromPoint(back, {70, 20}), hidden) << "ChildWindowFromPoint counts hidden children";
    // Inside the parent but on no child gives the parent itself; outside the parent gives nothing.
    EXPECT_EQ(ChildWindowFromPoint(back, {150, 20}), back);
    EXPECT_FALSE(ChildWindowFromPoint(back, {250, 20}));
}

} // namespace
} // namespace wintest
