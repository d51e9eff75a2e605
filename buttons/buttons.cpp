// The button bar program: eight buttons that run Quorant scripts, on demand or at set times.
#include "bar.h"
#include "dde_launch.h"
#include "profile.h"
#include "program.h"

#include <windows.h>

#include <string>

namespace {

// The command line names the profile file; without one it is "Buttons.ini".
std::string ProfileFrom(LPCSTR commandLine) {
    std::string file = commandLine ? commandLine : "";
    const auto first = file.find_first_not_of(" \t");
    if (first == std::string::npos)
        return kDefaultProfile;
    return file.substr(first, file.find_last_not_of(" \t") + 1 - first);
}

// Keep on top came with Windows 3.10.
BOOL KeepOnTopSupported() {
    const DWORD version = GetVersion();
    return (LOBYTE(LOWORD(version)) << 8 | HIBYTE(LOWORD(version))) >= 0x030A;
}

} // namespace

int PASCAL WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int) {
    Program& program = TheProgram();
    if (previous) {
        // One bar at a time: its data is one copy in the session.
        if (program.bar)
            BringWindowToTop(program.bar);
        return 0;
    }
    program = Program{};
    program.instance = instance;
    program.profile = ProfileFrom(commandLine);
    program.keepOnTopSupported = KeepOnTopSupported();
    ClearButtons(program.buttons);
    ReadProfile(program.profile.c_str(), program.settings, program.buttons);
    SetDdeLimits(ReadDdeLimits(program.profile.c_str()));

    const HINSTANCE ddeml = LoadLibrary("DDEML.DLL");
    const HINSTANCE bwcc = LoadLibrary("BWCC.DLL");
    const BOOL ran = RunBar();
    if (!ran)
        MessageBox(HWND(), "Could not initiate dialog box", "ERROR", MB_ICONHAND | MB_OK);
    EndDde();
    if (bwcc.value() >= 32)
        FreeLibrary(bwcc);
    if (ddeml.value() >= 32)
        FreeLibrary(ddeml);
    return ran ? 0 : 1;
}
