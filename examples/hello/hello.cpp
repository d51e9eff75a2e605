// A first application on the framework: it reads its settings from HELLO.INI, shows who it is, and
// leaves its message loop with the exit code the settings give.
#include <kxcore.h>

int PASCAL WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int showCmd) {
    VexIncDLLRefCnt();
    int exitCode = 0;
    {
        KxApplication app(instance.value(), previous.value(), cmdLine, static_cast<KxShowCommand>(showCmd),
                          _KxGetDS());
        char greeting[128];
        app.GetConfigStr("Greeting", greeting, sizeof greeting, nullptr, "Hello from the framework.",
                         "HELLO.INI");
        unsigned short code = app.GetConfigNum("ExitCode", nullptr, 0, "HELLO.INI");

        app.Display("");
        KxMsgBox box(greeting, nullptr, MB_OK | MB_ICONINFORMATION, nullptr, &app);

        app.Stop(code);
        while (app.DoEvent(&exitCode)) {
        }
    }
    VexDecDLLRefCnt();
    return exitCode;
}
