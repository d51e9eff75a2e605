// Accelerators tell the menu first, as choosing the item would, and give nothing for an item that
// is disabled.
#include "menu_fixture.h"

namespace menutest {
namespace {

// The tests hand key messages to TranslateAccelerator and read from the window's log which
// messages followed and in what order. SetUp gives the window the "Main" menu, adds command 900 to
// its system menu and loads the "Keys" table. It clears the log last, so that only the messages
// caused by a key are counted. Where a test needs the window to react, it puts a function into
// answers.
class Accelerators : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        window = create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300});
        SetMenu(window, LoadMenu(session().host_instance(), "Main"));
        AppendMenu(GetSystemMenu(window, FALSE), MF_STRING, 900, "&Added");
        table = LoadAccelerators(session().host_instance(), "Keys");
        clear_log();
    }
    int press(UINT key) {
        MSG msg{window, WM_KEYDOWN, static_cast<WPARAM>(key), 1, 0, {0, 0}};
        return TranslateAccelerator(window, table, &msg);
    }
    std::vector<UINT> menu_messages() const {
        return messages_of(window, {WM_INITMENU, WM_INITMENUPOPUP, WM_COMMAND, WM_SYSCOMMAND});
    }

    HWND window;
    HACCEL table;
};

TEST_F(Accelerators, TheMenuIsToldBeforeTheCommand) {
    HMENU file = GetSubMenu(GetMenu(window), 0);
    EXPECT_EQ(press(VK_F5), 1);
    EXPECT_EQ(menu_messages(), (std::vector<UINT>{WM_INITMENU, WM_INITMENUPOPUP, WM_COMMAND}));
    EXPECT_EQ(logged(window, WM_INITMENUPOPUP).at(0).wParam, file.value());
    // The low word is the pop-up's position in the bar, the high word 0 because it is not the
    // system menu.
    EXPECT_EQ(logged(window, WM_INITMENUPOPUP).at(0).lParam, MAKELPARAM(0, 0));
    auto command = logged(window, WM_COMMAND).at(0);
    EXPECT_EQ(command.wParam, 102);
    EXPECT_EQ(command.lParam, MAKELPARAM(0, 1)) << "marked as coming from an accelerator";
}

TEST_F(Accelerators, ADisabledItemGivesNothingUnlessTheMenuEnablesItFirst) {
    EXPECT_EQ(press(VK_F6), 1) << "the key is taken all the same";
    EXPECT_TRUE(logged(window, WM_COMMAND).empty());
    // The item's state is read only after WM_INITMENUPOPUP has been handled, so enabling 103 here
    // counts for the same key press.
    answers[window.value()] = [](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_INITMENUPOPUP)
            EnableMenuItem(HMENU(wp), 103, MF_BYCOMMAND | MF_ENABLED);
        return std::nullopt;
    };
    press(VK_F6);
    // The log was not cleared in between; the first press left no command, so the only one is from
    // the second.
    EXPECT_EQ(commands(window), std::vector<WPARAM>{103});
}

TEST_F(Accelerators, CommandsOfNoMenuAndOfTheSystemMenu) {
    press(VK_F7);
    EXPECT_EQ(menu_messages(), std::vector<UINT>{WM_COMMAND}) << "in no menu: nothing to tell";
    clear_log();
    press(VK_F8);
    // Command 900 is found in the system menu itself, so WM_INITMENU names that menu, no
    // WM_INITMENUPOPUP follows, and the command arrives as WM_SYSCOMMAND.
    EXPECT_EQ(menu_messages(), (std::vector<UINT>{WM_INITMENU, WM_SYSCOMMAND}));
    EXPECT_EQ(logged(window, WM_INITMENU).at(0).wParam, GetSystemMenu(window, FALSE).value());
    EXPECT_EQ(commands(window, WM_SYSCOMMAND), std::vector<WPARAM>{900});
}

TEST_F(Accelerators, AMinimisedWindowTakesOnlyCommandsOfNoMenu) {
    ShowWindow(window, SW_MINIMIZE);
    clear_log();
    press(VK_F5);
    press(VK_F7);
    // F5's command 102 belongs to the window's menu and is dropped while minimised; 999 is in no
    // menu and still arrives.
    EXPECT_EQ(commands(window), std::vector<WPARAM>{999});
    MSG other{window, WM_KEYDOWN, VK_F9, 1, 0, {0, 0}};
    EXPECT_EQ(TranslateAccelerator(window, table, &other), 0);
}

TEST_F(Accelerators, ATableIsItsLoadedResource) {
    HACCEL again = LoadAccelerators(session().host_instance(), "Keys");
    EXPECT_EQ(again, table) << "loaded twice: one handle";
    // Both loads share one handle, and each release gives back one of them, whether through
    // DestroyAcceleratorTable or FreeResource. The table works until the second release.
    EXPECT_TRUE(DestroyAcceleratorTable(again));
    EXPECT_EQ(press(VK_F7), 1) << "one load is left";
    FreeResource(HGLOBAL(table.value()));
    EXPECT_EQ(press(VK_F7), 0) << "the last load released: no table";
    EXPECT_FALSE(DestroyAcceleratorTable(table));
}

} // namespace
} // namespace menutest
