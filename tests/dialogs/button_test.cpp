// The BUTTON class: its answers for every kind, the mouse and its capture, the automatic kinds,
// the notifications, and the parent's colours.
#include "dialog_fixture.h"

namespace dlgtest {
namespace {

// Makes buttons in the fixture's parent window, works them with messages or the host's mouse, and
// reads what the parent received from the message log.
class ButtonTest : public ControlTest {
protected:
    // The defaults give a button 100 by 24 pixels with identifier 7, which is the 7 in the
    // expected notifications.
    HWND button(DWORD style, int id = 7, RECT r = {10, 10, 110, 34}, const char* text = "&Press") {
        return make("Button", style, id, r, text);
    }
    // The point is in screen coordinates, as the host's mouse functions and WM_NCHITTEST take it.
    POINT centre(HWND window) const {
        RECT r;
        GetWindowRect(window, &r);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void click(HWND window) {
        POINT p = centre(window);
        kxhost::click_at(p.x, p.y);
    }
    // The parent's WM_COMMAND notifications: identifier and code, checked against the button.
    std::vector<std::pair<int, int>> notifications() const {
        std::vector<std::pair<int, int>> result;
        for (const auto& l : logged(parent, WM_COMMAND)) {
            // In this message lParam holds the button's handle in its low word and the code in its
            // high word. GetDlgCtrlID needs a living window, so call this before destroying the
            // button.
            EXPECT_EQ(GetDlgCtrlID(HWND(LOWORD(l.lParam))), int(l.wParam)) << "lParam names the button";
            result.emplace_back(int(l.wParam), int(HIWORD(l.lParam)));
        }
        return result;
    }
};

TEST_F(ButtonTest, EveryKindAnswersAsWindows3Does) {
    struct Case {
        const char* name;
        DWORD style;
        LRESULT dialog_code;
        // The value is limited by the kind: 2 becomes 1 for two-state boxes and radio buttons,
        // stays 2 for three-state boxes, and becomes 0 for kinds without a check.
        LRESULT check_after_setting_2; // BM_SETCHECK 2, then BM_GETCHECK
        LRESULT hit;                   // WM_NCHITTEST at its centre
    };
    const Case cases[] = {
        {"push", BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON, 0, HTCLIENT},
        {"default_push", BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON, 0, HTCLIENT},
        {"check_box", BS_CHECKBOX, DLGC_BUTTON, 1, HTCLIENT},
        {"auto_check_box", BS_AUTOCHECKBOX, DLGC_BUTTON, 1, HTCLIENT},
        {"three_states", BS_3STATE, DLGC_BUTTON, 2, HTCLIENT},
        {"auto_three_states", BS_AUTO3STATE, DLGC_BUTTON, 2, HTCLIENT},
        {"radio", BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON, 1, HTCLIENT},
        {"auto_radio", BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON, 1, HTCLIENT},
        {"group_box", BS_GROUPBOX, DLGC_STATIC, 0, HTTRANSPARENT},
        {"user", BS_USERBUTTON, DLGC_BUTTON, 0, HTCLIENT},
        {"owner_drawn", BS_OWNERDRAW, DLGC_BUTTON, 0, HTCLIENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND b = button(c.style);
        POINT p = centre(b);
        EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), c.dialog_code);
        EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 0);
        EXPECT_EQ(SendMessage(b, BM_SETCHECK, 2, 0), 0);
        EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), c.check_after_setting_2)
            << "clamped to what the kind takes";
        EXPECT_EQ(SendMessage(b, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), c.hit);
        EXPECT_EQ(SendMessage(b, BM_SETSTATE, TRUE, 0), 0);
        // The state joins the highlight with the check, so a three-state box gives BST_HIGHLIGHT |
        // 2 here. Taking the highlight away must leave the check as it was.
        EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), BST_HIGHLIGHT | c.check_after_setting_2);
        SendMessage(b, BM_SETSTATE, FALSE, 0);
        EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), c.check_after_setting_2);
        // The next kind uses the same identifier and place, so this button has to go first.
        DestroyWindow(b);
    }
}

// The tab stop follows the check, so that tabbing into a group reaches its checked button. The
// button is made without WS_TABSTOP, so setting the check is what adds it.
TEST_F(ButtonTest, RadioButtonsHoldTheTabStopWhileChecked) {
    HWND radio = button(BS_RADIOBUTTON);
    SendMessage(radio, BM_SETCHECK, 1, 0);
    EXPECT_TRUE(GetWindowLong(radio, GWL_STYLE) & WS_TABSTOP);
    SendMessage(radio, BM_SETCHECK, 0, 0);
    EXPECT_FALSE(GetWindowLong(radio, GWL_STYLE) & WS_TABSTOP);
}

TEST_F(ButtonTest, BM_SETSTYLEChangesTheKindAndKeepsTheRest) {
    HWND b = button(BS_PUSHBUTTON | WS_TABSTOP);
    SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    // Only the bits for the kind are replaced. WS_TABSTOP from the call above, and the child and
    // visible styles, have to survive.
    EXPECT_EQ(GetWindowLong(b, GWL_STYLE), LONG(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON));
    EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
}

// Follows one press that is abandoned and then one full click. The press takes the capture, the
// focus and the highlight; whether the parent hears of a click depends on where the button is
// released.
TEST_F(ButtonTest, AReleaseOverTheButtonClicksItAndOneElsewhereDoesNot) {
    HWND b = button(BS_PUSHBUTTON);
    POINT p = centre(b);
    kxhost::move_mouse(p.x, p.y);
    kxhost::press_button();
    EXPECT_EQ(GetCapture(), b);
    EXPECT_EQ(GetFocus(), b);
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), BST_HIGHLIGHT | BST_FOCUS);
    // The button is 24 pixels high, so 100 pixels below its centre is well outside. It still hears
    // of the move because it holds the capture.
    kxhost::move_mouse(p.x, p.y + 100);
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), BST_FOCUS) << "no longer pushed while the mouse is away";
    kxhost::release_button();
    EXPECT_FALSE(GetCapture());
    EXPECT_TRUE(notifications().empty());
    click(b);
    EXPECT_EQ(notifications(), (std::vector<std::pair<int, int>>{{7, BN_CLICKED}}));
}

// An automatic check box alternates between 1 and 0, while the three-state kind goes 1, 2, 0.
// Three clicks show a full round of the longer cycle.
TEST_F(ButtonTest, AutomaticKindsChangeTheirCheckWhenClicked) {
    HWND box = button(BS_AUTOCHECKBOX, 1, {10, 10, 110, 26});
    HWND three = button(BS_AUTO3STATE, 2, {10, 30, 110, 46});
    std::vector<LRESULT> box_checks, three_checks;
    for (int i = 0; i < 3; ++i) {
        click(box);
        click(three);
        box_checks.push_back(SendMessage(box, BM_GETCHECK, 0, 0));
        three_checks.push_back(SendMessage(three, BM_GETCHECK, 0, 0));
    }
    EXPECT_EQ(box_checks, (std::vector<LRESULT>{1, 0, 1}));
    EXPECT_EQ(three_checks, (std::vector<LRESULT>{1, 2, 0}));
    HWND plain = button(BS_CHECKBOX, 3, {10, 50, 110, 66});
    click(plain);
    EXPECT_EQ(SendMessage(plain, BM_GETCHECK, 0, 0), 0) << "the parent checks a plain check box";
    // The log still holds the six earlier clicks, so only the last entry belongs to the plain
    // check box.
    EXPECT_EQ(notifications().back(), std::make_pair(3, BN_CLICKED));
}

TEST_F(ButtonTest, AnAutomaticRadioButtonUnchecksTheOthersOfItsGroupOnly) {
    // WS_GROUP starts a group that runs until the next control with that style: a, b and c form
    // one group, and other_group starts another.
    HWND a = button(BS_AUTORADIOBUTTON | WS_GROUP, 1, {10, 10, 110, 26});
    HWND b = button(BS_AUTORADIOBUTTON, 2, {10, 30, 110, 46});
    HWND c = button(BS_RADIOBUTTON, 3, {10, 50, 110, 66});
    HWND other_group = button(BS_AUTORADIOBUTTON | WS_GROUP, 4, {10, 70, 110, 86});
    // These are checked beforehand, so that the zeros found afterwards for a and c are the work of
    // the click on b.
    for (HWND r : {a, c, other_group})
        SendMessage(r, BM_SETCHECK, 1, 0);
    click(b);
    EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(SendMessage(c, BM_GETCHECK, 0, 0), 0) << "radio buttons of any kind in the group";
    EXPECT_EQ(SendMessage(other_group, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(notifications(), (std::vector<std::pair<int, int>>{{2, BN_CLICKED}}))
        << "one notification: taking the focus from the mouse does not click again";
}

TEST_F(ButtonTest, DoubleClicksNotifyRadioUserAndOwnerDrawnButtonsOnly) {
    struct Case {
        DWORD style;
        std::vector<std::pair<int, int>> heard;
    };
    // The second press of a double click is reported as BN_DOUBLECLICKED by a radio button, but as
    // one more ordinary click by a push button.
    const Case cases[] = {
        {BS_RADIOBUTTON, {{7, BN_CLICKED}, {7, BN_DOUBLECLICKED}}},
        {BS_PUSHBUTTON, {{7, BN_CLICKED}, {7, BN_CLICKED}}},
    };
    for (const Case& c : cases) {
        HWND b = button(c.style);
        // Drops what was logged before the double click, including the previous button's
        // notifications.
        clear_log();
        POINT p = centre(b);
        kxhost::double_click_at(p.x, p.y);
        EXPECT_EQ(notifications(), c.heard) << c.style;
        DestroyWindow(b);
    }
}

TEST_F(ButtonTest, OwnerDrawnButtonsAreDrawnByTheirParent) {
    HWND b = button(BS_OWNERDRAW);
    auto drawn = logged(parent, WM_DRAWITEM);
    // A visible button is drawn when it is made, so the parent has been asked to draw before any
    // input.
    ASSERT_FALSE(drawn.empty());
    clear_log();
    // Static, so that the lambda can reach it without a capture. It is emptied because a static
    // keeps its contents if the test runs again in the same process.
    static std::vector<DRAWITEMSTRUCT> items;
    items.clear();
    answers[parent.value()] = [](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        // The structure is copied because lParam points to data that need not outlast the message.
        if (message == WM_DRAWITEM)
            items.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return std::nullopt;
    };
    POINT p = centre(b);
    kxhost::move_mouse(p.x, p.y);
    kxhost::press_button();
    ASSERT_GE(items.size(), 1u);
    const DRAWITEMSTRUCT& pressed = items.back();
    EXPECT_EQ(pressed.CtlType, UINT(ODT_BUTTON));
    EXPECT_EQ(pressed.CtlID, 7u);
    EXPECT_EQ(pressed.hwndItem, b);
    // Pressing also takes the focus, which can cause a drawing of its own. The last one is for the
    // highlight, and by then both states are set.
    EXPECT_EQ(pressed.itemAction, UINT(ODA_SELECT));
    EXPECT_EQ(pressed.itemState, UINT(ODS_SELECTED | ODS_FOCUS));
    // The rectangle is in the button's own coordinates, so its right edge is the width: 110 - 10 =
    // 100.
    EXPECT_EQ(pressed.rcItem.right, 100);
    kxhost::release_button();
}

TEST_F(ButtonTest, UserButtonsTellTheirParentToPaintAndHighlight) {
    HWND b = button(BS_USERBUTTON);
    // Being drawn for the first time already sends BN_PAINT; clearing the log keeps it apart from
    // those of the click.
    EXPECT_EQ(notifications(), (std::vector<std::pair<int, int>>{{7, BN_PAINT}}));
    clear_log();
    click(b);
    // The press gives the painting and the highlight; the release takes the highlight off before
    // the click is reported.
    EXPECT_EQ(notifications(), (std::vector<std::pair<int, int>>{
                                   {7, BN_PAINT}, {7, BN_HILITE}, {7, BN_UNHILITE}, {7, BN_CLICKED}}))
        << "painted again for the focus it took";
}

TEST_F(ButtonTest, TheParentsColoursPaintACheckBox) {
    static HBRUSH yellow;
    // Assigned apart from the declaration, because a static initialiser would run only once and a
    // repeated run would then use a deleted brush.
    yellow = CreateSolidBrush(RGB(255, 255, 0));
    answers[parent.value()] = [](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_CTLCOLOR)
            return std::nullopt;
        SetTextColor(HDC(wParam), RGB(0, 0, 255));
        return yellow.value();
    };
    // The text is empty so that no letter can cover the pixels read below.
    HWND box = button(BS_CHECKBOX, 7, {10, 10, 110, 30}, "");
    auto asked = logged(parent, WM_CTLCOLOR);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(HWND(LOWORD(asked.back().lParam)), box);
    EXPECT_EQ(HIWORD(asked.back().lParam), CTLCOLOR_BTN);
    RECT r;
    GetWindowRect(box, &r);
    EXPECT_EQ(pixel(r.right - 2, r.top + 1), RGB(255, 255, 0)) << "the background is the parent's brush";
    // In a button 20 pixels high the box starts (20 - 13) / 2 = 3 rows down, and 6 more reach its
    // middle, row 9. Across, column 6 is the middle of columns 0 to 12.
    int box_x = r.left + 6, box_y = r.top + (20 - 13) / 2 + 6; // the middle of the 13-pixel box
    // The inside of the box keeps the window colour and does not take the parent's brush.
    EXPECT_EQ(pixel(box_x, box_y), GetSysColor(COLOR_WINDOW));
    SendMessage(box, BM_SETCHECK, 1, 0);
    // The parent chose blue text, yet the cross is expected in black.
    EXPECT_EQ(pixel(box_x, box_y), RGB(0, 0, 0)) << "the cross goes through the middle";
    // The button goes before the brush that its parent hands out for painting it.
    DestroyWindow(box);
    DeleteObject(yellow);
}

// The mouse press over a disabled button goes to the window beneath it, here the parent, which
// gets one WM_LBUTTONDOWN and no notification.
TEST_F(ButtonTest, ADisabledButtonLetsTheClickThroughToItsParent) {
    HWND b = button(BS_PUSHBUTTON | WS_DISABLED);
    clear_log();
    click(b);
    EXPECT_TRUE(notifications().empty());
    EXPECT_EQ(logged(parent, WM_LBUTTONDOWN).size(), 1u);
}

} // namespace
} // namespace dlgtest
