// Pictures of one dialog holding every kind of button and static, in each display mode.
#include "dialog_fixture.h"
#include "golden.h"

namespace dlgtest {
namespace {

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
    dialog_answer = [](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_INITDIALOG)
            return std::nullopt;
        CheckDlgButton(window, 10, 1);
        CheckDlgButton(window, 11, 2);
        CheckDlgButton(window, 12, 1);
        CheckDlgButton(window, 13, 1);
        return TRUE;
    };
    open_dialog_box("EVERY");
    ASSERT_TRUE(dialog);
    RECT r;
    GetWindowRect(dialog, &r);
    expect_matches_golden(kxhost::capture_rect(r), std::string("every_control_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Modes, PictureTest,
                         ::testing::Values(Mode{"true_colour", kxhost::DisplayMode::true_colour, 480},
                                           Mode{"vga", kxhost::DisplayMode::vga, 480},
                                           Mode{"ega", kxhost::DisplayMode::ega, 350},
                                           Mode{"monochrome", kxhost::DisplayMode::monochrome, 480}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dlgtest
