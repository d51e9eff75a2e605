/*
 * Runs the button bar as a modal dialog and turns its clicks, system menu commands and timer ticks
 * into script runs, edits and settings changes. RunBar shows the dialog in a loop: Restart ends it
 * with a result that opens it again from the current settings, while Close saves the coordinates
 * and sets program.quit to leave the loop. A tick watches the screen corners and, when no script
 * or DDE work is under way, counts towards the next schedule check.
 */
#include "bar.h"

#include "buttons_ids.h"
#include "corners.h"
#include "dde_launch.h"
#include "dialogs.h"
#include "local_clock.h"
#include "profile.h"
#include "program.h"
#include "schedule.h"

namespace {

constexpr UINT kTickTimer = 1;
constexpr UINT kTickMilliseconds = 100;
constexpr int kTicksPerCheck = 50; // the schedule is checked every 5 seconds
// The value equals IDCANCEL, but Cancel goes to Close, which ends the dialog with IDOK, so 2 comes
// only from Restart.
constexpr int kRestart = 2;        // the bar's result when it is to be opened again

// What the open bar counts between ticks.
struct Ticking {
    int ticks;
    SIZE screen;
    BOOL checking; // the schedule runs a script: ticks from its wait do not count
};
Ticking ticking;

// sizeVariant indexes the row directly and so has to be 0, 1 or 2; a horizontal bar with variant 2
// gets BUTTONBARH_SMALL2.
LPCSTR BarTemplate(const BarSettings& settings) {
    static constexpr LPCSTR kTemplates[2][3] = {{"BUTTONBARV", "BUTTONBARV_SMALL1", "BUTTONBARV_SMALL2"},
                                                {"BUTTONBARH", "BUTTONBARH_SMALL1", "BUTTONBARH_SMALL2"}};
    return kTemplates[settings.horizontal ? 1 : 0][settings.sizeVariant];
}

SIZE ScreenSize() {
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// The bar's place when it is not minimised.
POINT NormalPosition(HWND bar) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(bar, &placement);
    return {placement.rcNormalPosition.left, placement.rcNormalPosition.top};
}

void ApplyKeepOnTop(HWND bar) {
    const Program& program = TheProgram();
    if (program.keepOnTopSupported)
        SetWindowPos(bar, program.settings.keepOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

void ExtendSystemMenu(HWND bar) {
    HMENU menu = GetSystemMenu(bar, FALSE);
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, ID_PREFERENCES, "&Preferences...");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, ID_HELP, "&Help...");
    AppendMenu(menu, MF_STRING, ID_ABOUT, "&About...");
}

void ShowName(HWND bar, int index) {
    SetDlgItemText(bar, ID_FIRST_BUTTON + index, TheProgram().buttons[index].name);
}

void Restart(HWND bar) {
    KillTimer(bar, kTickTimer);
    EndDialog(bar, kRestart);
}

// The position is read while the window still exists, and a failed save is only reported: the bar
// closes all the same.
void Close(HWND bar) {
    Program& program = TheProgram();
    program.settings.barPosition = NormalPosition(bar);
    if (!WriteCoordinates(program.profile.c_str(), program.settings))
        DashboardError(("Could not save the settings to " + program.profile).c_str());
    KillTimer(bar, kTickTimer);
    program.quit = TRUE;
    EndDialog(bar, IDOK);
}

void Open(HWND bar) {
    Program& program = TheProgram();
    program.bar = bar;
    SetClassWord(bar, GCW_HICON, LoadIcon(program.instance, "DBICON").value());
    PlaceWindow(bar, program.settings.barPosition);
    ApplyKeepOnTop(bar);
    if (!SetTimer(bar, kTickTimer, kTickMilliseconds, nullptr))
        DashboardError("No timer is free: timed runs and corners are off");
    ticking = {.ticks = 0, .screen = ScreenSize(), .checking = FALSE};
    ExtendSystemMenu(bar);
    for (int index = 0; index < kButtonCount; ++index)
        ShowName(bar, index);
}

void CheckSchedule() {
    Program& program = TheProgram();
    // Raised before RunDueSlots and lowered after it, the flag makes a nested Tick return before
    // it can start a second pass over the slots.
    ticking.checking = TRUE;
    RunDueSlots(
        program.buttons, Now(),
        [&](int index) { RunScript(program.buttons[index].name, program.buttons[index].path); },
        [](int index) { SaveButton(index); });
    ticking.checking = FALSE;
}

void Tick(HWND bar) {
    POINT pointer;
    GetCursorPos(&pointer);
    if (PointerInActiveCorner(pointer, ticking.screen, TheProgram().settings.corners))
        BringWindowToTop(bar);
    // The order of the tests matters: while DDE is busy or a check runs, the count stands still
    // instead of starting over. From 0, the 50th counted tick brings ticks to 50 and goes on to
    // the check; a count held up at 49 leads to a check on the first free tick.
    if (DdeBusy() || ticking.checking || ++ticking.ticks < kTicksPerCheck)
        return;
    ticking.ticks = 0;
    ticking.screen = ScreenSize();
    CheckSchedule();
}

// A main button or an edit strip: run, edit, or (Shift and Ctrl) the next size of the bar.
void ButtonCommand(HWND bar, int id) {
    Program& program = TheProgram();
    // The last two decimal digits give the button: an id ending in 03 is index 2. Both id ranges
    // must therefore start at a number ending in 01; IsBarButton has already kept other ids out.
    const int index = id % 100 - 1;
    const BOOL shift = GetKeyState(VK_SHIFT) < 0;
    const BOOL control = GetKeyState(VK_CONTROL) < 0;
    if (shift && control) {
        // The variants go round 0, 1, 2, 0. Storing the current place before the restart lets Open
        // put the new dialog where the old one stood.
        program.settings.sizeVariant = (program.settings.sizeVariant + 1) % 3;
        program.settings.barPosition = NormalPosition(bar);
        Restart(bar);
    } else if (shift || control || id >= ID_FIRST_EDIT_STRIP) {
        if (!PassPasswordGate(bar))
            return;
        EditButton(bar, index);
        SaveButton(index);
        ShowName(bar, index);
    } else if (DdeBusy()) {
        MessageBeep(MB_ICONEXCLAMATION);
    } else if (program.buttons[index].path[0]) {
        RunScript(program.buttons[index].name, program.buttons[index].path);
    }
}

void Preferences(HWND bar) {
    if (!PassPasswordGate(bar))
        return;
    BarSettings& settings = TheProgram().settings;
    const BOOL wasHorizontal = settings.horizontal != 0;
    EditPreferences(bar);
    ApplyKeepOnTop(bar);
    const BOOL horizontal = settings.horizontal != 0;
    if (horizontal != wasHorizontal) {
        // Variant and place belong to one orientation, so a switch replaces both: from horizontal
        // variant 1 the bar reopens vertical with variant 2 at 232, 131.
        settings.sizeVariant = DefaultSizeVariant(horizontal);
        settings.barPosition = DefaultBarPosition(horizontal);
        Restart(bar);
    }
}

BOOL IsBarButton(int id) {
    return (id >= ID_FIRST_BUTTON && id < ID_FIRST_BUTTON + kButtonCount) ||
           (id >= ID_FIRST_EDIT_STRIP && id < ID_FIRST_EDIT_STRIP + kButtonCount);
}

LRESULT CALLBACK BarProcedure(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        Open(bar);
        return TRUE;
    case WM_TIMER:
        if (wParam == kTickTimer)
            Tick(bar);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK || wParam == IDCANCEL)
            Close(bar);
        else if (IsBarButton(wParam) && HIWORD(lParam) == BN_CLICKED)
            ButtonCommand(bar, wParam);
        return TRUE;
    case WM_SYSCOMMAND:
        switch (wParam) {
        case ID_PREFERENCES:
            Preferences(bar);
            return TRUE;
        case ID_HELP:
            ShowInformation(bar, "HELPBOX");
            return TRUE;
        case ID_ABOUT:
            ShowInformation(bar, "ABOUTBOX");
            return TRUE;
        }
        // FALSE leaves moving, minimising and closing to the default dialog handling, which turns
        // Close into an IDCANCEL command.
        return FALSE;
    case WM_ENDSESSION:
        if (wParam)
            Close(bar); // Windows ends: the settings are kept as when the bar is closed
        return TRUE;
    case WM_DESTROY:
        // A second instance tests this handle before it raises the bar, so the handle must not
        // outlast the window.
        TheProgram().bar = HWND();
        return FALSE;
    }
    return FALSE;
}

} // namespace

BOOL RunBar() {
    Program& program = TheProgram();
    for (;;) {
        program.quit = FALSE;
        const int result = DialogBox(program.instance, BarTemplate(program.settings), HWND(), &BarProcedure);
        if (result == -1)
            return FALSE;
        if (program.quit || result != kRestart)
            return TRUE;
    }
}
