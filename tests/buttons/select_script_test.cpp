// The button dialog's "Select Script..." through the open-file dialog, over a drive of the test's.
#include "bar_fixture.h"

#include <buttons_ids.h>

#include <dlgs.h>
#include <kxhost_input.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace buttons_test {
namespace {

namespace fs = std::filesystem;

// Gives the bar a session whose drive is a temporary directory holding one script, so the
// open-file dialog has a real file to find. The constructor builds the directory, options() hands
// it to the session and the destructor removes it.
class SelectScript : public BarTest {
protected:
    // The random number in the name keeps test processes that run side by side out of each other's
    // directories.
    SelectScript()
        : root_(fs::temp_directory_path() / ("kx-buttons-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(root_ / "scripts");
        std::ofstream(root_ / "scripts" / "daily.zsc") << "run\n";
    }
    ~SelectScript() override {
        // With an error code remove_all reports a failure instead of throwing, which would end the
        // process from inside a destructor.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    kxhost::SessionOptions options() const override {
        kxhost::SessionOptions options = BarTest::options();
        // The directory becomes the root of the drive, so scripts/daily.zsc below it is what the
        // test types as C:\scripts\daily.zsc.
        options.drive_root = root_;
        return options;
    }
    HWND OpenButton() {
        Click(Bar(), ID_FIRST_EDIT_STRIP);
        return Dialog("Button Information");
    }

    const fs::path root_;
};

TEST_F(SelectScript, TheChosenScriptGoesIntoThePath) {
    ASSERT_TRUE(StartBar());
    const HWND dialog = OpenButton();
    Click(dialog, ID_SELECT_SCRIPT);
    const HWND open = Dialog("Select Script");
    ASSERT_TRUE(open);
    // The line end in the typed text accepts the dialog: it is gone at the next check without a
    // click on a button.
    Retype(open, edt1, "C:\\scripts\\daily.zsc\n");
    EXPECT_FALSE(Dialog("Select Script"));
    EXPECT_EQ(TextOf(dialog, ID_BUTTON_PATH), "C:\\scripts\\daily.zsc") << "as the dialog gives it";
    EXPECT_TRUE(BoxCaptions().empty());
}

TEST_F(SelectScript, CancelKeepsThePathTyped) {
    ASSERT_TRUE(StartBar());
    const HWND dialog = OpenButton();
    // A path is typed first so that a cancelled selection has something it could wrongly overwrite
    // or clear.
    Retype(dialog, ID_BUTTON_PATH, "C:\\TYPED.ZSC");
    Click(dialog, ID_SELECT_SCRIPT);
    ASSERT_TRUE(Dialog("Select Script"));
    kxhost::tap_key(VK_ESCAPE);
    EXPECT_FALSE(Dialog("Select Script"));
    EXPECT_EQ(TextOf(dialog, ID_BUTTON_PATH), "C:\\TYPED.ZSC");
    EXPECT_TRUE(BoxCaptions().empty());
}

} // namespace
} // namespace buttons_test
