/*
 * Drives BUTTONS through simulated clicks and keys and reads back its windows, profile file and
 * message boxes. StartBar must come first, since it stores the instance by which Bar finds the
 * running task and CloseBar waits for its exit. Input is aimed at screen rectangles taken at the
 * moment of the call, so a window has to be visible and uncovered to receive it. A restart
 * replaces the bar's window, so the helpers here look it up again through Bar instead of keeping a
 * handle.
 */
#include "bar_fixture.h"

#include "golden.h"
#include "top_window.h"

#include <kxhost_display.h>
#include <kxhost_input.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace buttons_test {

kxhost::SessionOptions BarTest::options() const {
    kxhost::SessionOptions options = SessionTest::options();
    // The third field is the day of the week (0 is Sunday) and the fourth the day of the month.
    options.start_time = SYSTEMTIME{1993, 4, 0, 4, 8, 59, 0, 0};
    return options;
}

void BarTest::WriteProfile(const std::string& text) {
    std::ofstream(kxhost::Session::current()->windows_directory() / "Buttons.ini", std::ios::binary) << text;
}

std::string BarTest::ProfileBytes() const {
    std::ifstream file(kxhost::Session::current()->windows_directory() / "Buttons.ini", std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::string BarTest::ProfileValue(const char* section, const char* key) const {
    char value[256];
    // The default text tells a missing key from a key that is present but empty.
    GetPrivateProfileString(section, key, "(none)", value, sizeof value, "Buttons.ini");
    return value;
}

HWND BarTest::StartBar(const char* commandLine) {
    buttons_ = session().start(std::string("BUTTONS ") + commandLine);
    session().run_until_idle();
    return Bar();
}

HWND BarTest::Bar() const {
    struct Search {
        HTASK task;
        HWND found;
    } search{HTASK(), HWND()};
    // Only a running task counts, so once BUTTONS has ended the search stays empty and the result
    // is a null window.
    for (const auto& task : kxhost::Session::current()->tasks())
        if (task.instance == buttons_ && task.running)
            search.task = task.task;
    if (!search.task)
        return HWND();
    EnumTaskWindows(
        search.task,
        [](HWND window, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            char name[16];
            GetClassName(window, name, sizeof name);
            // Dialogs opened by the bar share its task, so owned, hidden and other-class windows
            // are passed over; returning TRUE continues the enumeration and FALSE ends it at the
            // first match.
            if (std::string(name) != "BorDlg" || GetWindow(window, GW_OWNER) || !IsWindowVisible(window))
                return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void BarTest::Activate(HWND window) {
    const RECT rect = RectOf(window);
    // Six pixels below the top edge falls on the caption, so the click activates the window
    // without pressing a control.
    kxhost::click_at((rect.left + rect.right) / 2, rect.top + 6);
}

int BarTest::CloseBar() {
    Activate(Bar());
    kxhost::tap_key(VK_ESCAPE);
    return session().run_until_exit(buttons_);
}

void BarTest::Click(HWND dialog, int id, std::initializer_list<UINT> held) {
    const RECT rect = RectOf(GetDlgItem(dialog, id));
    for (UINT key : held)
        kxhost::press_key(key);
    kxhost::click_at((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    for (UINT key : held)
        kxhost::release_key(key);
}

void BarTest::Retype(HWND dialog, int id, const std::string& text) {
    // The click gives the edit control the focus; End followed by Shift+Home then selects the
    // whole text wherever the caret landed.
    Click(dialog, id);
    kxhost::tap_key(VK_END);
    kxhost::press_key(VK_SHIFT);
    kxhost::tap_key(VK_HOME);
    kxhost::release_key(VK_SHIFT);
    kxhost::tap_key(VK_DELETE);
    kxhost::type_text(text);
}

std::string BarTest::TextOf(HWND dialog, int id) const {
    char text[256];
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

HWND BarTest::Dialog(const char* caption) const {
    return kxtest::TopWindowTitled(caption);
}

void BarTest::ChooseFromSystemMenu(char mnemonic) {
    Activate(Bar());
    kxhost::press_key(VK_MENU);
    kxhost::tap_key(VK_SPACE);
    kxhost::release_key(VK_MENU);
    kxhost::type_text(std::string(1, mnemonic));
}

void BarTest::RunFor(DWORD milliseconds) {
    constexpr DWORD kTick = 100;
    // Time advances in whole ticks, so a length that is no multiple of 100 is rounded up: 250
    // gives three ticks, 300 milliseconds.
    for (DWORD passed = 0; passed < milliseconds; passed += kTick)
        session().advance_clock(kTick);
}

std::vector<std::string> BarTest::BoxCaptions() const {
    std::vector<std::string> captions;
    for (const auto& box : kxhost::Session::current()->message_boxes())
        captions.push_back(box.caption);
    return captions;
}

std::string CaptionOf(HWND window) {
    char caption[80];
    GetWindowText(window, caption, sizeof caption);
    return caption;
}

RECT RectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

void ExpectWindowMatches(HWND window, const std::string& name) {
    expect_matches_golden(kxhost::capture_rect(RectOf(window)), name);
}

} // namespace buttons_test
