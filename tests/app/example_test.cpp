// The example application: settings from its private profile decide its greeting and exit code.
#include "session_fixture.h"

#include <windows.h>

#include <fstream>

// Declared here so that its address can be registered as the entry of the program HELLO.
int PASCAL WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int showCmd);

namespace {

class ExampleTest : public kxtest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        session().register_program({.name = "HELLO", .win_main = &WinMain, .imports = {"KXCORE"}});
    }
};

TEST_F(ExampleTest, ReadsItsProfileAndLeavesTheLoopWithItsCode) {
    // The temporary stream closes at the end of this statement, so the profile is written out
    // before the program starts and reads it.
    std::ofstream(session().windows_directory() / "HELLO.INI")
        << "[HELLO]\r\nGreeting=Good morning\r\nExitCode=7\r\n";
    HINSTANCE instance = session().start("HELLO");
    ASSERT_TRUE(instance);
    EXPECT_EQ(session().run_until_exit(instance), 7);

    auto shown = boxes();
    // Stops the test on a wrong count, because the lines below index both boxes: first the dump of
    // the application, then the greeting.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].first, "KxApplication");
    EXPECT_NE(shown[0].second.find("caName=HELLO"), std::string::npos);
    EXPECT_EQ(shown[1], (std::pair<std::string, std::string>{"HELLO", "Good morning"}));
}

TEST_F(ExampleTest, DefaultsWithoutAProfile) {
    // No HELLO.INI is written here, so the exit code falls back to 0 and the greeting to the
    // built-in text.
    HINSTANCE instance = session().start("HELLO");
    EXPECT_EQ(session().run_until_exit(instance), 0);
    EXPECT_EQ(boxes().back().second, "Hello from the framework.");
    EXPECT_FALSE(GetModuleHandle("KXCORE")) << "the program's library goes with it";
}

} // namespace
