// The LISTBOX class: items sorted and not, the three kinds of selection by mouse and keys, owner-
// drawn items, columns, prefix search, lists of files, and each LB_ message answered as Windows
// 3.1 answers it.
#include "control_test.h"

#include "golden.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace wintest {
namespace {

// Drives LISTBOX windows under the fixture's parent through messages, clicks and keys, and checks
// their items, selection, scrolling and notifications. list() creates and fills a box and then
// empties the log, so notes() holds what the test itself causes afterwards. Owner-drawn boxes and
// keyboard hooks work through the fixture's answers map: a test registers a handler under the
// parent's handle, and the box's questions to its owner arrive there. Such a handler has to be in
// place before list() runs, because a box may ask while it is being created or filled.
class ListBoxTest : public ControlTest {
protected:
    // A box at (10, 10) on the screen, 100 wide and 8 system-font lines high.
    HWND list(DWORD style = LBS_NOTIFY, std::vector<const char*> texts = {}, RECT r = {10, 10, 110, 0}) {
        // A bottom of 0 stands for "8 lines high". The 2 added pixels are the border above and
        // below, so the client area is exactly 8 lines and no partial item is left over.
        if (r.bottom == 0)
            r.bottom = r.top + 8 * line_height() + 2;
        HWND box = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | style, r.left, r.top,
                                r.right - r.left, r.bottom - r.top, parent, HMENU(WORD(9)),
                                session().host_instance(), nullptr);
        EXPECT_TRUE(box);
        for (const char* t : texts)
            add(box, t);
        kxhost::settle();
        // Whatever creating, filling and painting the box has sent is dropped here, once it has
        // all arrived.
        clear_log();
        return box;
    }
    static int line_height() {
        HDC hdc = GetDC(HWND());
        // The boxes get no font of their own and draw in the system font, so its tmHeight is the
        // height of an item that is not owner-drawn.
        SelectObject(hdc, GetStockObject(SYSTEM_FONT));
        TEXTMETRIC tm;
        GetTextMetrics(hdc, &tm);
        ReleaseDC(HWND(), hdc);
        return tm.tmHeight;
    }
    static LRESULT add(HWND box, const char* text) {
        return SendMessage(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    static std::string text_of(HWND box, int index) {
        // Zeroed, so an index without an item gives an empty string. LB_GETTEXT is told no buffer
        // size, so the items must stay below 256 characters.
        char buffer[256] = {};
        SendMessage(box, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
    static std::vector<std::string> texts(HWND box) {
        std::vector<std::string> result;
        for (int i = 0; i < SendMessage(box, LB_GETCOUNT, 0, 0); ++i)
            result.push_back(text_of(box, i));
        return result;
    }
    static std::vector<int> selected(HWND box) {
        int items[64];
        auto n = SendMessage(box, LB_GETSELITEMS, 64, reinterpret_cast<LPARAM>(items));
        // A single-selection box answers LB_ERR, which is negative and becomes an empty vector,
        // the same as no selection. At most 64 indexes are fetched.
        return n < 0 ? std::vector<int>{} : std::vector<int>(items, items + n);
    }
    // The modifier is held for this one click and released again, so it does not leak into the
    // next one.
    void click_item(HWND box, int index, UINT modifier = 0) {
        POINT p = item_point(box, index);
        if (modifier)
            kxhost::press_key(modifier);
        kxhost::click_at(p.x, p.y);
        if (modifier)
            kxhost::release_key(modifier);
    }
};

TEST_F(ListBoxTest, SingleSelectionAnswers) {
    HWND box = list(LBS_NOTIFY, {"Beta", "alpha", "Gamma"});
    RECT r;
    int h = line_height();
    // The rows depend on their order. After the insertions the items are Beta, one, alpha, Gamma,
    // Delta and last, so 6 is the first index that does not exist. A search begins after the given
    // item and comes round to it last, which is why "g" from 3 finds 3 again. Selecting -1 clears
    // the selection yet still answers LB_ERR. Deleting item 0 moves the selected Delta from 4 to
    // 3.
    expect_answers(
        box, {
                 {"count", LB_GETCOUNT, 0, 0, 3},
                 {"added at the end", LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Delta"), 3},
                 {"inserted", LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("one"), 1},
                 {"inserted at the end", LB_INSERTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("last"), 5},
                 {"inserted past the end", LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("x"), LB_ERR},
                 {"nothing selected", LB_GETCURSEL, 0, 0, LB_ERR},
                 {"select", LB_SETCURSEL, 2, 0, 2},
                 {"selected", LB_GETCURSEL, 0, 0, 2},
                 {"is selected", LB_GETSEL, 2, 0, 1},
                 {"is not", LB_GETSEL, 1, 0, 0},
                 {"no such item", LB_GETSEL, 40, 0, LB_ERR},
                 {"select none", LB_SETCURSEL, WPARAM(-1), 0, LB_ERR},
                 {"none selected", LB_GETCURSEL, 0, 0, LB_ERR},
                 {"select past the end", LB_SETCURSEL, 6, 0, LB_ERR},
                 {"multiple-selection only", LB_SETSEL, TRUE, 0, LB_ERR},
                 {"multiple-selection only", LB_GETSELCOUNT, 0, 0, LB_ERR},
                 {"multiple-selection only", LB_GETSELITEMS, 4, 0, LB_ERR},
                 {"multiple-selection only", LB_SELITEMRANGE, TRUE, MAKELPARAM(0, 1), LB_ERR},
                 {"length", LB_GETTEXTLEN, 0, 0, 4},
                 {"length of no item", LB_GETTEXTLEN, 6, 0, LB_ERR},
                 {"text of no item", LB_GETTEXT, 6, reinterpret_cast<LPARAM>(&r), LB_ERR},
                 {"set data", LB_SETITEMDATA, 1, 1234, LB_OKAY},
                 {"data", LB_GETITEMDATA, 1, 0, 1234},
                 {"data of no item", LB_GETITEMDATA, 9, 0, LB_ERR},
                 {"set data of no item", LB_SETITEMDATA, 9, 1, LB_ERR},
                 {"prefix", LB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("GAM"), 3},
                 {"prefix after its item wraps", LB_FINDSTRING, 3, reinterpret_cast<LPARAM>("g"), 3},
                 {"prefix from an item", LB_FINDSTRING, 0, reinterpret_cast<LPARAM>("b"), 0},
                 {"no match", LB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("zz"), LB_ERR},
                 {"exact", LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>("ALPHA"), 2},
                 {"exact needs the whole", LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>("alp"),
                  LB_ERR},
                 {"select by prefix", LB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("de"), 4},
                 {"so selected", LB_GETCURSEL, 0, 0, 4},
                 {"delete", LB_DELETESTRING, 0, 0, 5},
                 {"selection moves with it", LB_GETCURSEL, 0, 0, 3},
                 {"delete no item", LB_DELETESTRING, 7, 0, LB_ERR},
                 {"top", LB_GETTOPINDEX, 0, 0, 0},
                 {"top of no item", LB_SETTOPINDEX, 7, 0, LB_ERR},
                 {"item rect", LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r), LB_OKAY},
                 {"rect of no item", LB_GETITEMRECT, 9, reinterpret_cast<LPARAM>(&r), LB_ERR},
                 {"tab stops without the style", LB_SETTABSTOPS, 0, 0, FALSE},
                 {"item height", LB_GETITEMHEIGHT, 0, 0, h},
                 {"caret", LB_GETCARETINDEX, 0, 0, 3},
                 {"keys", WM_GETDLGCODE, 0, 0, DLGC_WANTARROWS | DLGC_WANTCHARS},
                 {"reset", LB_RESETCONTENT, 0, 0, LB_OKAY},
                 {"emptied", LB_GETCOUNT, 0, 0, 0},
                 {"find in nothing", LB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(""), LB_ERR},
             });
    // The later request for item 9 failed and left r alone, so it still holds the rectangle of
    // item 1, from h to 2 * h.
    EXPECT_EQ(r.top, h) << "the rectangle of item 1";
    EXPECT_EQ(r.bottom, 2 * h);
    EXPECT_EQ(r.left, 0);
    EXPECT_TRUE(notes().empty()) << "what the program does is not notified";
}

TEST_F(ListBoxTest, SortedBoxesOrderWithoutRegardToCase) {
    HWND box = list(LBS_SORT, {"pear", "Apple", "banana", "apricot", "Zucchini"});
    EXPECT_EQ(texts(box), (std::vector<std::string>{"Apple", "apricot", "banana", "pear", "Zucchini"}));
    // Case is ignored, so "Cherry" goes after "banana" at index 2 and before "pear".
    EXPECT_EQ(add(box, "Cherry"), 3);
    EXPECT_EQ(SendMessage(box, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zzz")), 0)
        << "inserting does not sort";
}

TEST_F(ListBoxTest, ClicksAndKeysChooseAndNotify) {
    HWND box = list(LBS_NOTIFY, {"one", "two", "three", "four"});
    click_item(box, 2);
    EXPECT_EQ(SendMessage(box, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(GetFocus(), box);
    // The click first gives the box the focus and then changes the selection, and the
    // notifications come in that order.
    EXPECT_EQ(notes(), (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE}));
    clear_log();
    // Without the pause, a second click at the same place would count as a double click and notify
    // LBN_DBLCLK.
    session().advance_clock(1000); // not a double click
    click_item(box, 2);
    EXPECT_TRUE(notes().empty()) << "the same item again changes nothing";
    kxhost::tap_key(VK_DOWN);
    EXPECT_EQ(SendMessage(box, LB_GETCURSEL, 0, 0), 3);
    kxhost::tap_key(VK_DOWN);
    EXPECT_EQ(SendMessage(box, LB_GETCURSEL, 0, 0), 3) << "held at the end";
    kxhost::tap_key(VK_HOME);
    EXPECT_EQ(SendMessage(box, LB_GETCURSEL, 0, 0), 0);
    // Three keys but two changes: the second Down was held at item 3 and so had nothing to report.
    EXPECT_EQ(notes(), (std::vector<WORD>{LBN_SELCHANGE, LBN_SELCHANGE}));
    clear_log();
    POINT p = item_point(box, 1);
    kxhost::double_click_at(p.x, p.y);
    EXPECT_EQ(notes().back(), LBN_DBLCLK);
    POINT from = item_point(box, 0), to = item_point(box, 3);
    kxhost::drag(from, to);
    EXPECT_EQ(SendMessage(box, LB_GETCURSEL, 0, 0), 3) << "the selection follows a drag";

    // A second box beside the first, without LBS_NOTIFY. The click takes the focus from the first
    // box, which accounts for the LBN_KILLFOCUS.
    HWND quiet = list(0, {"a", "b"}, {150, 10, 250, 60});
    click_item(quiet, 1);
    EXPECT_EQ(SendMessage(quiet, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(notes(), (std::vector<WORD>{LBN_KILLFOCUS, LBN_SETFOCUS}))
        << "no LBN_SELCHANGE without LBS_NOTIFY";
}

TEST_F(ListBoxTest, TypingGoesToTheNextItemWithThatLetter) {
    // The items with b are at 1, 2 and 4. Each letter searches from the item after the current one
    // and ignores case, so repeated typing visits 1, 2, 4 and then 1 again.
    HWND box = list(LBS_NOTIFY, {"apple", "Banana", "blueberry", "cherry", "bean"});
    SetFocus(box);
    kxhost::type_text("b");
    EXPECT_EQ(SendMessage(box, LB_GETCURSEL, 0, 0), 1);
    kxhost::type_text("B");
    EXPECT_EQ(SendMessage(box, LB_GETCURSEL, 0, 0), 2);
    kxhost::type_text("b");
    EXPECT_EQ(SendMessage(box, LB_GETCURSEL, 0, 0), 4);
    kxhost::type_text("b");
    EXPECT_EQ(SendMessage(box, LB_GETCURSEL, 0, 0), 1) << "round the end";
    kxhost::type_text("z");
    EXPECT_EQ(SendMessage(box, LB_GETCURSEL, 0, 0), 1) << "no item: no move";
}

TEST_F(ListBoxTest, MultipleSelectionTogglesItems) {
    HWND box = list(LBS_NOTIFY | LBS_MULTIPLESEL, {"a", "b", "c", "d", "e"});
    click_item(box, 1);
    click_item(box, 3);
    EXPECT_EQ(selected(box), (std::vector<int>{1, 3}));
    click_item(box, 1);
    EXPECT_EQ(selected(box), (std::vector<int>{3}));
    // The last click left the focus on item 1, even though it deselected that item, so Up goes to
    // 0.
    kxhost::tap_key(VK_UP);
    EXPECT_EQ(SendMessage(box, LB_GETCARETINDEX, 0, 0), 0) << "keys move the focus only";
    EXPECT_EQ(selected(box), (std::vector<int>{3}));
    // Space toggles the item with the focus, as a click would.
    kxhost::tap_key(VK_SPACE);
    EXPECT_EQ(selected(box), (std::vector<int>{0, 3}));
    EXPECT_EQ(SendMessage(box, LB_GETSELCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessage(box, LB_GETCURSEL, 0, 0), 0) << "the focus item";
    // An index of -1 addresses all the items, here five.
    EXPECT_EQ(SendMessage(box, LB_SETSEL, TRUE, MAKELPARAM(WORD(-1), 0)), LB_OKAY);
    EXPECT_EQ(SendMessage(box, LB_GETSELCOUNT, 0, 0), 5);
    // Both ends of the range are included: items 1, 2 and 3 are deselected, and 0 and 4 remain.
    EXPECT_EQ(SendMessage(box, LB_SELITEMRANGE, FALSE, MAKELPARAM(1, 3)), LB_OKAY);
    EXPECT_EQ(selected(box), (std::vector<int>{0, 4}));
    EXPECT_EQ(SendMessage(box, LB_SETSEL, TRUE, MAKELPARAM(9, 0)), LB_ERR);
    EXPECT_EQ(SendMessage(box, LB_SETCURSEL, 1, 0), LB_ERR) << "single-selection only";
    // Filled with -1 so that a write past the single requested entry would show in the second one.
    int two[2] = {-1, -1};
    EXPECT_EQ(SendMessage(box, LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(two)), 1) << "no more than asked";
    EXPECT_EQ(two[1], -1);
}

TEST_F(ListBoxTest, ExtendedSelectionTakesRangesWithShiftAndSinglesWithControl) {
    HWND box = list(LBS_NOTIFY | LBS_EXTENDEDSEL, {"a", "b", "c", "d", "e", "f"});
    click_item(box, 1);
    // The plain click on 1 set the anchor, and Shift takes everything from there to 3.
    click_item(box, 3, VK_SHIFT);
    EXPECT_EQ(selected(box), (std::vector<int>{1, 2, 3}));
    click_item(box, 5, VK_CONTROL);
    EXPECT_EQ(selected(box), (std::vector<int>{1, 2, 3, 5}));
    // A click without a modifier drops the other items and moves the anchor to 4, from which the
    // Shift+Up steps below extend.
    click_item(box, 4);
    EXPECT_EQ(selected(box), (std::vector<int>{4}));
    kxhost::press_key(VK_SHIFT);
    kxhost::tap_key(VK_UP);
    kxhost::tap_key(VK_UP);
    kxhost::release_key(VK_SHIFT);
    EXPECT_EQ(selected(box), (std::vector<int>{2, 3, 4}));
    // The focus was at 2, the moving end of the range. Without Shift the step to 3 selects that
    // item alone.
    kxhost::tap_key(VK_DOWN);
    EXPECT_EQ(selected(box), (std::vector<int>{3}));
    kxhost::drag(item_point(box, 0), item_point(box, 2));
    EXPECT_EQ(selected(box), (std::vector<int>{0, 1, 2}));
}

TEST_F(ListBoxTest, OwnerDrawnItemsWithoutStringsAreTheirData) {
    std::vector<UINT> drawn;
    std::vector<LPARAM> deleted;
    // Registered before the box exists, since measuring and comparing happen while items are
    // added. An empty optional means the handler has no answer for that message.
    answers[parent.value()] = [&](HWND, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (m == WM_MEASUREITEM) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
            // Gives the item with data 2 a height of its own, so that the rectangles below show
            // whether each item was measured separately.
            mis->itemHeight = mis->itemData == 2 ? 30 : 12;
            return TRUE;
        }
        if (m == WM_DRAWITEM) {
            auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
            EXPECT_EQ(dis->CtlType, UINT(ODT_LISTBOX));
            drawn.push_back(UINT(dis->itemData));
            return TRUE;
        }
        if (m == WM_DELETEITEM) {
            deleted.push_back(reinterpret_cast<DELETEITEMSTRUCT*>(lp)->itemData);
            return TRUE;
        }
        if (m == WM_COMPAREITEM) {
            auto* cis = reinterpret_cast<COMPAREITEMSTRUCT*>(lp);
            // The sort order comes from this three-way answer, because the items have no strings
            // to compare.
            return cis->itemData1 < cis->itemData2 ? -1 : cis->itemData1 > cis->itemData2 ? 1 : 0;
        }
        return std::nullopt;
    };
    HWND box = list(LBS_OWNERDRAWVARIABLE | LBS_SORT);
    // Without LBS_HASSTRINGS, lParam is stored as the item's data and not read as a pointer to
    // text. Added as 3, 1, 2, the items end up as 1, 2, 3.
    for (LPARAM data : {3, 1, 2})
        SendMessage(box, LB_ADDSTRING, 0, data);
    EXPECT_EQ(SendMessage(box, LB_GETITEMDATA, 0, 0), 1) << "sorted by WM_COMPAREITEM";
    EXPECT_EQ(SendMessage(box, LB_GETITEMHEIGHT, 1, 0), 30) << "measured one by one";
    EXPECT_EQ(SendMessage(box, LB_GETITEMHEIGHT, 2, 0), 12);
    RECT r;
    SendMessage(box, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
    // The heights of the two items above, 12 + 30.
    EXPECT_EQ(r.top, 42);
    // LB_GETTEXT writes the data value itself into the buffer, so this variable has to be as large
    // as an LPARAM.
    LPARAM data = 0;
    EXPECT_EQ(SendMessage(box, LB_GETTEXTLEN, 1, 0), LRESULT(sizeof(LPARAM)));
    EXPECT_EQ(SendMessage(box, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(&data)), LRESULT(sizeof(LPARAM)));
    EXPECT_EQ(data, 2) << "a box without strings gives its item data as the text";
    EXPECT_EQ(SendMessage(box, LB_FINDSTRING, WPARAM(-1), 3), 2) << "found by data";
    // Paints at once instead of waiting for the queue, so the WM_DRAWITEM calls have been made
    // when the list is compared.
    UpdateWindow(box);
    EXPECT_EQ(drawn, (std::vector<UINT>{1, 2, 3}));
    SendMessage(box, LB_DELETESTRING, 0, 0);
    EXPECT_EQ(deleted, std::vector<LPARAM>{1});
    DestroyWindow(box);
    // Item 1 was deleted by message. The destruction then goes from the last item to the first,
    // giving 3 before 2.
    EXPECT_EQ(deleted, (std::vector<LPARAM>{1, 3, 2})) << "destroying deletes every item";
}

TEST_F(ListBoxTest, FixedOwnerDrawnItemsAreMeasuredOnce) {
    int measured = 0;
    answers[parent.value()] = [&](HWND, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (m == WM_MEASUREITEM) {
            ++measured;
            reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->itemHeight = 20;
            return TRUE;
        }
        return std::nullopt;
    };
    HWND box = list(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT, {"x", "y"});
    // Two items but one question: with LBS_OWNERDRAWFIXED the single answer of 20 holds for all
    // items.
    EXPECT_EQ(measured, 1);
    EXPECT_EQ(SendMessage(box, LB_GETITEMHEIGHT, 0, 0), 20);
    EXPECT_EQ(text_of(box, 1), "y") << "with LBS_HASSTRINGS the text is kept";
}

TEST_F(ListBoxTest, KeyboardInputGoesToTheOwnerFirst) {
    WPARAM asked_key = 0;
    answers[parent.value()] = [&](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_VKEYTOITEM) {
            asked_key = wp;
            // The three kinds of answer an owner can give: -2 when it has handled the key itself,
            // an index to go to, and -1 for the usual behaviour.
            return wp == VK_DOWN ? -2 : wp == VK_END ? 1 : -1;
        }
        if (m == WM_CHARTOITEM)
            return 0;
        return std::nullopt;
    };
    HWND box = list(LBS_WANTKEYBOARDINPUT, {"a", "b", "c"});
    SetFocus(box);
    kxhost::tap_key(VK_DOWN);
    EXPECT_EQ(asked_key, WPARAM(VK_DOWN));
    EXPECT_EQ(SendMessage(box, LB_GETCURSEL, 0, 0), LB_ERR) << "-2: the owner did it all";
    kxhost::tap_key(VK_END);
    EXPECT_EQ(SendMessage(box, LB_GETCURSEL, 0, 0), 1) << "an index: go there";
    kxhost::tap_key(VK_HOME);
    EXPECT_EQ(SendMessage(box, LB_GETCURSEL, 0, 0), 0) << "-1: what the key does";
    // The usual search would have gone to "c" at index 2. Staying at 0 shows that the owner's
    // answer to WM_CHARTOITEM was used.
    kxhost::type_text("c");
    EXPECT_EQ(SendMessage(box, LB_GETCURSEL, 0, 0), 0) << "WM_CHARTOITEM chose item 0";
}

TEST_F(ListBoxTest, HeightsAreWholeItemsUnlessAskedOtherwise) {
    int h = line_height();
    // Room for five and a half lines plus the border. With lines of 16 pixels the client area
    // would be 88 high: the first box shrinks it to 80, and LBS_NOINTEGRALHEIGHT keeps the 88.
    HWND whole = list(0, {}, {10, 10, 110, 10 + 5 * h + h / 2 + 2});
    RECT client;
    GetClientRect(whole, &client);
    EXPECT_EQ(client.bottom, 5 * h);
    HWND any = list(LBS_NOINTEGRALHEIGHT, {}, {150, 10, 250, 10 + 5 * h + h / 2 + 2});
    GetClientRect(any, &client);
    EXPECT_EQ(client.bottom, 5 * h + h / 2);
}

TEST_F(ListBoxTest, LongListsScrollToKeepTheFocusInView) {
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i)
        names.push_back("item " + std::to_string(i));
    // These pointers refer to the strings in names, so that vector must not change before list()
    // has added them.
    std::vector<const char*> texts;
    for (auto& n : names)
        texts.push_back(n.c_str());
    HWND box = list(LBS_NOTIFY | WS_VSCROLL, texts);
    int low, high;
    GetScrollRange(box, SB_VERT, &low, &high);
    // The range ends at the highest possible top index, 20 - 8 = 12. End then shows items 12 to
    // 19.
    EXPECT_EQ(high, 12) << "20 items, 8 shown";
    SetFocus(box);
    kxhost::tap_key(VK_END);
    EXPECT_EQ(SendMessage(box, LB_GETTOPINDEX, 0, 0), 12);
    EXPECT_EQ(GetScrollPos(box, SB_VERT), 12);
    SendMessage(box, WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(SendMessage(box, LB_GETTOPINDEX, 0, 0), 11);
    SendMessage(box, LB_SETTOPINDEX, 3, 0);
    EXPECT_EQ(SendMessage(box, LB_GETTOPINDEX, 0, 0), 3);
    SendMessage(box, LB_RESETCONTENT, 0, 0);
    EXPECT_FALSE(GetWindowLong(box, GWL_STYLE) & WS_VSCROLL) << "an empty range hides the bar";
}

TEST_F(ListBoxTest, MultipleColumnsFillDownThenAcross) {
    int h = line_height();
    // The width of 202 less the border leaves 200, which is four columns of 50, and the height
    // gives three items to a column.
    HWND box = list(LBS_MULTICOLUMN | LBS_NOINTEGRALHEIGHT, {}, {10, 10, 212, 10 + 3 * h + 2});
    SendMessage(box, LB_SETCOLUMNWIDTH, 50, 0);
    for (const char* t : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n"})
        add(box, t);
    RECT r;
    // Item 4 is in column 1, row 1, since 4 = 1 * 3 + 1.
    SendMessage(box, LB_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.top, h);
    SetFocus(box);
    kxhost::tap_key(VK_END);
    // Fourteen items fill five columns, with item 13 in the last. Scrolling goes by whole columns,
    // so column 1 becomes the leftmost, and its first item is 3.
    EXPECT_EQ(SendMessage(box, LB_GETTOPINDEX, 0, 0), 3) << "5 columns, 4 shown";
    // One column back is three items: 13 - 3 = 10.
    kxhost::tap_key(VK_LEFT);
    EXPECT_EQ(SendMessage(box, LB_GETCURSEL, 0, 0), 10) << "Left goes a column back";
}

TEST_F(ListBoxTest, FilesOfADirectory) {
    namespace fs = std::filesystem;
    fs::path root = session().windows_directory() / "files";
    fs::create_directories(root / "sub");
    for (const char* name : {"b.txt", "a.TXT", "c.doc", ".hidden"})
        std::ofstream(root / name) << "x";
    // LB_DIR and DlgDirList work on the current directory, which belongs to the whole process. The
    // old one is remembered here and put back at the end of the test.
    fs::path previous = fs::current_path();
    fs::current_path(root);
    HWND files = list(LBS_SORT, {}, {10, 10, 110, 100});
    // Control 8 is where DlgDirList writes the path it went to. Control 9 is the list box itself.
    HWND where = CreateWindow("Logger", "", WS_CHILD, 0, 0, 10, 10, parent, HMENU(WORD(8)),
                              session().host_instance(), nullptr);
    ASSERT_TRUE(where);

    // The answer is the index of the last item, so 1 means two files. The pattern ignores case and
    // also finds "a.TXT".
    EXPECT_EQ(SendMessage(files, LB_DIR, DDL_READWRITE, reinterpret_cast<LPARAM>("*.txt")), 1);
    EXPECT_EQ(texts(files), (std::vector<std::string>{"a.TXT", "b.txt"}));
    // LB_DIR adds to what the box already holds, so it is emptied between the two listings.
    SendMessage(files, LB_RESETCONTENT, 0, 0);
    SendMessage(files, LB_DIR, DDL_DIRECTORY | DDL_EXCLUSIVE, reinterpret_cast<LPARAM>("*.*"));
    EXPECT_EQ(texts(files), (std::vector<std::string>{"[..]", "[sub]"}));

    // A writable array, because DlgDirList changes the specification in place: it moves to "sub"
    // and leaves "*.*" behind.
    char spec[64] = "sub\\*.*";
    EXPECT_TRUE(DlgDirList(parent, spec, 9, 8, DDL_DIRECTORY));
    EXPECT_STREQ(spec, "*.*") << "the spec loses its directory";
    EXPECT_EQ(fs::current_path(), root / "sub");
    char path[256];
    GetWindowText(where, path, sizeof path);
    EXPECT_EQ(std::string(path), (root / "sub").string());
    EXPECT_EQ(texts(files), std::vector<std::string>{"[..]"});
    SendMessage(files, LB_SETCURSEL, 0, 0);
    char chosen[128];
    EXPECT_TRUE(DlgDirSelect(parent, chosen, 9));
    // The brackets around a directory are removed and a backslash is added, so the result can be
    // put in front of a file pattern. The return value is what tells a directory from a file.
    EXPECT_STREQ(chosen, "..\\");
    char back[64] = "..";
    EXPECT_TRUE(DlgDirList(parent, back, 9, 0, DDL_READWRITE));
    // With DDL_READWRITE alone the directories stay out, and ".hidden" is not listed either.
    EXPECT_EQ(texts(files), (std::vector<std::string>{"a.TXT", "b.txt", "c.doc"}));
    SendMessage(files, LB_SETCURSEL, 2, 0);
    EXPECT_FALSE(DlgDirSelect(parent, chosen, 9)) << "a file";
    EXPECT_STREQ(chosen, "c.doc");
    // Room for two characters and the terminating NUL, so "c.doc" is cut to "c.".
    char tiny[3];
    DlgDirSelectEx(parent, tiny, sizeof tiny, 9);
    EXPECT_STREQ(tiny, "c.") << "the Ex form keeps to its size";
    char nowhere[64] = "missing\\*.*";
    EXPECT_FALSE(DlgDirList(parent, nowhere, 9, 0, DDL_READWRITE));
    EXPECT_EQ(fs::current_path(), root) << "an invalid path changes nothing";
    fs::current_path(previous);
}

TEST_F(ListBoxTest, Pictures) {
    HWND plain = list(LBS_USETABSTOPS, {"First\t1", "Second\t2", "Third\t3"}, {4, 4, 104, 64});
    // A single tab stop, which lines up the numbers behind the tabs in the picture. The box needs
    // LBS_USETABSTOPS for it to be accepted.
    int stops[1] = {40};
    SendMessage(plain, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops));
    SendMessage(plain, LB_SETCURSEL, 1, 0);
    SetFocus(plain);
    HWND columns = list(LBS_MULTICOLUMN | LBS_NOINTEGRALHEIGHT, {"a", "b", "c", "d", "e"}, {108, 4, 208, 40});
    // Narrow columns of 30, so that the five items of this low box can appear side by side.
    SendMessage(columns, LB_SETCOLUMNWIDTH, 30, 0);
    HWND off = list(0, {"Disabled", "items"}, {4, 70, 104, 110});
    EnableWindow(off, FALSE);
    // Painting has to be finished before the capture, whose area takes in all three boxes.
    kxhost::settle();
    expect_matches_golden(kxhost::capture_rect({0, 0, 212, 114}), "list_boxes");
}

} // namespace
} // namespace wintest
