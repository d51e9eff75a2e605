// The window tree: z-order with topmost and owned windows, relations, lookups, enumeration,
// reparenting, properties and extra words.
#include "window_log.h"

namespace wintest {
namespace {

class TreeTest : public WindowTest {
protected:
    // Lists the top-level windows in z-order, the uppermost first. The callback is a plain
    // function pointer and cannot capture, so the address of the result travels in the LPARAM. It
    // stays valid because the enumeration ends before the function returns.
    std::vector<HWND> top_level() const {
        std::vector<HWND> result;
        EnumWindows(
            [](HWND h, LPARAM list) {
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(h);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&result));
        return result;
    }
    // Works like top_level, but goes through the children of one window at every depth, each child
    // followed by its own children.
    std::vector<HWND> descendants(HWND parent) const {
        std::vector<HWND> result;
        EnumChildWindows(
            parent,
            [](HWND h, LPARAM list) {
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(h);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&result));
        return result;
    }
};

TEST_F(TreeTest, NewTopLevelWindowsGoOnTopAndNewChildrenBelowTheirSiblings) {
    HWND a = create(WS_OVERLAPPED, {0, 0, 100, 100});
    HWND b = create(WS_OVERLAPPED, {0, 0, 100, 100});
    EXPECT_EQ(top_level(), (std::vector<HWND>{b, a}));
    HWND first = create(WS_CHILD, {0, 0, 10, 10}, a);
    HWND second = create(WS_CHILD, {0, 0, 10, 10}, a);
    EXPECT_EQ(GetWindow(a, GW_CHILD), first) << "controls keep the order they were made in";
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
    EXPECT_EQ(GetWindow(second, GW_HWNDPREV), first);
    EXPECT_EQ(GetWindow(first, GW_HWNDLAST), second);
    EXPECT_FALSE(GetWindow(second, GW_HWNDNEXT));
    EXPECT_EQ(GetTopWindow(HWND()), b);
    EXPECT_EQ(GetParent(first), a);
    // The word holds the same handle value that GetParent returns as an HWND.
    EXPECT_EQ(GetWindowWord(first, GWW_HWNDPARENT), a.value());
    EXPECT_FALSE(GetParent(a));
    // The top-level windows are the children of the desktop window, so its first child is the
    // uppermost of them.
    EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), b);
}

TEST_F(TreeTest, ZOrderCallsMoveWindowsAmongTheirSiblings) {
    HWND a = create(WS_OVERLAPPED, {0, 0, 100, 100});
    HWND b = create(WS_OVERLAPPED, {0, 0, 100, 100});
    HWND c = create(WS_OVERLAPPED, {0, 0, 100, 100});
    // The order so far is c, b, a, as each new window goes on top. Raising a leaves the other two
    // as they were.
    EXPECT_TRUE(BringWindowToTop(a));
    EXPECT_EQ(top_level(), (std::vector<HWND>{a, c, b}));
    EXPECT_EQ(GetNextWindow(a, GW_HWNDNEXT), c);
    EXPECT_EQ(GetNextWindow(b, GW_HWNDPREV), c);
    EXPECT_FALSE(GetNextWindow(a, GW_CHILD)) << "only the two directions";
    // SWP_NOMOVE and SWP_NOSIZE make the four zeros count for nothing, so the call changes the
    // z-order alone.
    SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(top_level(), (std::vector<HWND>{c, b, a}));
    SetWindowPos(c, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(top_level(), (std::vector<HWND>{b, c, a})) << "placed just below the window named";
}

TEST_F(TreeTest, TopmostWindowsStayAboveTheOthers) {
    HWND a = create(WS_OVERLAPPED, {0, 0, 100, 100});
    HWND on_top = create(WS_POPUP, {0, 0, 100, 100}, HWND(), "", WS_EX_TOPMOST);
    HWND b = create(WS_OVERLAPPED, {0, 0, 100, 100});
    // b was made last but still lands below on_top: a new ordinary window goes to the top of the
    // ordinary ones, not above the topmost.
    EXPECT_EQ(top_level(), (std::vector<HWND>{on_top, b, a}));
    BringWindowToTop(a);
    EXPECT_EQ(top_level(), (std::vector<HWND>{on_top, a, b}));
    // This changes more than the place: b joins the topmost windows above on_top and gets the
    // WS_EX_TOPMOST bit.
    SetWindowPos(b, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(top_level(), (std::vector<HWND>{b, on_top, a}));
    EXPECT_TRUE(GetWindowLong(b, GWL_EXSTYLE) & WS_EX_TOPMOST);
    SetWindowPos(on_top, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(top_level(), (std::vector<HWND>{b, on_top, a})) << "the bottom of the topmost windows";
    // b goes to the top of the ordinary windows, above a, and loses the bit. on_top is then the
    // only topmost window.
    SetWindowPos(b, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(top_level(), (std::vector<HWND>{on_top, b, a}));
    EXPECT_FALSE(GetWindowLong(b, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(TreeTest, OwnedWindowsRiseWithTheirOwner) {
    HWND owner = create(WS_OVERLAPPED, {0, 0, 100, 100});
    HWND owned = create(WS_POPUP, {0, 0, 50, 50}, owner);
    HWND other = create(WS_OVERLAPPED, {0, 0, 100, 100});
    // The owned window lies directly above its owner, and the window made last lies above both.
    EXPECT_EQ(top_level(), (std::vector<HWND>{other, owned, owner}));
    // Only the owner is named, yet the owned window comes along and stays above it.
    BringWindowToTop(owner);
    EXPECT_EQ(top_level(), (std::vector<HWND>{owned, owner, other}));
}

TEST_F(TreeTest, EnumerationIsDepthFirstAndSurvivesDestructionOnTheWay) {
    HWND parent = create(WS_OVERLAPPED, {0, 0, 200, 200});
    HWND a = create(WS_CHILD, {0, 0, 50, 50}, parent);
    HWND a1 = create(WS_CHILD, {0, 0, 10, 10}, a);
    HWND b = create(WS_CHILD, {60, 0, 110, 50}, parent);
    HWND b1 = create(WS_CHILD, {0, 0, 10, 10}, b);
    EXPECT_EQ(descendants(parent), (std::vector<HWND>{a, a1, b, b1}));

    // Static, as the callback captures nothing and its LPARAM is not used here. Cleared below, so
    // that a repeated run in the same process starts empty.
    static std::vector<HWND> visited;
    visited.clear();
    EnumChildWindows(
        parent,
        [](HWND h, LPARAM) {
            visited.push_back(h);
            // At a the next sibling is b. a1 has no next sibling, so nothing more is destroyed
            // there. b and b1 existed when the enumeration began but must not be visited any more.
            DestroyWindow(GetWindow(h, GW_HWNDNEXT)); // a destroys b, and with it b1
            return TRUE;
        },
        0);
    EXPECT_EQ(visited, (std::vector<HWND>{a, a1}));

    int calls = 0;
    // The callback's FALSE is also the result of EnumChildWindows, and the count shows that a was
    // visited and a1 was not.
    EXPECT_FALSE(EnumChildWindows(
        parent,
        [](HWND, LPARAM count) {
            ++*reinterpret_cast<int*>(count);
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&calls)));
    EXPECT_EQ(calls, 1) << "FALSE stops the enumeration";
}

TEST_F(TreeTest, TaskWindowsAreThoseOfOneTask) {
    HWND mine = create(WS_OVERLAPPED, {0, 0, 100, 100});
    // Made by a second program that runs as a task of its own, so an enumeration of the test's
    // task has to leave it out.
    HWND theirs = create_in_program(WS_OVERLAPPED, {0, 0, 100, 100});
    std::vector<HWND> found;
    EnumTaskWindows(
        GetCurrentTask(),
        [](HWND h, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    EXPECT_EQ(found, (std::vector<HWND>{mine}));
    EXPECT_NE(GetWindowTask(theirs), GetCurrentTask());
}

TEST_F(TreeTest, DialogItemsAreFoundAmongTheDirectChildrenByIdentifier) {
    HWND dialog = create(WS_POPUP, {0, 0, 200, 200});
    // The create helper passes no menu, and for a child window the menu argument carries the
    // identifier, so these windows are made directly.
    HWND ok = CreateWindow("Logger", "", WS_CHILD, 0, 0, 10, 10, dialog, HMENU(WORD(IDOK)),
                           session().host_instance(), nullptr);
    HWND group = CreateWindow("Logger", "", WS_CHILD, 0, 0, 10, 10, dialog, HMENU(WORD(300)),
                              session().host_instance(), nullptr);
    HWND nested = CreateWindow("Logger", "", WS_CHILD, 0, 0, 10, 10, group, HMENU(WORD(301)),
                               session().host_instance(), nullptr);
    EXPECT_EQ(GetDlgItem(dialog, IDOK), ok);
    EXPECT_EQ(GetDlgItem(dialog, 300), group);
    EXPECT_FALSE(GetDlgItem(dialog, 301)) << "only the dialog's own children";
    EXPECT_EQ(GetDlgItem(group, 301), nested);
    EXPECT_EQ(GetDlgCtrlID(nested), 301);
    // IsChild follows the parents at any depth, unlike GetDlgItem, which did not find the nested
    // window from the dialog.
    EXPECT_TRUE(IsChild(dialog, nested));
    EXPECT_FALSE(IsChild(group, dialog));
}

TEST_F(TreeTest, SetParentMovesAWindowIntoAnotherParent) {
    HWND left = create(WS_OVERLAPPED, {0, 0, 200, 200});
    HWND right = create(WS_OVERLAPPED, {300, 0, 500, 200});
    HWND child = create(WS_CHILD, {10, 10, 20, 20}, left);
    // SetParent returns the parent the window had before.
    EXPECT_EQ(SetParent(child, right), left);
    EXPECT_EQ(GetParent(child), right);
    EXPECT_TRUE(descendants(left).empty());
    RECT r;
    GetWindowRect(child, &r);
    POINT origin{0, 0};
    ClientToScreen(right, &origin);
    // The child was made at 10 in its parent's client area. The screen position is therefore
    // compared with the new parent's client origin plus 10, which needs no knowledge of the frame.
    EXPECT_EQ(r.left, origin.x + 10) << "the position stays, in the new parent's coordinates";
    EXPECT_FALSE(SetParent(right, child)) << "no window goes into its own descendant";
}

TEST_F(TreeTest, ClassAndWindowExtraWordsAndTheCallsThatReachThem) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = session().host_instance();
    // Four bytes shared by the class and six for each window. The offsets below are in bytes, so
    // the last whole word of a window is at 4 and that of the class at 2.
    wc.cbClsExtra = 4;
    wc.cbWndExtra = 6;
    wc.style = CS_HREDRAW;
    wc.lpszClassName = "Extras";
    ASSERT_TRUE(RegisterClass(&wc));
    EXPECT_FALSE(RegisterClass(&wc)) << "one class of a name per module";
    // Written in lower case on purpose: class names are found without regard to case.
    HWND w = create(WS_OVERLAPPED, {0, 0, 100, 100}, HWND(), "", 0, "extras");
    EXPECT_EQ(GetClassWord(w, GCW_CBWNDEXTRA), 6);
    EXPECT_EQ(GetClassWord(w, GCW_STYLE), CS_HREDRAW);
    // The setters return the value from before, so zero also shows that extra bytes start out
    // cleared.
    EXPECT_EQ(SetWindowWord(w, 4, 0xBEEF), 0);
    EXPECT_EQ(GetWindowWord(w, 4), 0xBEEF);
    // Uses bytes 0 to 3 and so does not touch the word at 4, which is read again further down.
    EXPECT_EQ(SetWindowLong(w, 0, 0x12345678), 0);
    EXPECT_EQ(GetWindowLong(w, 0), 0x12345678);
    EXPECT_EQ(GetWindowWord(w, 6), 0) << "beyond the extra bytes";
    EXPECT_EQ(SetClassWord(w, 2, 7), 0);
    EXPECT_EQ(GetClassWord(w, 2), 7);
    // New sizes of the extra bytes count for windows made later; what was given stays.
    EXPECT_EQ(SetClassWord(w, GCW_CBWNDEXTRA, 2), 6);
    EXPECT_EQ(SetClassWord(w, GCW_CBCLSEXTRA, 8), 4);
    EXPECT_EQ(GetClassWord(w, GCW_CBWNDEXTRA), 2);
    EXPECT_EQ(GetClassWord(w, GCW_CBCLSEXTRA), 8);
    EXPECT_EQ(GetWindowWord(w, 4), 0xBEEF);
    EXPECT_EQ(SetClassWord(w, 6, 1), 0) << "the class still has its four bytes";
    EXPECT_EQ(GetClassWord(w, 6), 0);
    HWND later = create(WS_OVERLAPPED, {0, 0, 10, 10}, HWND(), "", 0, "extras");
    EXPECT_EQ(SetWindowWord(later, 0, 0x1234), 0);
    EXPECT_EQ(GetWindowWord(later, 0), 0x1234);
    // Out of range for this window, which was made after the size went down to 2, so the write has
    // no effect. The older window still keeps its word at 4.
    SetWindowWord(later, 2, 0x5678);
    EXPECT_EQ(GetWindowWord(later, 2), 0) << "two extra bytes only";
    DestroyWindow(later);
    char name[16];
    // The length leaves out the terminator, and the name comes back as it was registered, not as
    // it was written for create.
    EXPECT_EQ(GetClassName(w, name, sizeof name), 6);
    EXPECT_STREQ(name, "Extras");
    EXPECT_FALSE(UnregisterClass("Extras", session().host_instance())) << "a window still uses it";
    // The other window of the class is already gone, so after this one nothing uses the class and
    // it can be removed.
    DestroyWindow(w);
    EXPECT_TRUE(UnregisterClass("Extras", session().host_instance()));
}

TEST_F(TreeTest, WindowTextThroughTheMessages) {
    HWND w = create(WS_OVERLAPPED, {0, 0, 100, 100}, HWND(), "First");
    EXPECT_EQ(GetWindowTextLength(w), 5);
    EXPECT_TRUE(SetWindowText(w, "A longer title"));
    char text[8];
    // Eight bytes hold seven characters and the terminator.
    EXPECT_EQ(GetWindowText(w, text, sizeof text), 7) << "cut to the buffer, terminated";
    EXPECT_STREQ(text, "A longe");
    // Each call turns into one message, in the order of the calls. The title given at creation
    // adds no WM_SETTEXT.
    EXPECT_EQ(messages_of(w, {WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH}),
              (std::vector<UINT>{WM_GETTEXTLENGTH, WM_SETTEXT, WM_GETTEXT}));
}

} // namespace
} // namespace wintest
