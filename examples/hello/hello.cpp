// A first application on the framework: it reads its settings from HELLO.INI, shows who it is and
// greets, then opens its main window, which paints the greeting, marks where it is clicked, echoes
// what is typed and closes on Escape. The application leaves its loop with the exit code the settings
// give. Unless the settings say Stay=1 the window closes as soon as it is open, so that the program
// also runs to its end where nobody is there to close it.
#include <kxcore.h>

namespace {

constexpr const char* profile = "HELLO.INI";
constexpr int text_size = 128;
constexpr short mark_size = 8;

class HelloWindow : public KxMainWindow {
public:
    HelloWindow(KxApplication* app, const char* greeting, int exitCode)
        : KxMainWindow(app), iExitCode(exitCode) {
        KxCopyLimStr(caGreeting, greeting, text_size);
        SetWindowRect(KxRectangle(40, 40, 360, 200));
    }

    LONG Paint(KxEvent*) override {
        PosStr(KxPosition(10, 10), caGreeting);
        FrmtPosStr(KxPosition(10, 30), "Typed: %s", caTyped);
        if (blClicked) {
            FrmtPosStr(KxPosition(10, 50), "Clicked at (%d, %d)", oClick.GetX(), oClick.GetY());
            const KxPosition corner(static_cast<short>(oClick.GetX() - mark_size / 2),
                                    static_cast<short>(oClick.GetY() - mark_size / 2));
            PutRect(KxRectangle(corner, KxSize(mark_size, mark_size), 1), KX_RECT_INVERT);
        }
        return 0;
    }

    LONG MouseDown(KxEvent* event) override {
        oClick = event->GetPos();
        blClicked = true;
        RePaint(0);
        return 0;
    }

    LONG CharKey(KxEvent* event) override {
        const char ch = event->GetChar();
        const auto length = KxGetStrLen(caTyped);
        if (static_cast<unsigned char>(ch) >= ' ' && length + 1 < sizeof caTyped) {
            caTyped[length] = ch;
            caTyped[length + 1] = '\0';
            RePaint(0);
        }
        return 0;
    }

    LONG KeyDown(KxEvent* event) override {
        if (event->GetKeycode() == VK_ESCAPE)
            return Close(0);
        return KxMainWindow::KeyDown(event);
    }

    LONG Destroyed(KxEvent*) override {
        StopApp(iExitCode);
        return 0;
    }

private:
    char caGreeting[text_size];
    char caTyped[32] = "";
    KxPosition oClick;
    bool blClicked = false;
    int iExitCode;
};

} // namespace

int PASCAL WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int showCmd) {
    VexIncDLLRefCnt();
    int exitCode = 0;
    {
        KxApplication app(instance.value(), previous.value(), cmdLine, static_cast<KxShowCommand>(showCmd),
                          _KxGetDS());
        char greeting[text_size];
        app.GetConfigStr("Greeting", greeting, sizeof greeting, nullptr, "Hello from the framework.",
                         profile);
        const unsigned short code = app.GetConfigNum("ExitCode", nullptr, 0, profile);
        const bool stay = app.GetConfigNum("Stay", nullptr, 0, profile) != 0;

        app.Display("");
        KxMsgBox box(greeting, nullptr, MB_OK | MB_ICONINFORMATION, nullptr, &app);

        HelloWindow window(&app, greeting, code);
        if (!window.Create("Hello"))
            app.Stop(code);
        else if (!stay)
            window.Close(0);
        while (app.DoEvent(&exitCode)) {
        }
    }
    VexDecDLLRefCnt();
    return exitCode;
}
