// Creation and destruction: the messages a window receives, in order, and the state it is in
// while it receives them.
#include "window_log.h"

namespace wintest {
namespace {

// Follows windows from creation to destruction and compares the messages they receive, their order
// and the state visible meanwhile. Most tests create windows through the fixture and read its log,
// calling clear_log first when earlier creations would get in the way. Two tests register classes
// of their own, to look at the window during WM_CREATE or to refuse creation. Window procedures
// are plain function pointers that cannot capture, so these tests pass data through static
// variables, which are set again before each use.
class LifecycleTest : public WindowTest {};

TEST_F(LifecycleTest, AVisibleMainWindowFromCreationToItsLastMessage) {
    HWND main = create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 20, 210, 170}, HWND(), "Main");
    // The paint messages are part of the expected list, so the window has to get the chance to
    // paint before it is destroyed.
    kxhost::settle();
    DestroyWindow(main);
    // The order is the point of the comparison: activation and focus arrive between the two
    // position messages of showing, and on the way out the window is hidden first, then loses
    // activation and focus, and only then hears WM_DESTROY.
    EXPECT_EQ(messages_of(main), (std::vector<UINT>{
                                     WM_GETMINMAXINFO,
                                     WM_NCCREATE,
                                     WM_NCCALCSIZE,
                                     WM_CREATE,
                                     WM_SIZE,
                                     WM_MOVE,
                                     WM_SHOWWINDOW,
                                     WM_WINDOWPOSCHANGING,
                                     WM_ACTIVATEAPP,
                                     WM_NCACTIVATE,
                                     WM_ACTIVATE,
                                     WM_SETFOCUS,
                                     WM_WINDOWPOSCHANGED,
                                     WM_PAINT,
                                     WM_ERASEBKGND, // shown and painted
                                     WM_WINDOWPOSCHANGING,
                                     WM_WINDOWPOSCHANGED, // hidden
                                     WM_NCACTIVATE,
                                     WM_ACTIVATE,
                                     WM_ACTIVATEAPP,
                                     WM_KILLFOCUS,
                                     WM_DESTROY,
                                     WM_NCDESTROY,
                                 }));
    EXPECT_FALSE(IsWindow(main));
    EXPECT_FALSE(GetActiveWindow());
    EXPECT_FALSE(GetFocus());
}

TEST_F(LifecycleTest, CreationMessagesCarryTheRequestAndTheWindowIsNotYetVisible) {
    struct Seen {
        bool visible;
        RECT client;
        std::string title;
    };
    std::vector<Seen> seen;
    // Leads the window procedure to the local vector. It is assigned on every run, since the
    // vector of an earlier run no longer exists.
    static std::vector<Seen>* sink;
    sink = &seen;
    WNDCLASS wc{};
    wc.hInstance = session().host_instance();
    wc.lpszClassName = "Watcher";
    wc.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_CREATE) {
            RECT client;
            GetClientRect(w, &client);
            char title[16];
            GetWindowText(w, title, sizeof title);
            // Recorded while CreateWindow is still running; the expectations are checked after it
            // returns.
            sink->push_back({IsWindowVisible(w) != FALSE, client, title});
        }
        return DefWindowProc(w, m, wp, lp);
    };
    ASSERT_TRUE(RegisterClass(&wc));
    HWND main = CreateWindow("Watcher", "Title", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, HWND(),
                             HMENU(), session().host_instance(), nullptr);
    ASSERT_TRUE(main);
    // An assertion, since the lines below index the first element.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].visible) << "WS_VISIBLE takes effect after WM_CREATE";
    EXPECT_EQ(seen[0].title, "Title");
    RECT client;
    GetClientRect(main, &client);
    // The client area already has its final size in WM_CREATE, because WM_NCCALCSIZE comes before
    // it.
    EXPECT_EQ(seen[0].client.right, client.right);
    EXPECT_EQ(seen[0].client.bottom, client.bottom);
    EXPECT_TRUE(IsWindowVisible(main));
}

TEST_F(LifecycleTest, ChildWindowsGetNoMinMaxAndTellTheirParents) {
    HWND parent = create(WS_OVERLAPPED, {0, 0, 200, 200});
    // Drops the messages of the parent's own creation, so that what remains comes from the child.
    clear_log();
    HWND child = create(WS_CHILD, {5, 5, 50, 50}, parent);
    EXPECT_EQ(messages_of(child),
              (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));
    auto notices = logged(parent, WM_PARENTNOTIFY);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].wParam, WM_CREATE);
    // The low word of lParam holds the handle of the child, and wParam says what happened to it.
    EXPECT_EQ(LOWORD(notices[0].lParam), child.value());

    clear_log();
    // Created and destroyed again, so the empty log covers the notices of both events.
    HWND quiet = create(WS_CHILD, {5, 5, 50, 50}, parent, "", WS_EX_NOPARENTNOTIFY);
    DestroyWindow(quiet);
    EXPECT_TRUE(logged(parent, WM_PARENTNOTIFY).empty());
}

TEST_F(LifecycleTest, RefusedCreationEndsWithNcDestroyOnly) {
    for (UINT refusing : {UINT(WM_NCCREATE), UINT(WM_CREATE)}) {
        // The lambda below is the same function in both rounds; this variable tells it which
        // message to refuse.
        static UINT refused;
        refused = refusing;
        WNDCLASS wc{};
        wc.hInstance = session().host_instance();
        static std::vector<UINT> received;
        // A static is initialised only once, so the second round would otherwise still hold the
        // messages of the first.
        received.clear();
        // Each round needs its own name, because a class name that is still registered cannot be
        // registered again.
        wc.lpszClassName = refusing == WM_NCCREATE ? "RefusesNc" : "Refuses";
        wc.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            received.push_back(m);
            // The two messages refuse in different ways: WM_NCCREATE with FALSE, WM_CREATE with
            // -1.
            if (m == refused)
                return m == WM_NCCREATE ? FALSE : -1;
            return DefWindowProc(w, m, wp, lp);
        };
        ASSERT_TRUE(RegisterClass(&wc));
        EXPECT_FALSE(CreateWindow(wc.lpszClassName, "", WS_CHILD, 0, 0, 10, 10,
                                  create(WS_OVERLAPPED, {0, 0, 10, 10}), HMENU(), session().host_instance(),
                                  nullptr));
        // Calling back() on an empty vector is undefined, so the test stops here if no message
        // arrived.
        ASSERT_FALSE(received.empty());
        EXPECT_EQ(received.back(), UINT(WM_NCDESTROY)) << refusing;
        EXPECT_EQ(std::count(received.begin(), received.end(), UINT(WM_DESTROY)), 0) << refusing;
    }
}

TEST_F(LifecycleTest, DestructionTellsTheParentFirstAndEndsItLast) {
    HWND parent = create(WS_OVERLAPPED, {0, 0, 200, 200});
    HWND first = create(WS_CHILD, {0, 0, 50, 50}, parent);
    HWND inner = create(WS_CHILD, {0, 0, 10, 10}, first);
    HWND second = create(WS_CHILD, {60, 0, 110, 50}, parent);
    static int children_during_destroy;
    // Stays -1 if the handler never sees WM_DESTROY, which the expectation of 3 would reveal.
    children_during_destroy = -1;
    answers[parent.value()] = [](HWND w, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_DESTROY)
            children_during_destroy = EnumChildWindows(
                                          w,
                                          [](HWND, LPARAM count) {
                                              // Counts up from -1. The enumeration also enters
                                              // grandchildren, so first, inner and second bring it
                                              // to 2, and the + 1 afterwards makes 3.
                                              ++*reinterpret_cast<int*>(count);
                                              // TRUE keeps the enumeration going; FALSE would end
                                              // it at the first child.
                                              return TRUE;
                                          },
                                          reinterpret_cast<LPARAM>(&children_during_destroy))
                                          ? children_during_destroy + 1
                                          : -1;
        return std::nullopt;
    };
    clear_log();
    ASSERT_TRUE(DestroyWindow(parent));
    std::vector<std::pair<HWND, UINT>> order;
    // The log holds all windows in one sequence, which is what makes the order between parent and
    // children visible.
    for (const Logged& l : log)
        if (l.message == WM_DESTROY || l.message == WM_NCDESTROY)
            order.emplace_back(l.window, l.message);
    // WM_DESTROY travels from the outside in and WM_NCDESTROY from the inside out. Siblings go one
    // after the other: first and its child are finished before second hears anything.
    EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{
                         {parent, WM_DESTROY},
                         {first, WM_DESTROY},
                         {inner, WM_DESTROY},
                         {inner, WM_NCDESTROY},
                         {first, WM_NCDESTROY},
                         {second, WM_DESTROY},
                         {second, WM_NCDESTROY},
                         {parent, WM_NCDESTROY},
                     }));
    EXPECT_EQ(children_during_destroy, 3) << "the children still exist while their parent hears WM_DESTROY";
    for (HWND h : {parent, first, inner, second})
        EXPECT_FALSE(IsWindow(h));
}

TEST_F(LifecycleTest, OwnedWindowsGoBeforeTheirOwner) {
    HWND owner = create(WS_OVERLAPPED, {0, 0, 200, 200});
    // For a popup the window passed as parent becomes its owner, and GetParent returns that owner.
    HWND popup = create(WS_POPUP, {10, 10, 50, 50}, owner);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), owner);
    EXPECT_EQ(GetParent(popup), owner);
    clear_log();
    DestroyWindow(owner);
    std::vector<HWND> destroyed;
    for (const Logged& l : log)
        if (l.message == WM_DESTROY)
            destroyed.push_back(l.window);
    EXPECT_EQ(destroyed, (std::vector<HWND>{popup, owner}));
}

TEST_F(LifecycleTest, TheCreationRectangleIsHeldWithinTheTrackingSizes) {
    // A request of 10 by 10 is below the minimum, so the window is enlarged to the system's
    // smallest tracking size.
    HWND tiny = create(WS_OVERLAPPEDWINDOW, {0, 0, 10, 10});
    RECT r;
    GetWindowRect(tiny, &r);
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXMINTRACK));
    EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYMINTRACK));
    // The child is exempt, which fits with its getting no WM_GETMINMAXINFO on creation.
    HWND child = create(WS_CHILD, {0, 0, 10, 10}, tiny);
    GetWindowRect(child, &r);
    EXPECT_EQ(r.right - r.left, 10) << "child windows are not held";
}

TEST_F(LifecycleTest, OverlappedWindowsAlwaysHaveACaption) {
    HWND plain = create(WS_OVERLAPPED, {0, 0, 200, 100});
    // WS_CAPTION consists of more than one bit, so the masked style is compared with the full
    // mask; a test for non-zero would accept a border alone.
    EXPECT_EQ(GetWindowLong(plain, GWL_STYLE) & (WS_CAPTION | WS_CLIPSIBLINGS),
              LONG(WS_CAPTION | WS_CLIPSIBLINGS));
    // A popup gets no such addition: without a request for a caption it has none of its bits.
    HWND popup = create(WS_POPUP, {0, 0, 200, 100});
    EXPECT_EQ(GetWindowLong(popup, GWL_STYLE) & WS_CAPTION, 0);
}

} // namespace
} // namespace wintest
