// Building menus through the API and from templates, and what the queries answer.
#include "session_fixture.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

// The tests build menus by hand, from a resource and from bytes in memory, change them, and
// compare what the queries answer. Items are addressed by position within one menu or by command,
// and a search by command also goes down into pop-ups; much of what is checked follows from that
// difference. The last test attaches menus to windows and follows who destroys them.
class MenuCallsTest : public kxtest::SessionTest {
protected:
    std::string text_of(HMENU menu, UINT item, UINT flags = MF_BYPOSITION) {
        // The initial text tells two cases apart: an empty result means that GetMenuString wrote
        // an empty string, not that it left the buffer alone.
        char buffer[132] = "unchanged";
        GetMenuString(menu, item, buffer, sizeof buffer, flags);
        return buffer;
    }
    // A menu bar with a pop-up "&File" of commands 101 to 103 and a command 200.
    HMENU file_menu() {
        HMENU bar = CreateMenu();
        HMENU file = CreatePopupMenu();
        AppendMenu(file, MF_STRING, 101, "&New");
        AppendMenu(file, MF_STRING, 102, "&Open");
        AppendMenu(file, MF_STRING, 103, "&Close");
        // For a pop-up the handle takes the place of the command. From here on the pop-up belongs
        // to the bar, so tests get it back with GetSubMenu and it is destroyed along with the bar.
        AppendMenu(bar, MF_POPUP, file.value(), "&File");
        AppendMenu(bar, MF_STRING, 200, "&Go");
        return bar;
    }
};

TEST_F(MenuCallsTest, ItemsAreFoundByPositionAndByCommandInPopUpsToo) {
    HMENU bar = file_menu();
    HMENU file = GetSubMenu(bar, 0);
    ASSERT_TRUE(IsMenu(file));
    EXPECT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(GetMenuItemID(bar, 0), 0xFFFF) << "a pop-up has no command";
    EXPECT_EQ(GetMenuItemID(bar, 1), 200);
    // 0xFFFF stands both for a pop-up and for a position past the end, so this answer alone does
    // not tell them apart.
    EXPECT_EQ(GetMenuItemID(bar, 2), 0xFFFF) << "no such item";
    EXPECT_EQ(text_of(bar, 102, MF_BYCOMMAND), "&Open") << "by command, inside the pop-up";
    EXPECT_EQ(text_of(bar, 0), "&File");
    EXPECT_EQ(text_of(bar, 999, MF_BYCOMMAND), "");
    // For a pop-up the low byte holds the flags and the high byte the number of its items: 0x10
    // and three items give 0x0310.
    EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION), UINT(MF_POPUP | 3 << 8))
        << "flags, and the item count above";
    EXPECT_EQ(GetMenuState(bar, file.value(), MF_BYCOMMAND), UINT(MF_POPUP | 3 << 8))
        << "a pop-up's command is its handle";
    EXPECT_EQ(GetMenuState(bar, 999, MF_BYCOMMAND), 0xFFFF);
    EXPECT_EQ(GetMenuItemCount(HMENU(WORD(0x7777))), -1);
}

TEST_F(MenuCallsTest, InsertingBeforeAnItemAndModifyingIt) {
    HMENU bar = file_menu();
    ASSERT_TRUE(InsertMenu(bar, 103, MF_BYCOMMAND | MF_STRING, 150, "&Save"));
    HMENU file = GetSubMenu(bar, 0);
    // The pop-up now holds 101, 102, 150, 103. The call was given the bar, but the search by
    // command found 103 inside the pop-up and inserted there.
    EXPECT_EQ(GetMenuItemID(file, 2), 150) << "inserted before 103, in the pop-up that holds it";
    ASSERT_TRUE(InsertMenu(bar, 0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr));
    EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION), UINT(MF_SEPARATOR));
    ASSERT_TRUE(InsertMenu(bar, 99, MF_BYPOSITION, 300, "&End")) << "past the end appends";
    // The separator moved the pop-up to position 1 and command 200 to 2, so the appended item is
    // at 3.
    EXPECT_EQ(GetMenuItemID(bar, 3), 300);
    EXPECT_FALSE(InsertMenu(bar, 999, MF_BYCOMMAND, 301, "x"));

    // Command, flags and text are all replaced at once, so 150 can no longer be found afterwards.
    ASSERT_TRUE(ModifyMenu(bar, 150, MF_BYCOMMAND | MF_STRING | MF_CHECKED, 151, "Save &As"));
    EXPECT_EQ(text_of(bar, 151, MF_BYCOMMAND), "Save &As");
    EXPECT_EQ(GetMenuState(bar, 151, MF_BYCOMMAND), UINT(MF_CHECKED));
    EXPECT_EQ(GetMenuState(bar, 150, MF_BYCOMMAND), 0xFFFF);
    EXPECT_FALSE(AppendMenu(bar, MF_POPUP, 0x7777, "no menu")) << "a pop-up must be a menu";
    // Searches by command descend into pop-ups, so a menu that contained itself would give them no
    // end.
    EXPECT_FALSE(AppendMenu(bar, MF_POPUP, bar.value(), "itself"));
}

TEST_F(MenuCallsTest, CheckAndEnableAnswerThePreviousState) {
    HMENU bar = file_menu();
    EXPECT_EQ(CheckMenuItem(bar, 101, MF_BYCOMMAND | MF_CHECKED), UINT(MF_UNCHECKED));
    EXPECT_EQ(CheckMenuItem(bar, 101, MF_BYCOMMAND | MF_UNCHECKED), UINT(MF_CHECKED));
    // MF_BYCOMMAND is zero, so leaving it out still means a search by command.
    EXPECT_EQ(CheckMenuItem(bar, 999, MF_CHECKED), 0xFFFF);
    EXPECT_EQ(EnableMenuItem(bar, 102, MF_BYCOMMAND | MF_DISABLED), UINT(MF_ENABLED));
    EXPECT_EQ(GetMenuState(bar, 102, MF_BYCOMMAND), UINT(MF_DISABLED)) << "disabled, not grayed";
    // Disabled and grayed are separate flags: the answer is the state set two calls earlier, not
    // merely "not enabled".
    EXPECT_EQ(EnableMenuItem(bar, 102, MF_BYCOMMAND | MF_GRAYED), UINT(MF_DISABLED));
    EXPECT_EQ(EnableMenuItem(bar, 1, MF_BYPOSITION | MF_ENABLED), UINT(MF_ENABLED))
        << "the command 200 was enabled";
    EXPECT_EQ(EnableMenuItem(bar, 999, MF_GRAYED), 0xFFFF);
}

TEST_F(MenuCallsTest, DeleteDestroysAPopUpAndRemoveKeepsIt) {
    HMENU bar = file_menu();
    HMENU file = GetSubMenu(bar, 0);
    ASSERT_TRUE(RemoveMenu(bar, 0, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(file));
    EXPECT_EQ(GetMenuItemCount(bar), 1);
    // Removing only detached the pop-up, so its handle is still valid and can be attached again.
    ASSERT_TRUE(AppendMenu(bar, MF_POPUP, file.value(), "&File"));
    // The pop-up is named by its handle, as its command. Unlike RemoveMenu, this destroys it.
    ASSERT_TRUE(DeleteMenu(bar, file.value(), MF_BYCOMMAND));
    EXPECT_FALSE(IsMenu(file));
    EXPECT_FALSE(DeleteMenu(bar, 5, MF_BYPOSITION));

    HMENU again = file_menu();
    HMENU inner = GetSubMenu(again, 0);
    ASSERT_TRUE(DestroyMenu(again));
    EXPECT_FALSE(IsMenu(inner)) << "with its pop-ups";
    EXPECT_FALSE(DestroyMenu(again));
}

TEST_F(MenuCallsTest, ChangeMenuDoesWhatItsFlagSays) {
    HMENU menu = CreateMenu();
    // The second argument names the existing item, the fourth the command it is to have. Traced by
    // commands, the menu goes from 1 to 0, 1, then to 0, 11, and after the deletion at position 0
    // only 11 is left.
    ASSERT_TRUE(ChangeMenu(menu, 0, "&One", 1, MF_APPEND));
    ASSERT_TRUE(ChangeMenu(menu, 1, "&Zero", 0, MF_INSERT | MF_BYCOMMAND));
    ASSERT_TRUE(ChangeMenu(menu, 1, "&Uno", 11, MF_CHANGE | MF_BYCOMMAND));
    EXPECT_EQ(GetMenuItemID(menu, 0), 0);
    EXPECT_EQ(text_of(menu, 1), "&Uno");
    ASSERT_TRUE(ChangeMenu(menu, 0, nullptr, 0, MF_DELETE | MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(menu), 1);
}

TEST_F(MenuCallsTest, BitmapOwnerDrawnAndCheckMarkItems) {
    HMENU menu = CreatePopupMenu();
    HBITMAP picture = CreateBitmap(16, 8, 1, 1, nullptr);
    int data = 42;
    // The flags decide how the last argument is read: as a bitmap handle in the low word here, as
    // the program's own value for the owner-drawn item below, and as text otherwise.
    ASSERT_TRUE(AppendMenu(menu, MF_BITMAP, 1, MAKEINTRESOURCE(picture.value())));
    ASSERT_TRUE(AppendMenu(menu, MF_OWNERDRAW, 2, reinterpret_cast<LPCSTR>(&data)));
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYCOMMAND), UINT(MF_BITMAP));
    EXPECT_EQ(GetMenuState(menu, 2, MF_BYCOMMAND), UINT(MF_OWNERDRAW));
    EXPECT_EQ(text_of(menu, 0), "") << "no text";
    EXPECT_TRUE(SetMenuItemBitmaps(menu, 1, MF_BYCOMMAND, picture, picture));
    EXPECT_FALSE(SetMenuItemBitmaps(menu, 9, MF_BYCOMMAND, picture, picture));
    DWORD mark = GetMenuCheckMarkDimensions();
    // The low word is the width of a check mark, the high word its height.
    EXPECT_GT(LOWORD(mark), 0);
    EXPECT_GT(HIWORD(mark), 0);
}

TEST_F(MenuCallsTest, LoadMenuReadsEveryOptionOfTheScript) {
    HMENU bar = LoadMenu(session().host_instance(), "Main");
    ASSERT_TRUE(bar);
    ASSERT_EQ(GetMenuItemCount(bar), 4);
    HMENU file = GetSubMenu(bar, 0);
    ASSERT_EQ(GetMenuItemCount(file), 5);
    EXPECT_EQ(text_of(file, 1), "&Open...\tCtrl+O");
    EXPECT_EQ(GetMenuState(file, 102, MF_BYCOMMAND), UINT(MF_CHECKED));
    EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION), UINT(MF_SEPARATOR));
    EXPECT_EQ(GetMenuState(file, 103, MF_BYCOMMAND), UINT(MF_GRAYED));
    EXPECT_EQ(GetMenuState(bar, 201, MF_BYCOMMAND), UINT(MF_DISABLED)) << "INACTIVE";
    EXPECT_EQ(GetMenuState(bar, 212, MF_BYCOMMAND), UINT(MF_MENUBARBREAK));
    EXPECT_EQ(GetMenuState(bar, 400, MF_BYCOMMAND), UINT(MF_HELP));
    // MF_END has the same value as MF_HILITE, so an end mark left in the flags would make the item
    // look highlighted.
    EXPECT_EQ(GetMenuState(bar, 104, MF_BYCOMMAND), UINT(MF_ENABLED)) << "the end mark is not kept";
    EXPECT_FALSE(LoadMenu(session().host_instance(), "Missing"));
}

TEST_F(MenuCallsTest, LoadMenuIndirectTakesATemplateInMemory) {
    // The header is two words, version and header size. Each item is a flags word with the low
    // byte first, then a command word, then text ending in zero. A pop-up has no command word, and
    // its items follow its text directly. MF_END closes one level: the first one here ends the
    // bar, the second the pop-up.
    const BYTE bytes[] = {0,
                          0,
                          0,
                          0, // header
                          MF_POPUP | MF_END,
                          0,
                          'P',
                          0, // a pop-up, the last item
                          MF_CHECKED,
                          0,
                          7,
                          0,
                          'A',
                          0, // command 7
                          MF_END,
                          0,
                          8,
                          0,
                          'B',
                          0}; // command 8, the last of the pop-up
    HMENU menu = LoadMenuIndirect(bytes);
    ASSERT_TRUE(menu);
    EXPECT_EQ(GetMenuItemCount(menu), 1);
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(menu, 0)), 2);
    EXPECT_EQ(GetMenuState(menu, 7, MF_BYCOMMAND), UINT(MF_CHECKED));
    // Apart from the version word this is a complete menu of one item, so the refusal is due to
    // the version alone.
    const BYTE versioned[] = {1, 0, 0, 0, MF_END, 0, 1, 0, 'X', 0};
    EXPECT_FALSE(LoadMenuIndirect(versioned)) << "only version 0";
}

TEST_F(MenuCallsTest, AWindowsMenuBarIsCheckedAndGoesWithTheWindow) {
    WNDCLASS wc{};
    wc.lpfnWndProc = &DefWindowProc;
    wc.hInstance = session().host_instance();
    wc.lpszClassName = "Framed";
    wc.lpszMenuName = "Main";
    ASSERT_TRUE(RegisterClass(&wc));
    // A null menu handle asks for the class's menu; the window below passes a handle that is not
    // null, so the class's menu is not used for it.
    HWND classy = CreateWindow("Framed", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, HWND(), HMENU(),
                               session().host_instance(), nullptr);
    HMENU from_class = GetMenu(classy);
    ASSERT_TRUE(IsMenu(from_class)) << "the class's menu when none is asked for";
    EXPECT_EQ(GetMenuItemCount(from_class), 4);

    HWND bogus = CreateWindow("Framed", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, HWND(), HMENU(WORD(0x7777)),
                              session().host_instance(), nullptr);
    EXPECT_FALSE(GetMenu(bogus)) << "an identifier that is no menu gives no menu bar";
    RECT with_none;
    GetClientRect(bogus, &with_none);
    RECT with_bar;
    GetClientRect(classy, &with_bar);
    // Both windows have the same size and style, so their client heights differ by exactly one row
    // of menu bar.
    EXPECT_EQ(with_none.bottom - with_bar.bottom, GetSystemMetrics(SM_CYMENU));

    EXPECT_FALSE(SetMenu(bogus, HMENU(WORD(0x7777))));
    HMENU mine = CreateMenu();
    EXPECT_TRUE(SetMenu(bogus, mine));
    EXPECT_EQ(GetMenu(bogus), mine);
    DestroyWindow(classy);
    EXPECT_FALSE(IsMenu(from_class)) << "a window destroys its menu";
    HMENU system = GetSystemMenu(bogus, FALSE);
    ASSERT_TRUE(IsMenu(system));
    EXPECT_EQ(GetSystemMenu(bogus, FALSE), system) << "one copy per window";
    EXPECT_EQ(GetMenuState(system, SC_CLOSE, MF_BYCOMMAND), UINT(MF_ENABLED));
    // Reverting gives null instead of a menu. A handle obtained earlier is dead from then on, and
    // the system menu has to be asked for again.
    EXPECT_FALSE(GetSystemMenu(bogus, TRUE));
    EXPECT_FALSE(IsMenu(system)) << "reverting destroys the copy";
}

} // namespace
