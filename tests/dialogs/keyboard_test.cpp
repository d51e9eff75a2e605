// The keyboard interface of a modal dialog, driven only through the input queue: Tab and
// Shift+Tab, the arrows in a group, Enter on the default button, Escape, and mnemonics. Checked
// against what the dialog procedure received.
#include "dialog_fixture.h"

namespace dlgtest {
namespace {

// Opens KEYS modally for each test. The answer set here never calls EndDialog, so the dialog
// survives OK, Cancel and Escape, and one test can send several commands and read them back.
class KeyboardTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        dialog_answer = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            // TRUE lets the dialog manager place the focus on the first tab stop; FALSE would say
            // that the procedure had placed it itself.
            return message == WM_INITDIALOG ? std::optional<LRESULT>(TRUE) : std::nullopt;
        };
        open_dialog_box("KEYS");
        ASSERT_TRUE(dialog);
        // Sets the opening messages aside, so commands() and the searches of the trace see only
        // what the test's own input caused.
        opening = std::exchange(trace, {});
    }
    int focus() const { return GetDlgCtrlID(GetFocus()); }
    // Shift is held around the whole tap, because the direction is taken from the key's state when
    // Tab is handled.
    void shift_tab() {
        kxhost::press_key(VK_SHIFT);
        kxhost::tap_key(VK_TAB);
        kxhost::release_key(VK_SHIFT);
    }
    void alt(UINT key) {
        kxhost::press_key(VK_MENU);
        kxhost::tap_key(key);
        kxhost::release_key(VK_MENU);
    }
    // The low four bits of a button's style hold its type, so the WS_ bits do not disturb a
    // comparison with BS_PUSHBUTTON or BS_DEFPUSHBUTTON.
    LONG kind_of(int id) const { return GetWindowLong(item(id), GWL_STYLE) & 0x0F; }

    std::vector<Traced> opening; // what the dialog's making and showing traced
};

TEST_F(KeyboardTest, TheFirstTabStopHasTheFocusWithItsTextSelected) {
    EXPECT_EQ(focus(), IDC_NAME);
    auto selection = std::find_if(opening.begin(), opening.end(), [](const Traced& t) {
        return t.source == Source::control && t.message == WM_USER + 1; // EM_SETSEL
    });
    ASSERT_NE(selection, opening.end());
    EXPECT_EQ(selection->window, item(IDC_NAME));
    // The low word is the start of the selection and the high word its end; 0x7FFF lies beyond any
    // text here.
    EXPECT_EQ(selection->lParam, MAKELPARAM(0, 0x7FFF)) << "all of it";
}

TEST_F(KeyboardTest, TabAndShiftTabGoRoundTheTabStops) {
    std::vector<int> forward;
    // Six stops, so six taps end where they began. Of the three radio buttons only the first
    // appears, as the group counts as one stop.
    for (int i = 0; i < 6; ++i) {
        kxhost::tap_key(VK_TAB);
        forward.push_back(focus());
    }
    EXPECT_EQ(forward, (std::vector<int>{IDC_SMALL, IDC_BOLD, IDOK, IDCANCEL, IDC_HELP, IDC_NAME}));
    std::vector<int> back;
    for (int i = 0; i < 6; ++i) {
        shift_tab();
        back.push_back(focus());
    }
    EXPECT_EQ(back, (std::vector<int>{IDC_HELP, IDCANCEL, IDOK, IDC_BOLD, IDC_SMALL, IDC_NAME}));
}

TEST_F(KeyboardTest, ArrowsMoveThroughTheRadioGroupCheckingAsTheyGo) {
    kxhost::tap_key(VK_TAB);
    ASSERT_EQ(focus(), IDC_SMALL);
    // Arriving by Tab already clicks the button, which accounts for the first BN_CLICKED in the
    // list further down.
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_SMALL), 1u) << "an automatic radio button checks itself";
    struct Step {
        UINT key;
        int focus;
    };
    // Down and Right both go forward. The third step wraps from large to small, and Up then wraps
    // back to large.
    for (Step step : {Step{VK_DOWN, IDC_MEDIUM}, Step{VK_RIGHT, IDC_LARGE}, Step{VK_DOWN, IDC_SMALL},
                      Step{VK_UP, IDC_LARGE}}) {
        kxhost::tap_key(step.key);
        EXPECT_EQ(focus(), step.focus);
        for (int id : {IDC_SMALL, IDC_MEDIUM, IDC_LARGE})
            EXPECT_EQ(IsDlgButtonChecked(dialog, id), UINT(id == step.focus)) << id;
    }
    auto clicked = commands();
    // Five clicks: one from Tab and four from the arrows.
    EXPECT_EQ(clicked, (std::vector<std::pair<int, int>>{{IDC_SMALL, BN_CLICKED},
                                                         {IDC_MEDIUM, BN_CLICKED},
                                                         {IDC_LARGE, BN_CLICKED},
                                                         {IDC_SMALL, BN_CLICKED},
                                                         {IDC_LARGE, BN_CLICKED}}));
    // The checked radio button holds the group's tab stop.
    kxhost::tap_key(VK_TAB);
    EXPECT_EQ(focus(), IDC_BOLD);
    // Coming back enters the group at large, the checked button, and not at its first one.
    shift_tab();
    EXPECT_EQ(focus(), IDC_LARGE);
}

TEST_F(KeyboardTest, EnterPressesTheDefaultButtonOrThePushButtonWithTheFocus) {
    // The low word is the default button's identifier; the high word DC_HASDEFID says that there
    // is one.
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
    // The focus is in the edit, which is no push button, so Enter goes to the default button.
    kxhost::tap_key(VK_RETURN);
    ASSERT_EQ(commands().size(), 1u);
    EXPECT_EQ(commands()[0], std::make_pair(IDOK, BN_CLICKED));
    auto ok = std::find_if(trace.begin(), trace.end(), [](const Traced& t) {
        return t.source == Source::dialog_procedure && t.message == WM_COMMAND;
    });
    EXPECT_EQ(HWND(LOWORD(ok->lParam)), item(IDOK));

    trace.clear();
    // Backwards from the name, the first stop, wraps to Help, the last.
    shift_tab(); // to Help
    EXPECT_EQ(kind_of(IDC_HELP), BS_DEFPUSHBUTTON) << "the push button with the focus looks like the default";
    EXPECT_EQ(kind_of(IDOK), BS_PUSHBUTTON);
    kxhost::tap_key(VK_RETURN);
    EXPECT_EQ(commands(), (std::vector<std::pair<int, int>>{{IDC_HELP, BN_CLICKED}}));
    kxhost::tap_key(VK_TAB); // back to the edit: OK is the default again
    EXPECT_EQ(kind_of(IDC_HELP), BS_PUSHBUTTON);
    EXPECT_EQ(kind_of(IDOK), BS_DEFPUSHBUTTON);

    trace.clear();
    // The focus stays in the edit, so the next Enter shows which button the dialog now holds as
    // its default.
    in_program([this] { SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0); });
    EXPECT_EQ(kind_of(IDCANCEL), BS_DEFPUSHBUTTON);
    EXPECT_EQ(kind_of(IDOK), BS_PUSHBUTTON);
    kxhost::tap_key(VK_RETURN);
    EXPECT_EQ(commands(), (std::vector<std::pair<int, int>>{{IDCANCEL, BN_CLICKED}}));
}

TEST_F(KeyboardTest, EscapeAndClosingCancelUnlessCancelIsDisabled) {
    // Escape and Alt+F4 both arrive as an ordinary IDCANCEL command. As nothing ends the dialog,
    // the second key still finds it open.
    kxhost::tap_key(VK_ESCAPE);
    alt(VK_F4);
    EXPECT_EQ(commands(), (std::vector<std::pair<int, int>>{{IDCANCEL, BN_CLICKED}, {IDCANCEL, BN_CLICKED}}));
    trace.clear();
    in_program([this] { EnableWindow(item(IDCANCEL), FALSE); });
    kxhost::tap_key(VK_ESCAPE);
    EXPECT_TRUE(commands().empty());
}

// Each case gives the focus to a control, types one letter with or without Alt, then compares the
// final focus and the commands. The cases share one dialog, so check marks carry over from one to
// the next.
TEST_F(KeyboardTest, MnemonicsWorkWithAltAndWithoutItUnlessTheFocusWantsCharacters) {
    struct Case {
        const char* name;
        int start; // the control with the focus first
        bool with_alt;
        char letter;
        int focus; // where the focus ends
        std::vector<std::pair<int, int>> commands;
    };
    const Case cases[] = {
        {"a_label_passes_the_focus_on", IDC_BOLD, true, 'N', IDC_NAME, {}},
        {"a_label_without_alt", IDC_BOLD, false, 'N', IDC_NAME, {}},
        {"a_check_box_is_clicked", IDOK, false, 'B', IDC_BOLD, {{IDC_BOLD, BN_CLICKED}}},
        {"a_push_button_is_clicked", IDOK, false, 'H', IDC_HELP, {{IDC_HELP, BN_CLICKED}}},
        {"a_radio_button_is_clicked_once", IDOK, false, 'M', IDC_MEDIUM, {{IDC_MEDIUM, BN_CLICKED}}},
        {"the_edit_keeps_its_characters", IDC_NAME, false, 'B', IDC_NAME, {}},
        {"alt_reaches_past_the_edit", IDC_NAME, true, 'B', IDC_BOLD, {{IDC_BOLD, BN_CLICKED}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // TRUE in lParam makes wParam a window handle instead of a direction. The job holds `c` by
        // reference, so it has to run before in_program returns. The trace is cleared afterwards
        // to leave out what the move itself sent.
        in_program([&] { SendMessage(dialog, WM_NEXTDLGCTL, item(c.start).value(), TRUE); });
        trace.clear();
        if (c.with_alt)
            alt(c.letter);
        else
            kxhost::tap_key(c.letter);
        EXPECT_EQ(focus(), c.focus);
        EXPECT_EQ(commands(), c.commands);
    }
    // The third and the last case each click the check box, on and off again; the radio button is
    // clicked in one case only.
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_BOLD), 0u) << "clicked twice";
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_MEDIUM), 1u);
    // The trace was cleared at the start of each case, so this looks at the last one alone.
    auto chars = messages_from(trace, Source::control, {WM_CHAR});
    EXPECT_TRUE(chars.empty()) << "Alt+B did not reach the edit";
}

TEST_F(KeyboardTest, TheEditGetsTheLettersItWants) {
    // B is also the check box's mnemonic, but the edit answers WM_GETDLGCODE with DLGC_WANTCHARS
    // and so gets the letter as WM_CHAR.
    kxhost::type_text("b");
    std::vector<WPARAM> chars;
    for (const Traced& t : trace)
        if (t.source == Source::control && t.message == WM_CHAR)
            chars.push_back(t.wParam);
    EXPECT_EQ(chars, std::vector<WPARAM>{'b'});
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_BOLD), 0u);
}

TEST_F(KeyboardTest, ADisabledControlsMnemonicDoesNothing) {
    in_program([this] { EnableWindow(item(IDC_BOLD), FALSE); });
    alt('B');
    EXPECT_EQ(focus(), IDC_NAME);
    EXPECT_TRUE(commands().empty());
}

TEST_F(KeyboardTest, SpaceClicksTheButtonWithTheFocus) {
    in_program([this] { SendMessage(dialog, WM_NEXTDLGCTL, item(IDC_BOLD).value(), TRUE); });
    // Press and release are sent apart to see the state between them: highlighted while held, with
    // the command sent only on release.
    kxhost::press_key(VK_SPACE);
    EXPECT_EQ(SendMessage(item(IDC_BOLD), BM_GETSTATE, 0, 0) & BST_HIGHLIGHT, BST_HIGHLIGHT) << "held down";
    EXPECT_TRUE(commands().empty());
    kxhost::release_key(VK_SPACE);
    EXPECT_EQ(commands(), (std::vector<std::pair<int, int>>{{IDC_BOLD, BN_CLICKED}}));
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_BOLD), 1u);
}

} // namespace
} // namespace dlgtest
