// The example application as a user meets it: its window paints the greeting, marks a click, echoes
// typing and closes on Escape, and the program then ends with the exit code of its settings.
#include "golden.h"
#include "session_fixture.h"
#include "top_window.h"

#include <kxhost_display.h>
#include <kxhost_input.h>

#include <fstream>

int PASCAL WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int showCmd);

namespace {

class ExampleWindowTest : public kxtest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        session().register_program({.name = "HELLO", .win_main = &WinMain, .imports = {"KXCORE"}});
        std::ofstream(session().windows_directory() / "HELLO.INI")
            << "[HELLO]\r\nGreeting=Good morning\r\nExitCode=3\r\nStay=1\r\n";
    }
};

TEST_F(ExampleWindowTest, PaintsAnswersTheMouseAndKeyboardAndClosesOnEscape) {
    const HINSTANCE instance = session().start("HELLO");
    ASSERT_TRUE(instance);
    kxhost::settle();
    const HWND window = kxtest::TopWindowTitled("Hello");
    ASSERT_TRUE(window);
    ASSERT_EQ(GetActiveWindow(), window);

    POINT click{100, 80};
    ClientToScreen(window, &click);
    kxhost::click_at(click.x, click.y);
    kxhost::type_text("ok!");
    RECT frame;
    GetWindowRect(window, &frame);
    expect_matches_golden(kxhost::capture_rect(frame), "hello_window");

    kxhost::tap_key(VK_ESCAPE);
    EXPECT_EQ(session().run_until_exit(instance), 3);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(boxes().size(), 2u) << "the dump and the greeting, nothing else";
}

} // namespace
