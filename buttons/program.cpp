#include "program.h"

#include "dde_launch.h"
#include "profile.h"

#include <string>

Program& TheProgram() {
    static Program program;
    return program;
}

void SaveButton(int index) {
    Program& program = TheProgram();
    if (!WriteButton(program.profile.c_str(), index, program.buttons[index]))
        DashboardError(("Could not save the button to " + program.profile).c_str());
}

void PlaceWindow(HWND window, POINT position) {
    SetWindowPos(window, HWND(), position.x, position.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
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
