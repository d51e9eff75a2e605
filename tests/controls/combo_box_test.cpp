// The COMBOBOX class: simple, drop-down and drop-down list boxes, picking by mouse and by keys,
// the pop-up list that a click elsewhere closes, and the CB_ messages answered as Windows 3.1
// answers them.
#include "control_test.h"

#include "golden.h"

#include <filesystem>
#include <fstream>

namespace wintest {
namespace {

// Makes filled combo boxes on the logging parent window and finds the windows and points the tests
// click. Drop-down kinds keep their list in a separate pop-up window, which popup_of looks up,
// while a simple box has its list as a child.
class ComboBoxTest : public ControlTest {
protected:
    // For the kinds that drop, the height in r covers the opened list as well as the field. Every
    // box gets identifier 4, which the directory test passes to the DlgDir calls.
    HWND combo(DWORD kind, RECT r = {10, 10, 130, 110},
               std::vector<const char*> items = {"apple", "banana", "cherry"}) {
        HWND c = CreateWindow("COMBOBOX", "", WS_CHILD | WS_VISIBLE | kind, r.left, r.top, r.right - r.left,
                              r.bottom - r.top, parent, HMENU(WORD(4)), session().host_instance(), nullptr);
        EXPECT_TRUE(c);
        for (const char* item : items)
            SendMessage(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        // Messages still under way from creating and filling the box must arrive before the log is
        // cleared, so that notes() starts with the test's own actions.
        kxhost::settle();
        clear_log();
        return c;
    }
    static std::string text_of(HWND c) {
        char buffer[128] = {};
        GetWindowText(c, buffer, sizeof buffer);
        return buffer;
    }
    // The list that drops.
    static HWND popup_of(HWND c) {
        HWND found;
        // The callback captures nothing, so the result travels through the LPARAM. The search goes
        // by class name alone, so a test that calls this keeps to one dropping box.
        EnumWindows(
            [](HWND w, LPARAM result) {
                char name[32];
                GetClassName(w, name, sizeof name);
                if (std::string(name) == "ComboLBox") {
                    *reinterpret_cast<HWND*>(result) = w;
                    // FALSE ends the enumeration at the first match.
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }
    static POINT centre_of(HWND w) {
        RECT r;
        GetWindowRect(w, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    static bool shown(HWND w) { return IsWindowVisible(w); }
};

TEST_F(ComboBoxTest, DropDownAnswers) {
    HWND c = combo(CBS_DROPDOWN);
    char text[32] = {};
    // The rows run in order on one box, and each builds on what the earlier ones left. Adding
    // "date" and inserting "fig" at 0 gives fig, apple, banana, cherry, date, so item 2 is banana,
    // item 3 has 6 letters and "CH" is found at 3 whatever its case. Deleting fig then leaves 4. A
    // start of -1 searches from the first item.
    expect_answers(c,
                   {
                       {"count", CB_GETCOUNT, 0, 0, 3},
                       {"add", CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("date"), 3},
                       {"insert", CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("fig"), 0},
                       {"insert past the end", CB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("x"), CB_ERR},
                       {"nothing selected", CB_GETCURSEL, 0, 0, CB_ERR},
                       {"select", CB_SETCURSEL, 2, 0, 2},
                       {"selected", CB_GETCURSEL, 0, 0, 2},
                       {"select past the end", CB_SETCURSEL, 9, 0, CB_ERR},
                       {"item text", CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text), 5},
                       {"item length", CB_GETLBTEXTLEN, 3, 0, 6},
                       {"no item", CB_GETLBTEXTLEN, 9, 0, CB_ERR},
                       {"set data", CB_SETITEMDATA, 1, 77, CB_OKAY},
                       {"data", CB_GETITEMDATA, 1, 0, 77},
                       {"data of no item", CB_GETITEMDATA, 9, 0, CB_ERR},
                       {"find", CB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("CH"), 3},
                       {"find exact", CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>("date"), 4},
                       {"no match", CB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("zz"), CB_ERR},
                       {"select by prefix", CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("ba"), 2},
                       {"delete", CB_DELETESTRING, 0, 0, 4},
                       {"delete no item", CB_DELETESTRING, 9, 0, CB_ERR},
                       {"limit", CB_LIMITTEXT, 10, 0, TRUE},
                       {"edit selection", CB_SETEDITSEL, 0, MAKELPARAM(1, 3), TRUE},
                       {"edit selected", CB_GETEDITSEL, 0, 0, MAKELONG(1, 3)},
                       {"not dropped", CB_GETDROPPEDSTATE, 0, 0, FALSE},
                       {"drop", CB_SHOWDROPDOWN, TRUE, 0, TRUE},
                       {"dropped", CB_GETDROPPEDSTATE, 0, 0, TRUE},
                       {"close", CB_SHOWDROPDOWN, FALSE, 0, TRUE},
                       {"extended UI", CB_SETEXTENDEDUI, TRUE, 0, CB_OKAY},
                       {"extended UI set", CB_GETEXTENDEDUI, 0, 0, TRUE},
                       {"field height out of range", CB_SETITEMHEIGHT, WPARAM(-1), 0, CB_ERR},
                       {"keys", WM_GETDLGCODE, 0, 0, DLGC_WANTARROWS | DLGC_WANTCHARS},
                   });
    EXPECT_STREQ(text, "apple");
    EXPECT_EQ(text_of(c), "banana") << "the edit shows the selected item";
    SetWindowText(c, "typed");
    EXPECT_EQ(text_of(c), "typed") << "the window text is the edit's";
    EXPECT_EQ(GetWindowTextLength(c), 5);
    EXPECT_EQ(SendMessage(c, CB_RESETCONTENT, 0, 0), CB_OKAY);
    EXPECT_EQ(SendMessage(c, CB_GETCOUNT, 0, 0), 0);
    RECT dropped;
    SendMessage(c, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    // The rectangle given to combo() runs from 10 to 110, which makes 100.
    EXPECT_EQ(dropped.bottom - dropped.top, 100) << "the height it was made with";
    // These three come from dropping and closing the list by message. Selecting items and setting
    // the text by message told the parent nothing.
    EXPECT_EQ(notes(), (std::vector<WORD>{CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP}));
}

TEST_F(ComboBoxTest, ADropDownListHasNoEditAndPicksItemsByText) {
    HWND c = combo(CBS_DROPDOWNLIST);
    // Without an edit, the messages meant for one fail. The window text is the selected item's, so
    // setting it works as a search: "banana" selects item 1.
    EXPECT_EQ(SendMessage(c, CB_GETEDITSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessage(c, CB_LIMITTEXT, 5, 0), CB_ERR);
    EXPECT_EQ(text_of(c), "");
    EXPECT_TRUE(SetWindowText(c, "banana"));
    EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(text_of(c), "banana");
    EXPECT_EQ(SendMessage(c, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("kiwi")), CB_ERR) << "not an item";
    RECT r;
    GetWindowRect(c, &r);
    // It was made 100 high, but that height belongs to the list, which is hidden here.
    EXPECT_LT(r.bottom - r.top, 40) << "closed, the box is as high as its field";
}

TEST_F(ComboBoxTest, PickingAnItemWithTheMouse) {
    HWND c = combo(CBS_DROPDOWNLIST);
    HWND list = popup_of(c);
    ASSERT_TRUE(list);
    EXPECT_FALSE(shown(list));
    POINT field = centre_of(c);
    kxhost::click_at(field.x, field.y);
    EXPECT_TRUE(shown(list));
    EXPECT_EQ(GetFocus(), c);
    RECT box, below;
    GetWindowRect(c, &box);
    GetWindowRect(list, &below);
    EXPECT_EQ(below.top, box.bottom) << "the list drops below the box";
    POINT cherry = item_point(list, 2);
    kxhost::click_at(cherry.x, cherry.y);
    EXPECT_FALSE(shown(list));
    EXPECT_EQ(text_of(c), "cherry");
    // The whole sequence is compared, since its order matters to a program: the change of
    // selection is told before the list closes.
    EXPECT_EQ(notes(),
              (std::vector<WORD>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    // While the list is down the mouse may be captured, and the capture must be given up once an
    // item is picked.
    EXPECT_EQ(GetCapture(), HWND());

    clear_log();
    // Enough time passes that the next press is not taken with the last click as a double click.
    session().advance_clock(1000);
    kxhost::drag(field, item_point(list, 0)); // press on the box, let go over an item of the list
    EXPECT_EQ(text_of(c), "apple");
    EXPECT_FALSE(shown(list));
}

TEST_F(ComboBoxTest, AClickElsewhereClosesTheListAndGoesNoFurther) {
    HWND c = combo(CBS_DROPDOWNLIST);
    SendMessage(c, CB_SETCURSEL, 1, 0);
    HWND list = popup_of(c);
    POINT field = centre_of(c);
    kxhost::click_at(field.x, field.y);
    ASSERT_TRUE(shown(list));
    // The notes from opening the list are dropped, so what follows belongs to the closing click
    // alone.
    clear_log();
    // The point lies inside the 300 by 300 parent but clear of the box, so the parent would log
    // the press if it were passed on.
    kxhost::click_at(250, 250); // on the parent
    EXPECT_FALSE(shown(list));
    EXPECT_EQ(text_of(c), "banana");
    EXPECT_EQ(notes(), (std::vector<WORD>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_TRUE(logged(parent, WM_LBUTTONDOWN).empty()) << "the closing click is eaten";
}

TEST_F(ComboBoxTest, KeysPickFromAClosedOrDroppedList) {
    HWND c = combo(CBS_DROPDOWNLIST, {10, 10, 130, 110}, {"apple", "banana", "blueberry", "cherry"});
    SetFocus(c);
    clear_log();
    // Nothing is selected yet, so the first Down picks item 0 and the second item 1.
    kxhost::tap_key(VK_DOWN);
    EXPECT_EQ(text_of(c), "apple");
    kxhost::tap_key(VK_DOWN);
    EXPECT_EQ(text_of(c), "banana");
    // The search starts after the current item, so "b" typed on banana moves on to blueberry.
    kxhost::type_text("b");
    EXPECT_EQ(text_of(c), "blueberry") << "the next item with that letter";
    kxhost::type_text("c");
    EXPECT_EQ(text_of(c), "cherry");
    // One change for each of the four picks, and no drop or close, because the list stayed shut.
    EXPECT_EQ(notes(), (std::vector<WORD>{CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE}));

    HWND list = popup_of(c);
    kxhost::tap_key(VK_F4);
    EXPECT_TRUE(shown(list));
    // Up moves from cherry to blueberry in the open list, and Enter accepts it and closes the
    // list.
    kxhost::tap_key(VK_UP);
    kxhost::tap_key(VK_RETURN);
    EXPECT_FALSE(shown(list));
    EXPECT_EQ(text_of(c), "blueberry");
    kxhost::press_key(VK_MENU);
    kxhost::tap_key(VK_DOWN);
    kxhost::release_key(VK_MENU);
    EXPECT_TRUE(shown(list)) << "Alt+Down drops it too";
    kxhost::tap_key(VK_ESCAPE);
    EXPECT_FALSE(shown(list));
}

TEST_F(ComboBoxTest, TheEditOfASimpleBoxAndItsList) {
    HWND c = combo(CBS_SIMPLE | CBS_SORT, {10, 10, 130, 130}, {"pear", "apple", "plum"});
    // A simple box has both parts as children with fixed identifiers: 1001 for the edit and 1000
    // for the list.
    HWND edit = GetDlgItem(c, 1001);
    HWND list = GetDlgItem(c, 1000);
    ASSERT_TRUE(edit);
    ASSERT_TRUE(list);
    EXPECT_TRUE(shown(list)) << "a simple box shows its list always";
    SetFocus(c);
    EXPECT_EQ(GetFocus(), edit);
    kxhost::type_text("pl");
    // CBS_SORT orders the items apple, pear, plum, so "pl" leads to item 2. The edit keeps just
    // the two letters typed and is not completed to "plum".
    EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), 2) << "the list follows what is typed";
    EXPECT_EQ(text_of(c), "pl");
    auto codes = notes();
    EXPECT_EQ(codes.front(), CBN_SETFOCUS);
    // Each of the two letters typed brings one update and one change.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_EDITCHANGE), 2);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_EDITUPDATE), 2);

    clear_log();
    POINT apple = item_point(list, 0);
    kxhost::click_at(apple.x, apple.y);
    EXPECT_EQ(text_of(c), "apple");
    EXPECT_EQ(GetFocus(), edit) << "the focus stays in the edit";
    EXPECT_EQ(notes(), std::vector<WORD>{CBN_SELCHANGE});
    // Keeps the earlier click on this item from counting towards the double click.
    session().advance_clock(1000);
    kxhost::double_click_at(apple.x, apple.y);
    EXPECT_EQ(notes().back(), CBN_DBLCLK);
    SetFocus(parent);
    EXPECT_EQ(notes().back(), CBN_KILLFOCUS);
}

TEST_F(ComboBoxTest, FilesOfADirectoryInTheList) {
    namespace fs = std::filesystem;
    fs::path root = session().windows_directory() / "combo files";
    fs::create_directories(root / "inner");
    std::ofstream(root / "notes.txt") << "x";
    // Listing a directory makes it the current one, so the old one is kept here and put back at
    // the end.
    fs::path previous = fs::current_path();
    HWND c = combo(CBS_DROPDOWNLIST | CBS_SORT, {10, 10, 130, 110}, {});
    std::string spec = (root / "*.*").string();
    // The spec is passed as a writable buffer, as the call requires. The 0 says that no static
    // control is to show the path, and DDL_DIRECTORY adds folders in brackets to the ordinary
    // files.
    EXPECT_TRUE(DlgDirListComboBox(parent, spec.data(), 4, 0, DDL_DIRECTORY));
    EXPECT_EQ(fs::current_path(), root);
    EXPECT_EQ(SendMessage(c, CB_GETCOUNT, 0, 0), 3) << "[..], [inner] and notes.txt";
    SendMessage(c, CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("[in"));
    char chosen[128];
    // The result tells a folder from a file: TRUE for "[inner]", which comes back without brackets
    // and with a backslash added, and FALSE for notes.txt, whose name is given as it is.
    EXPECT_TRUE(DlgDirSelectComboBox(parent, chosen, 4));
    EXPECT_STREQ(chosen, "inner\\");
    SendMessage(c, CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("notes"));
    EXPECT_FALSE(DlgDirSelectComboBox(parent, chosen, 4));
    EXPECT_STREQ(chosen, "notes.txt");
    fs::current_path(previous);
}

TEST_F(ComboBoxTest, Pictures) {
    // The three kinds stand side by side within the 300 by 90 area captured, and the last one has
    // its list down so that the pop-up is in the picture too.
    HWND simple = combo(CBS_SIMPLE, {4, 4, 104, 84});
    SendMessage(simple, CB_SETCURSEL, 1, 0);
    HWND down = combo(CBS_DROPDOWN, {108, 4, 208, 84});
    SetWindowText(down, "Typed");
    HWND pick = combo(CBS_DROPDOWNLIST, {212, 4, 296, 84});
    SendMessage(pick, CB_SETCURSEL, 2, 0);
    SendMessage(pick, CB_SHOWDROPDOWN, TRUE, 0);
    // Painting has to be finished before the screen is captured.
    kxhost::settle();
    expect_matches_golden(kxhost::capture_rect({0, 0, 300, 90}), "combo_boxes");
    SendMessage(pick, CB_SHOWDROPDOWN, FALSE, 0);
}

} // namespace
} // namespace wintest
