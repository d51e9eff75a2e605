// What menus look like: the bar with an open pop-up, and a bar that wraps onto a second row.
#include "menu_fixture.h"

#include "golden.h"

namespace menutest {
namespace {

using Pictures = MenuTest;

// The picture is taken while the first item is highlighted, so the owner-drawn item appears in its
// unselected blue. Only then does Up wrap from the first item to the last, 105, which is drawn
// again in its selected state.
TEST_F(Pictures, AnOpenPopUpWithCheckedGrayedSeparatorAndOwnerDrawnItems) {
    HWND w = menu_window();
    HMENU file = GetSubMenu(GetMenu(w), 0);
    // For an owner-drawn item the last argument is no text but a value of the program's own, which
    // comes back as itemData in WM_MEASUREITEM.
    AppendMenu(file, MF_OWNERDRAW, 105, reinterpret_cast<LPCSTR>(LPARAM(7)));
    std::vector<UINT> owner_states;
    answers[w.value()] = [&](HWND, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (m == WM_MEASUREITEM) {
            auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
            EXPECT_EQ(measure->CtlType, UINT(ODT_MENU));
            EXPECT_EQ(measure->itemData, 7);
            measure->itemWidth = 40;
            measure->itemHeight = 10;
            return TRUE;
        }
        if (m == WM_DRAWITEM) {
            auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
            owner_states.push_back(draw->itemState);
            HBRUSH brush =
                CreateSolidBrush((draw->itemState & ODS_SELECTED) ? RGB(255, 0, 0) : RGB(0, 0, 255));
            RECT r = draw->rcItem;
            InflateRect(&r, -2, -2);
            FillRect(draw->hDC, &r, brush);
            DeleteObject(brush);
            return TRUE;
        }
        return std::nullopt;
    };
    kxhost::tap_key(VK_MENU);
    kxhost::tap_key(VK_DOWN);
    expect_matches_golden(kxhost::capture_rect(RECT{100, 100, 400, 300}), "file_menu_open");
    kxhost::tap_key(VK_UP); // onto the owner-drawn item
    // Two drawings are needed, one before and one after the selection; front and back must not be
    // called on an empty vector.
    ASSERT_GE(owner_states.size(), 2u);
    EXPECT_EQ(owner_states.front() & ODS_SELECTED, 0u);
    EXPECT_EQ(owner_states.back() & ODS_SELECTED, UINT(ODS_SELECTED));
    kxhost::tap_key(VK_RETURN);
    EXPECT_EQ(commands(w), std::vector<WPARAM>{105});
}

// The window starts without a menu, so the client area loses the height of the whole bar and not
// just of the added rows: three rows cost 3 * SM_CYMENU. The items can share the identifier 1
// because none is chosen.
TEST_F(Pictures, ABarTooNarrowForItsItemsWrapsOntoAnotherRow) {
    HWND w = create_in_program(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 260, 220}, "Narrow");
    HMENU bar = CreateMenu();
    for (const char* text : {"&File", "&Edit", "&View", "&Search", "&Window", "&Help"})
        AppendMenu(bar, MF_STRING, 1, text);
    RECT before;
    GetClientRect(w, &before);
    SetMenu(w, bar);
    kxhost::settle();
    RECT after;
    GetClientRect(w, &after);
    EXPECT_EQ(before.bottom - after.bottom, 3 * GetSystemMetrics(SM_CYMENU)) << "three rows";
    expect_matches_golden(kxhost::capture_rect(RECT{100, 100, 260, 220}), "wrapped_bar");
}

} // namespace
} // namespace menutest
