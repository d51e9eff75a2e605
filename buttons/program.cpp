/*
 * Holds the single Program object and the helpers that save a button and place windows. The
 * placing functions work out a position in screen coordinates and pass it to PlaceWindow.
 */
#include "program.h"

#include "dde_launch.h"
#include "profile.h"

#include <string>

Program& TheProgram() {
    // Created at the first call; as a static object it starts zeroed, so members without an
    // initialiser begin as 0 or null.
    static Program program;
    return program;
}

void SaveButton(int index) {
    Program& program = TheProgram();
    // A failed save leaves the button's change in memory.
    if (!WriteButton(program.profile.c_str(), index, program.buttons[index]))
        DashboardError(("Could not save the button to " + program.profile).c_str());
}

void PlaceWindow(HWND window, POINT position) {
    SetWindowPos(window, HWND(), position.x, position.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PlaceInsideScreen(HWND window, POINT position) {
    constexpr int kMargin = 5;
    RECT rect;
    GetWindowRect(window, &rect);
    const int right = GetSystemMetrics(SM_CXSCREEN) - kMargin;
    const int bottom = GetSystemMetrics(SM_CYSCREEN) - kMargin;
    // On a screen 640 wide the limit is 635, so a window 200 wide remembered at 500 moves to 435.
    if (position.x + (rect.right - rect.left) > right)
        position.x = right - (rect.right - rect.left);
    if (position.y + (rect.bottom - rect.top) > bottom)
        position.y = bottom - (rect.bottom - rect.top);
    PlaceWindow(window, position);
}

POINT PositionOf(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return {rect.left, rect.top};
}

void CentreWindow(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    PlaceWindow(window, {(GetSystemMetrics(SM_CXSCREEN) - (rect.right - rect.left)) / 2,
                         (GetSystemMetrics(SM_CYSCREEN) - (rect.bottom - rect.top)) / 2});
}
