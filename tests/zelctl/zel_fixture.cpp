/*
 * Loads the library once the session is up and frees it before the session ends. Dialogs opened
 * here share one procedure, which asks the test's answer function first and otherwise returns true
 * for WM_INITDIALOG alone. Pictures of windows are taken from the screen, so a window must be
 * visible and uncovered to show as itself.
 */
#include "zel_fixture.h"

#include <kxhost_display.h>
#include <kxhost_input.h>

namespace zeltest {

// Static because a window procedure has no test object to ask. Both ends of a test clear it, so no
// captured locals outlive their test.
DialogAnswer ZelTest::answer;

void ZelTest::SetUp() {
    SessionTest::SetUp();
    zelctl = session().load_library("ZELCTL");
    ASSERT_TRUE(zelctl);
    answer = nullptr;
}

void ZelTest::TearDown() {
    answer = nullptr;
    session().free_library(zelctl);
    SessionTest::TearDown();
}

LRESULT CALLBACK ZelTest::dialog_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (answer)
        if (auto given = answer(window, message, wParam, lParam))
            return *given;
    return message == WM_INITDIALOG;
}

HWND ZelTest::open(const char* name) {
    HWND dialog = CREATEDIALOG(host(), name, HWND(), &dialog_procedure);
    if (dialog) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        kxhost::settle();
    }
    return dialog;
}

std::vector<HWND> ZelTest::children(HWND window) const {
    std::vector<HWND> found;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        found.push_back(child);
    return found;
}

kxhost::Image ZelTest::client_image(HWND window) const {
    RECT client;
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    OffsetRect(&client, origin.x, origin.y);
    return kxhost::capture_rect(client);
}

} // namespace zeltest
