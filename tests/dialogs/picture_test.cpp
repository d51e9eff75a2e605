// Pictures of one dialog holding every control class, in each display mode.
#include "dialog_fixture.h"
#include "golden.h"

namespace dlgtest {
namespace {

// One display to draw on. The name serves twice, as the end of the picture's name and as the name
// of the test instance.
struct Mode {
    const char* name;
    kxhost::DisplayMode display;
    int height;
};

class PictureTest : public DialogTest, public ::testing::WithParamInterface<Mode> {
protected:
    kxhost::SessionOptions options() const override {
        kxhost::SessionOptions o = DialogTest::options();
        o.display = GetParam().display;
        o.screen_height = GetParam().height;
        return o;
    }
};

TEST_P(PictureTest, EveryControl) {
    // Everything is filled in during WM_INITDIALOG, before the dialog is shown, so the picture has
    // the final state.
    dialog_answer = [](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_INITDIALOG)
            return std::nullopt;
        CheckDlgButton(window, 10, 1);
        // 2 is the grey third state of a three-state button.
        CheckDlgButton(window, 11, 2);
        CheckDlgButton(window, 12, 1);
        CheckDlgButton(window, 13, 1);
        SetDlgItemText(window, 20, "Single line");
        SetDlgItemText(window, 21, "Several lines\r\nof text\r\nin an edit");
        for (const char* item : {"Apple", "Banana", "Cherry", "Damson"}) {
            SendDlgItemMessage(window, 22, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
            SendDlgItemMessage(window, 23, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
            SendDlgItemMessage(window, 24, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        }
        // Indexes start at 0: 1 selects Banana in the list box and 2 Cherry in the first combo
        // box. The strings are added in alphabetical order, so a sorting style would not change
        // this.
        SendDlgItemMessage(window, 22, LB_SETCURSEL, 1, 0);
        SendDlgItemMessage(window, 23, CB_SETCURSEL, 2, 0);
        SetDlgItemText(window, 24, "Typed");
        // The range comes first, because a position is held within the current range. FALSE leaves
        // the redrawing to the next call.
        SetScrollRange(GetDlgItem(window, 25), SB_CTL, 0, 10, FALSE);
        SetScrollPos(GetDlgItem(window, 25), SB_CTL, 3, TRUE);
        return TRUE;
    };
    open_dialog_box("EVERY");
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(GetWindowLong(GetDlgItem(dialog, 23), GWL_STYLE) & WS_VSCROLL) << "the list's bar, not the field's";
    RECT r;
    GetWindowRect(dialog, &r);
    // The vga instance, for example, is compared with "every_control_vga".
    expect_matches_golden(kxhost::capture_rect(r), std::string("every_control_") + GetParam().name);
}

// GoogleTest allows only letters, digits and underscores in these names, and they must differ from
// each other.
INSTANTIATE_TEST_SUITE_P(Modes, PictureTest,
                         ::testing::Values(Mode{"true_colour", kxhost::DisplayMode::true_colour, 480},
                                           Mode{"vga", kxhost::DisplayMode::vga, 480},
                                           Mode{"ega", kxhost::DisplayMode::ega, 350},
                                           Mode{"monochrome", kxhost::DisplayMode::monochrome, 480}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dlgtest
