// Menus opened and items chosen with the mouse and the keyboard through the input queue, in a
// program's window, with the messages the owner is told on the way.
#include "menu_fixture.h"

namespace menutest {
namespace {

using Tracking = MenuTest;

// Follows one choice through the log: WM_INITMENU and WM_INITMENUPOPUP when the menu opens,
// WM_MENUSELECT as the highlight moves, then WM_COMMAND.
TEST_F(Tracking, AClickOpensAPopUpAndAClickOnAnItemChoosesIt) {
    HWND w = menu_window();
    HMENU file = GetSubMenu(GetMenu(w), 0);
    POINT on_file = bar_item(w, 0);
    kxhost::click_at(on_file.x, on_file.y);
    auto popups = open_popups();
    ASSERT_EQ(popups.size(), 1u);
    auto init = logged(w, WM_INITMENUPOPUP);
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].wParam, file.value());
    EXPECT_EQ(init[0].lParam, MAKELPARAM(0, 0)) << "position 0, not the system menu";
    EXPECT_EQ(logged(w, WM_INITMENU).at(0).wParam, GetMenu(w).value());
    EXPECT_EQ(GetActiveWindow(), w) << "the pop-up does not take the activation";

    POINT on_new = popup_item(popups[0], 0);
    kxhost::click_at(on_new.x, on_new.y);
    EXPECT_TRUE(open_popups().empty());
    auto command = logged(w, WM_COMMAND);
    ASSERT_EQ(command.size(), 1u);
    EXPECT_EQ(command[0].wParam, 101);
    EXPECT_EQ(command[0].lParam, 0) << "from a menu, not a control or an accelerator";
    auto select = logged(w, WM_MENUSELECT);
    // Three entries at least, so that the pop-up, the item and the closing message are different
    // ones.
    ASSERT_GE(select.size(), 3u);
    EXPECT_EQ(select[0].wParam, file.value());
    EXPECT_EQ(LOWORD(select[0].lParam) & MF_POPUP, MF_POPUP);
    EXPECT_EQ(select[1].wParam, 101);
    EXPECT_EQ(select.back().wParam, 0);
    // Flags of 0xFFFF with a null menu are how WM_MENUSELECT says that the menu was closed.
    EXPECT_EQ(select.back().lParam, MAKELPARAM(0xFFFF, 0)) << "the menu is left";
}

// The button goes down on File and comes up on Exit with no click between, so the press alone must
// open the pop-up.
TEST_F(Tracking, DraggingFromTheBarToAnItemChoosesItOnRelease) {
    HWND w = menu_window();
    POINT on_file = bar_item(w, 0);
    kxhost::move_mouse(on_file.x, on_file.y);
    kxhost::press_button();
    // Exit is at position 4 with one separator among the four entries above it. The call to at(0)
    // throws if the press opened nothing, which fails the test instead of reading past the end.
    POINT on_exit = popup_item(open_popups().at(0), 4, 1);
    kxhost::move_mouse(on_exit.x, on_exit.y);
    kxhost::release_button();
    EXPECT_EQ(commands(w), std::vector<WPARAM>{104});
}

// Four attempts that must not send a command: a grayed item, a separator, a click elsewhere and a
// disabled item. They differ in whether the menu stays open, so each is followed by a look at the
// pop-ups.
TEST_F(Tracking, InactiveItemsAndClicksOutsideGiveNothing) {
    HWND w = menu_window();
    POINT on_file = bar_item(w, 0);
    kxhost::click_at(on_file.x, on_file.y);
    POINT on_print = popup_item(open_popups().at(0), 3, 1);
    kxhost::click_at(on_print.x, on_print.y);
    EXPECT_TRUE(open_popups().empty()) << "a grayed item closes the menu";
    kxhost::click_at(on_file.x, on_file.y);
    POINT on_separator = popup_item(open_popups().at(0), 2);
    // popup_item gives the middle of a full item, so half an item is taken off to reach the
    // entry's top edge, and half a separator is added to reach the separator's middle.
    kxhost::click_at(on_separator.x, on_separator.y - item_height() / 2 + separator_height() / 2);
    EXPECT_EQ(open_popups().size(), 1u) << "a separator is no item";
    kxhost::click_at(250, 250);
    EXPECT_TRUE(open_popups().empty());

    POINT on_edit = bar_item(w, 1);
    kxhost::click_at(on_edit.x, on_edit.y);
    kxhost::tap_key(VK_RETURN); // the first item, disabled: nothing, the menu stays
    EXPECT_EQ(open_popups().size(), 1u);
    // The first Escape closes the pop-up and leaves the bar active; the second leaves the bar.
    kxhost::tap_key(VK_ESCAPE);
    kxhost::tap_key(VK_ESCAPE);
    EXPECT_TRUE(open_popups().empty());
    EXPECT_TRUE(commands(w).empty());
}

// The highlight goes from New up to Exit, up to Print and down to Exit again. The last step works
// only because Return on the grayed Print leaves the pop-up open.
TEST_F(Tracking, TheKeyboardOpensAndWalksTheMenus) {
    HWND w = menu_window();
    HMENU bar = GetMenu(w);
    kxhost::tap_key(VK_MENU);
    EXPECT_TRUE(open_popups().empty()) << "Alt alone highlights the bar";
    EXPECT_EQ(logged(w, WM_MENUSELECT).at(0).wParam, GetSubMenu(bar, 0).value());
    kxhost::tap_key(VK_DOWN);
    ASSERT_EQ(open_popups().size(), 1u);
    kxhost::tap_key(VK_UP); // wraps to Exit, over the separator
    kxhost::tap_key(VK_UP);
    kxhost::tap_key(VK_RETURN);
    EXPECT_TRUE(commands(w).empty()) << "Print is grayed: Return does nothing";
    kxhost::tap_key(VK_DOWN); // Exit
    kxhost::tap_key(VK_RETURN);
    EXPECT_EQ(commands(w), std::vector<WPARAM>{104});
    EXPECT_TRUE(open_popups().empty());
}

// Right does two things here: on File's first item it moves on to the next menu of the bar, and on
// Insert, which has a pop-up of its own, it opens that pop-up.
TEST_F(Tracking, ArrowsGoAcrossTheBarAndIntoPopUpsOfPopUps) {
    HWND w = menu_window();
    HMENU edit = GetSubMenu(GetMenu(w), 1);
    kxhost::tap_key(VK_F10);
    kxhost::tap_key(VK_RETURN); // opens File
    kxhost::tap_key(VK_RIGHT);  // Edit instead
    auto init = logged(w, WM_INITMENUPOPUP);
    // One message for File and one for Edit, so opening Edit is the second entry, with its bar
    // position 1 in the low word.
    ASSERT_EQ(init.size(), 2u);
    EXPECT_EQ(init[1].wParam, edit.value());
    EXPECT_EQ(init[1].lParam, MAKELPARAM(1, 0));
    kxhost::tap_key(VK_DOWN);  // Insert
    kxhost::tap_key(VK_RIGHT); // opens it, on Date
    EXPECT_EQ(open_popups().size(), 2u);
    kxhost::tap_key(VK_LEFT); // closes it again
    EXPECT_EQ(open_popups().size(), 1u);
    kxhost::tap_key(VK_RIGHT);
    kxhost::tap_key(VK_DOWN); // Time, in the column after the bar
    kxhost::tap_key(VK_RETURN);
    EXPECT_EQ(commands(w), std::vector<WPARAM>{212});
}

// First walks by letters that exist, then by one that does not. The log is not cleared between the
// halves, so the last command list still begins with 212.
TEST_F(Tracking, MnemonicsChooseAndAnUnknownLetterAsksTheOwner) {
    HWND w = menu_window();
    kxhost::press_key(VK_MENU);
    kxhost::tap_key('E');
    kxhost::release_key(VK_MENU);
    ASSERT_EQ(open_popups().size(), 1u) << "Alt+E opens Edit";
    kxhost::tap_key('I');
    kxhost::tap_key('T');
    EXPECT_EQ(commands(w), std::vector<WPARAM>{212});

    answers[w.value()] = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_MENUCHAR)
            return MAKELRESULT(2, MNC_EXECUTE); // the item at position 2: Go
        return std::nullopt;
    };
    kxhost::press_key(VK_MENU);
    kxhost::tap_key('Q');
    kxhost::release_key(VK_MENU);
    auto asked = logged(w, WM_MENUCHAR);
    ASSERT_EQ(asked.size(), 1u);
    // The letter arrives in lower case because Shift was not held.
    EXPECT_EQ(asked[0].wParam, 'q');
    EXPECT_EQ(HIWORD(asked[0].lParam), GetMenu(w).value());
    EXPECT_EQ(commands(w), (std::vector<WPARAM>{212, 300}));
    EXPECT_TRUE(open_popups().empty());
}

// WM_ENTERIDLE carries the window of the waiting menu in the low word of lParam. The last entry is
// taken because it belongs to the latest state, with the pop-up open.
TEST_F(Tracking, TheOwnerHearsOfIdleTimeWhileTheMenuWaits) {
    HWND w = menu_window();
    kxhost::tap_key(VK_MENU);
    kxhost::tap_key(VK_DOWN);
    auto idle = logged(w, WM_ENTERIDLE);
    ASSERT_FALSE(idle.empty());
    EXPECT_EQ(idle.back().wParam, MSGF_MENU);
    EXPECT_EQ(HWND(LOWORD(idle.back().lParam)), open_popups().at(0)) << "the pop-up that is shown";
    kxhost::tap_key(VK_MENU);
    EXPECT_TRUE(open_popups().empty()) << "Alt again leaves the menu";
}

// Alt+Space opens the system menu and M starts a move that the arrow keys steer. Each arrow moves
// the window by 8 pixels: two to the right take left from 100 to 116 and right from 400 to 416,
// one down takes top from 100 to 108.
TEST_F(Tracking, TheSystemMenuMovesTheWindowByKeyboard) {
    HWND w = menu_window();
    kxhost::press_key(VK_MENU);
    kxhost::tap_key(VK_SPACE);
    kxhost::release_key(VK_MENU);
    auto init = logged(w, WM_INITMENUPOPUP);
    ASSERT_EQ(init.size(), 1u);
    HMENU system = GetSystemMenu(w, FALSE);
    EXPECT_EQ(init[0].wParam, system.value());
    EXPECT_EQ(HIWORD(init[0].lParam), 1) << "the system menu";
    EXPECT_EQ(GetMenuState(system, SC_RESTORE, MF_BYCOMMAND), UINT(MF_GRAYED | MF_HILITE))
        << "a normal window; the first item is highlighted";
    EXPECT_EQ(GetMenuState(system, SC_MAXIMIZE, MF_BYCOMMAND), UINT(MF_ENABLED));
    kxhost::tap_key('M');
    // SC_KEYMENU comes from Alt+Space itself, SC_MOVE from the letter chosen in the menu.
    EXPECT_EQ(commands(w, WM_SYSCOMMAND), (std::vector<WPARAM>{SC_KEYMENU, SC_MOVE}));
    kxhost::tap_key(VK_RIGHT);
    kxhost::tap_key(VK_RIGHT);
    kxhost::tap_key(VK_DOWN);
    // Return ends the move and keeps the new place.
    kxhost::tap_key(VK_RETURN);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 116);
    EXPECT_EQ(r.top, 108);
    EXPECT_EQ(r.right, 416);
}

// Each step starts from the state the one before left, and closing comes last because it destroys
// the window.
TEST_F(Tracking, TheSystemMenuMaximisesMinimisesAndRestores) {
    HWND w = menu_window();
    // Alt is released before the letter, so the letter goes as a plain key to the menu that is
    // already open.
    auto system_key = [](UINT letter) {
        kxhost::press_key(VK_MENU);
        kxhost::tap_key(VK_SPACE);
        kxhost::release_key(VK_MENU);
        kxhost::tap_key(letter);
    };
    system_key('X');
    EXPECT_TRUE(IsZoomed(w));
    system_key('R');
    EXPECT_FALSE(IsZoomed(w));
    system_key('N');
    EXPECT_TRUE(IsIconic(w));
    EXPECT_NE(GetActiveWindow(), w) << "minimising activates another window";
    // Keys go to the active window, so without this the next Alt+Space would reach the window that
    // minimising activated.
    SetActiveWindow(w);
    system_key('R');
    EXPECT_FALSE(IsIconic(w)) << "the system menu of an active minimised window";
    system_key('C');
    EXPECT_FALSE(IsWindow(w));
}

// With no menu bar to highlight, Alt goes to the system menu of the icon.
TEST_F(Tracking, AMinimisedWindowWithoutMenuHasItsSystemMenu) {
    HWND w = create_in_program(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300});
    ShowWindow(w, SW_SHOWMINIMIZED);
    kxhost::settle();
    // SW_SHOWMINIMIZED keeps the window active, unlike minimising from the system menu; the keys
    // below depend on it.
    ASSERT_EQ(GetActiveWindow(), w);
    kxhost::tap_key(VK_MENU);
    EXPECT_TRUE(open_popups().empty()) << "the icon's system menu is highlighted";
    kxhost::tap_key(VK_DOWN);
    ASSERT_EQ(open_popups().size(), 1u);
    kxhost::tap_key('R');
    EXPECT_FALSE(IsIconic(w));
}

// Names the same bar item in both ways, by position 2 and by identifier 300, to show that either
// finds it.
TEST_F(Tracking, HiliteMenuItemHighlightsABarItem) {
    HWND w = menu_window();
    POINT on_go = bar_item(w, 2);
    // bar_item points pad + 2 pixels into the item, so 3 less is pad - 1, still in the space
    // before the text. The pixel there shows the background and no stroke of a letter.
    COLORREF plain = pixel(on_go.x - 3, on_go.y);
    EXPECT_TRUE(HiliteMenuItem(w, GetMenu(w), 2, MF_BYPOSITION | MF_HILITE));
    EXPECT_EQ(GetMenuState(GetMenu(w), 300, MF_BYCOMMAND), UINT(MF_HILITE));
    EXPECT_EQ(pixel(on_go.x - 3, on_go.y), GetSysColor(COLOR_HIGHLIGHT));
    HiliteMenuItem(w, GetMenu(w), 300, MF_BYCOMMAND | MF_UNHILITE);
    EXPECT_EQ(pixel(on_go.x - 3, on_go.y), plain);
    // Without MF_BYPOSITION the number is an identifier, and no item has 999.
    EXPECT_FALSE(HiliteMenuItem(w, GetMenu(w), 999, MF_HILITE));
}

// The first arrow in a direction only picks the edge, and the next one moves it by 8 pixels. Right
// twice takes the right edge from 400 to 408, Down twice the bottom from 300 to 308, and the left
// edge stays at 100.
TEST_F(Tracking, SizingByKeyboardPicksTheEdgeWithTheFirstArrow) {
    HWND w = menu_window();
    // Posted and not sent, because sizing runs its own message loop and a sent message would not
    // return before it ended.
    PostMessage(w, WM_SYSCOMMAND, SC_SIZE, 0);
    kxhost::settle();
    kxhost::tap_key(VK_RIGHT); // picks the right edge
    kxhost::tap_key(VK_RIGHT);
    kxhost::tap_key(VK_DOWN); // and the bottom: the corner
    kxhost::tap_key(VK_DOWN);
    kxhost::tap_key(VK_RETURN);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.right, 408);
    EXPECT_EQ(r.bottom, 308);
}

// The second click at the same point makes a double click with the first, which counts even though
// the first has already opened the system menu.
TEST_F(Tracking, ADoubleClickOnTheSystemBoxClosesTheWindow) {
    HWND w = menu_window();
    kxhost::click_at(110, 110);
    EXPECT_EQ(open_popups().size(), 1u) << "one click opens the system menu";
    kxhost::click_at(110, 110);
    EXPECT_FALSE(IsWindow(w));
}

// The window opens the pop-up itself when the right button goes down. TrackPopupMenu returns only
// when the menu closes, so the window is still inside its handler while the test looks at the
// pop-up and releases the button.
TEST_F(Tracking, TrackPopupMenuChoosesFromAPopUpAnywhere) {
    HWND w = menu_window();
    HMENU popup = CreatePopupMenu();
    AppendMenu(popup, MF_STRING, 501, "&First");
    AppendMenu(popup, MF_STRING, 502, "&Second");
    answers[w.value()] = [popup](HWND hwnd, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (m != WM_RBUTTONDOWN)
            return std::nullopt;
        POINT at{wintest::x_of(lp), wintest::y_of(lp)};
        // The message gives client coordinates and TrackPopupMenu wants screen ones. Converted
        // back, the point is the mouse's (200, 200), where the pop-up's corner is expected.
        ClientToScreen(hwnd, &at);
        // TPM_RIGHTBUTTON lets the release of the right button choose an item.
        TrackPopupMenu(popup, TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd, nullptr);
        return 0;
    };
    kxhost::move_mouse(200, 200);
    kxhost::press_button(kxhost::MouseButton::right);
    auto popups = open_popups();
    ASSERT_EQ(popups.size(), 1u);
    RECT r;
    GetWindowRect(popups[0], &r);
    EXPECT_EQ(r.left, 200);
    EXPECT_EQ(r.top, 200);
    POINT second = popup_item(popups[0], 1);
    kxhost::move_mouse(second.x, second.y);
    kxhost::release_button(kxhost::MouseButton::right);
    EXPECT_EQ(commands(w), std::vector<WPARAM>{502});
}

} // namespace
} // namespace menutest
