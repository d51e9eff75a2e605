// BUTTONS with the Quorant stand-in. On a desktop it runs in a window, as the executable `buttons`
// does, until the bar is closed. Without one it makes a short scripted run: a session in memory
// whose bar has a script on its first button, which it presses; then it writes a screenshot and
// prints where it is, with what Quorant was asked to run.
//
//   buttons-demo [--screenshot FILE]      (FILE: buttons-demo.png in the current folder)
#include <buttons_ids.h>
#include <quorant.h>

#include <kxhost.h>
#include <kxhost_display.h>
#include <kxhost_input.h>
#include <kxlaunch.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>

namespace {

constexpr const char* kProfile = "[BUTTON 1]\r\nName=Daily\r\nPath=C:\\SCRIPTS\\DAILY.ZSC\r\n"
                                 "[BUTTON 2]\r\nName=Weekly\r\nPath=C:\\SCRIPTS\\WEEKLY.ZSC\r\n";

bool OnDesktop() {
    const auto backends = kxhost::display_backends();
    return std::getenv("DISPLAY") && std::find(backends.begin(), backends.end(), "x11") != backends.end();
}

// The first top-level window that `match` takes.
HWND FindTopWindow(const std::function<bool(HWND)>& match) {
    struct Search {
        const std::function<bool(HWND)>& match;
        HWND found;
    } search{match, HWND()};
    EnumWindows(
        [](HWND window, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            if (!s->match(window))
                return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The bar: the window of BUTTONS without owner.
HWND FindBar(HINSTANCE buttons) {
    return FindTopWindow([buttons](HWND window) {
        return GetWindowWord(window, GWW_HINSTANCE) == buttons.value() && !GetWindow(window, GW_OWNER) &&
               IsWindowVisible(window);
    });
}

HWND FindQuorant() {
    return FindTopWindow([](HWND window) {
        char name[32];
        GetClassName(window, name, sizeof name);
        return std::string(name) == QUORANT_WINDOW_CLASS;
    });
}

void PressButton(HWND bar, int id) {
    RECT rect;
    GetWindowRect(GetDlgItem(bar, id), &rect);
    kxhost::click_at((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

int ScriptedRun(const std::filesystem::path& screenshot) {
    kxhost::Session session({.clock = kxhost::ClockMode::virtual_time,
                             .display_backend = "headless",
                             .echo_message_boxes = true});
    std::ofstream(session.windows_directory() / "Buttons.ini", std::ios::binary) << kProfile;
    const HINSTANCE buttons = session.start("BUTTONS");
    session.run_until_idle();
    const HWND bar = FindBar(buttons);
    if (!bar) {
        std::cerr << "buttons-demo: BUTTONS did not open its bar\n";
        return 1;
    }
    PressButton(bar, ID_FIRST_BUTTON);
    // Quorant starts minimised; shown under the bar, its window lists the script it ran.
    if (const HWND quorant = FindQuorant()) {
        ShowWindow(quorant, SW_SHOWNOACTIVATE);
        SetWindowPos(quorant, bar, 160, 270, 320, 160, SWP_NOACTIVATE);
    }
    session.advance_clock(1000);
    if (!kxhost::write_screen_png(screenshot)) {
        std::cerr << "buttons-demo: could not write " << screenshot << "\n";
        return 1;
    }
    std::ifstream log(session.windows_directory() / QUORANT_LOG_FILE);
    for (std::string line; std::getline(log, line);)
        std::cout << "Quorant: " << line << "\n";
    std::cout << "Screenshot: " << std::filesystem::absolute(screenshot).string() << "\n";
    PostMessage(bar, WM_COMMAND, IDCANCEL, 0);
    return session.run_until_exit(buttons);
}

} // namespace

int main(int argc, char** argv) {
    if (OnDesktop())
        return kxhost::launch(argc, argv, "BUTTONS");
    std::filesystem::path screenshot = "buttons-demo.png";
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--screenshot" && i + 1 < argc) {
            screenshot = argv[++i];
        } else {
            std::cerr << "usage: buttons-demo [--screenshot FILE]\n";
            return 2;
        }
    }
    try {
        return ScriptedRun(screenshot);
    } catch (const std::exception& error) {
        std::cerr << "buttons-demo: " << error.what() << "\n";
        return 2;
    }
}
