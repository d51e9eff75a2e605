// A framework application in a task of its own whose menu the user works with the mouse and the
// keyboard: the chosen items reach the main window's MenuCommand.
#include "session_fixture.h"

#include <kxcore.h>
#include <kxhost_input.h>

namespace {

std::vector<unsigned short> chosen;

class MenuFrame : public KxMainWindow {
public:
    using KxMainWindow::KxMainWindow;
    LONG MenuCommand(KxEvent* e) override {
        chosen.push_back(e->GetMenuID());
        return 0;
    }
};

// A bar with the pop-up "&File" (101 "&New", 102 "&Quit", grayed) and the command 200 "&Go".
int PASCAL MenuProgram(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int showCmd) {
    VexIncDLLRefCnt();
    int exitCode = 0;
    {
        KxApplication app(instance.value(), previous.value(), cmdLine, static_cast<KxShowCommand>(showCmd),
                          _KxGetDS());
        auto* bar = new KxMenu(&app);
        KxMenu file(&app);
        file.Append(101, "&New");
        file.Append(102, "&Quit");
        file.Disable(102, 1, 1);
        bar->Append("&File", &file);
        bar->Append(200, "&Go");
        MenuFrame frame(&app);
        frame.SetFlags(KX_WIN_TOP_DOWN, 1);
        frame.SetWindowRect(KxRectangle(100, 100, 400, 300));
        frame.SetMenu(bar);
        frame.Create("Menu program");
        while (app.DoEvent(&exitCode)) {
        }
    }
    VexDecDLLRefCnt();
    return exitCode;
}

class MenuProgramTest : public kxtest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        chosen.clear();
        session().register_program({.name = "MENUAPP", .win_main = &MenuProgram, .imports = {"KXCORE"}});
        ASSERT_TRUE(session().start("MENUAPP"));
        kxhost::settle();
    }
};

TEST_F(MenuProgramTest, ItemsChosenByMouseAndKeyboardReachMenuCommand) {
    const int bar_y = 100 + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) - 1 + 8;
    kxhost::click_at(112, bar_y);      // File
    kxhost::click_at(130, bar_y + 20); // New, the first item below the bar
    EXPECT_EQ(chosen, std::vector<unsigned short>{101});
    kxhost::press_key(VK_MENU);
    kxhost::tap_key('F');
    kxhost::release_key(VK_MENU);
    kxhost::tap_key('Q'); // grayed: nothing
    kxhost::tap_key(VK_ESCAPE);
    kxhost::tap_key(VK_RIGHT); // from File to Go on the bar
    kxhost::tap_key(VK_RETURN);
    EXPECT_EQ(chosen, (std::vector<unsigned short>{101, 200}));
}

} // namespace
