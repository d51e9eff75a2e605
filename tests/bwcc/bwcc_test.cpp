// BWCC loaded by name: its dialog class and controls as a program's dialog meets them, their
// messages, and their look.
#include "dialog_fixture.h"
#include "golden.h"

#include <bwcc.h>

namespace dlgtest {
namespace {

// Loads BWCC.DLL for each test and frees it afterwards, both through in_program. The helpers send
// messages directly, click with the mouse, and read back either the commands the parent received
// or a pixel of the screen.
class BwccTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        in_program([this] { library = LoadLibrary("BWCC.DLL"); });
        // LoadLibrary reports a failure as a value below 32 and not as null, so a check for a
        // non-zero handle would miss it.
        ASSERT_GE(library.value(), 32);
    }
    void TearDown() override {
        in_program([this] { FreeLibrary(library); });
        ControlTest::TearDown();
    }
    LRESULT send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessage(window, message, wParam, lParam);
    }
    std::vector<std::pair<int, int>> parent_commands() const {
        std::vector<std::pair<int, int>> got;
        // In 16-bit Windows WM_COMMAND carries the control's id in wParam and the notification
        // code in the high word of lParam, whose low word is the control's window.
        for (const wintest::Logged& l : log)
            if (l.window == parent && l.message == WM_COMMAND)
                got.emplace_back(int(l.wParam), int(HIWORD(l.lParam)));
        return got;
    }
    void click(HWND control) {
        RECT r;
        GetWindowRect(control, &r);
        // Four pixels in from the left edge at half the height, in screen coordinates as
        // GetWindowRect gives them.
        kxhost::click_at(r.left + 4, (r.top + r.bottom) / 2);
    }
    COLORREF centre_pixel(HWND control) const {
        RECT r;
        GetWindowRect(control, &r);
        return pixel((r.left + r.right) / 2, (r.top + r.bottom) / 2 + 8);
    }

    // The test that unloads and reloads the module stores the new handle here, so TearDown frees
    // the one in force.
    HINSTANCE library;
};

TEST_F(BwccTest, TheControlsAnswerAsTheStandardButtonsDo) {
    struct Case {
        const char* class_name;
        DWORD style;
        UINT dialog_code;
        WPARAM set;          // BM_SETCHECK
        LRESULT kept;        // BM_GETCHECK after it
        LRESULT after_click; // BM_GETCHECK after a click
    };
    // Push buttons keep no check. The automatic styles change on a click: a check box goes from 1
    // to 0, a three-state box from 2 round to 0, a radio button from 0 to 1. The plain styles
    // leave that to their parent and stay at 1. A value too large for the style is cut to 1, as 2
    // is for the check box and 5 for the radio button.
    const Case cases[] = {
        {BUTTON_CLASS, BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON, 1, 0, 0},
        {BUTTON_CLASS, BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON, 1, 0, 0},
        {CHECK_CLASS, BS_AUTOCHECKBOX, DLGC_BUTTON, 1, 1, 0},
        {CHECK_CLASS, BS_CHECKBOX, DLGC_BUTTON, 2, 1, 1},
        {CHECK_CLASS, BS_AUTO3STATE, DLGC_BUTTON, 2, 2, 0},
        {CHECK_CLASS, BS_PUSHBUTTON, DLGC_BUTTON, 1, 1, 1}, // takes BS_CHECKBOX
        {RADIO_CLASS, BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON, 0, 0, 1},
        {RADIO_CLASS, BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON, 5, 1, 1},
    };
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.class_name) + " style " + std::to_string(c.style));
        // Each control gets an id of its own, from 101 on, so the command checked below must come
        // from this control.
        HWND control = make(c.class_name, c.style | WS_TABSTOP, ++id, {10, 10, 110, 30}, "Label");
        ASSERT_TRUE(control);
        EXPECT_EQ(send(control, WM_GETDLGCODE), LRESULT(c.dialog_code));
        send(control, BM_SETCHECK, c.set);
        EXPECT_EQ(send(control, BM_GETCHECK), c.kept);
        send(control, BM_SETSTATE, 1);
        // Masked, because the state also carries the check value in other bits.
        EXPECT_TRUE(send(control, BM_GETSTATE) & BST_HIGHLIGHT);
        send(control, BM_SETSTATE, 0);
        // Drops what creating and setting the control may have logged, leaving the click's command
        // alone.
        clear_log();
        click(control);
        EXPECT_EQ(parent_commands(), (std::vector<std::pair<int, int>>{{id, BN_CLICKED}}));
        EXPECT_EQ(send(control, BM_GETCHECK), c.after_click);
        // The next control is made in the same rectangle, where this one would be in the way of
        // the click.
        DestroyWindow(control);
    }
}

TEST_F(BwccTest, RadioButtonsOfAGroupCheckOneAnother) {
    // WS_GROUP opens the group and the second button, made without it, joins it. With the flag on
    // both, each would be a group of its own and neither would clear the other.
    HWND one = make(RADIO_CLASS, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 1, {10, 10, 110, 30}, "One");
    HWND two = make(RADIO_CLASS, BS_AUTORADIOBUTTON, 2, {10, 40, 110, 60}, "Two");
    click(one);
    EXPECT_EQ(send(one, BM_GETCHECK), 1);
    click(two);
    EXPECT_EQ(send(one, BM_GETCHECK), 0);
    EXPECT_EQ(send(two, BM_GETCHECK), 1);
    // The second button was made without WS_TABSTOP, so the style found here was moved to it by
    // the check.
    EXPECT_TRUE(GetWindowLong(two, GWL_STYLE) & WS_TABSTOP) << "the checked one is the group's stop";
}

TEST_F(BwccTest, AShadeTakesNoInputAndLetsTheMouseThroughToWhatItFrames) {
    // The shade covers the whole area of the check box made after it, so a shade that took the
    // mouse could swallow the click meant for the box.
    HWND shade = make(SHADE_CLASS, BSS_GROUP, 5, {0, 0, 200, 100}, "");
    HWND inside = make(CHECK_CLASS, BS_AUTOCHECKBOX, 6, {20, 20, 120, 40}, "Inside");
    EXPECT_EQ(send(shade, WM_GETDLGCODE), LRESULT(DLGC_STATIC));
    click(inside);
    EXPECT_EQ(send(inside, BM_GETCHECK), 1);
    RECT r;
    GetWindowRect(shade, &r);
    clear_log();
    // This point is inside the shade but left of and below the check box, so the press has to pass
    // through to the parent.
    kxhost::click_at(r.left + 4, r.bottom - 4);
    EXPECT_EQ(messages_of(parent, {WM_LBUTTONDOWN}), std::vector<UINT>{WM_LBUTTONDOWN});
}

TEST_F(BwccTest, TheModuleRegistersItsClassesWhileLoadedAndExportsByName) {
    WNDCLASS info;
    for (const char* name : {BORDLGCLASS, BUTTON_CLASS, CHECK_CLASS, RADIO_CLASS, SHADE_CLASS})
        EXPECT_TRUE(GetClassInfo(program, name, &info)) << name;
    // GetProcAddress returns an untyped FARPROC, so it is cast to the function's signature before
    // the call. The version and the address are then compared with those of the function called
    // directly.
    auto version = reinterpret_cast<WORD (*)()>(GetProcAddress(library, "BWCCGetVersion"));
    ASSERT_TRUE(version);
    EXPECT_EQ(version(), BWCCGetVersion());
    EXPECT_EQ(GetProcAddress(library, "BWCCDefDlgProc"), reinterpret_cast<FARPROC>(&BWCCDefDlgProc));

    // Gives up the reference SetUp took, and the classes leave with the module.
    in_program([this] { FreeLibrary(library); });
    EXPECT_FALSE(GetClassInfo(program, BUTTON_CLASS, &info));
    // Loaded again for the last check and also for TearDown, which frees the library once more.
    in_program([this] { library = LoadLibrary("BWCC.DLL"); });
    EXPECT_TRUE(GetClassInfo(program, BUTTON_CLASS, &info));
}

TEST_F(BwccTest, BorDlgPutsTextsOnGreyUnlessTheDialogProcedureColoursThem) {
    // White differs from the light grey the dialog class uses, so the answer tells whose brush was
    // taken.
    HBRUSH own = HBRUSH(GetStockObject(WHITE_BRUSH).value());
    // Returning no value hands the message on to the default handling. Buttons alone get a colour
    // here, so the answers for the other kinds come from the dialog class.
    dialog_answer = [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_CTLCOLOR && HIWORD(lParam) == CTLCOLOR_BTN)
            return own.value();
        if (message == WM_COMMAND && wParam == IDCANCEL)
            EndDialog(window, IDCANCEL);
        return std::nullopt;
    };
    open_dialog_box("BORDEMO");
    ASSERT_TRUE(dialog);
    HDC hdc = GetDC(dialog);
    auto answer = [&](int kind) {
        // Packed as Windows sends it: the device context in wParam, the window in the low word of
        // lParam and the kind of control in the high word, which is the word the handler above
        // tests.
        return send(dialog, WM_CTLCOLOR, hdc.value(), MAKELPARAM(dialog.value(), WORD(kind)));
    };
    EXPECT_EQ(answer(CTLCOLOR_STATIC), LRESULT(GetStockObject(LTGRAY_BRUSH).value()));
    EXPECT_EQ(answer(CTLCOLOR_DLG), LRESULT(GetStockObject(LTGRAY_BRUSH).value()));
    EXPECT_EQ(answer(CTLCOLOR_BTN), LRESULT(own.value()));
    EXPECT_NE(answer(CTLCOLOR_EDIT), LRESULT(GetStockObject(LTGRAY_BRUSH).value()));
    ReleaseDC(dialog, hdc);
    // Cancel reaches the handler above, whose EndDialog closes the box and sets the result.
    click_item(IDCANCEL);
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(BwccTest, APictureButtonShowsItsBitmapsAtRestAndPressed) {
    open_dialog_box("BORDEMO");
    ASSERT_TRUE(dialog);
    // The bitmaps are found by the control's id: 111 + 1000 gives 1111 at rest and 111 + 3000
    // gives 3111 pressed.
    HWND picture = item(111);
    EXPECT_EQ(centre_pixel(picture), RGB(0, 128, 128)) << "bitmap 1111";
    POINT p = centre_of(111);
    kxhost::move_mouse(p.x, p.y);
    // The button is held down while the pixel is read, since the pressed bitmap belongs to that
    // time.
    kxhost::press_button();
    EXPECT_EQ(centre_pixel(picture), RGB(128, 0, 128)) << "bitmap 3111";
    kxhost::release_button();
    EXPECT_EQ(commands(), (std::vector<std::pair<int, int>>{{111, BN_CLICKED}}));
    EXPECT_EQ(centre_pixel(picture), RGB(128, 0, 128)) << "focused";
    // Moves the focus to another control; the release alone did not bring the resting picture
    // back.
    kxhost::tap_key(VK_TAB);
    EXPECT_EQ(centre_pixel(picture), RGB(0, 128, 128)) << "at rest again";
}

TEST_F(BwccTest, EveryControlInItsStates) {
    dialog_answer = [](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_INITDIALOG)
            return std::nullopt;
        // One control of each kind is put in a marked state before the first painting; the 2 is
        // the third state of a three-state box.
        CheckDlgButton(window, 10, 1);
        CheckDlgButton(window, 11, 2);
        CheckDlgButton(window, 12, 1);
        CheckDlgButton(window, 14, 1);
        // Draws the button as held down without any mouse input.
        SendDlgItemMessage(window, 20, BM_SETSTATE, 1, 0);
        SetFocus(GetDlgItem(window, 10));
        // The handler has set the focus itself. TRUE would let the dialog manager move it to its
        // own first choice and change the picture.
        return FALSE;
    };
    open_dialog_box("BORDEMO");
    ASSERT_TRUE(dialog);
    RECT r;
    GetWindowRect(dialog, &r);
    // The whole window is compared, frame included, so a change in the drawing of any of its
    // controls shows up here.
    expect_matches_golden(kxhost::capture_rect(r), "bor_dialog");
}

} // namespace
} // namespace dlgtest
