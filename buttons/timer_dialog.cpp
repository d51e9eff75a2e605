// "TIMEINFO1": a button's timed runs, a row per slot: off, every week (every day) or only the next
// time, at a time of day; with a clock of the current time.
#include "buttons_ids.h"
#include "dialogs.h"
#include "local_clock.h"
#include "program.h"
#include "time_entry.h"

#include <cstring>

namespace {

constexpr UINT kClockTimer = 1;
constexpr UINT kClockMilliseconds = 200;

int IndexOf(HWND dialog) {
    return int(GetWindowLong(dialog, DWL_USER));
}

// The current time, written again when its minute has changed.
void ShowClock(HWND dialog) {
    char now[kTimeEntrySize];
    char shown[kTimeEntrySize];
    FormatClock(Now().minutes, now);
    GetDlgItemText(dialog, ID_CURRENT_TIME, shown, sizeof shown);
    if (std::strcmp(now, shown) != 0)
        SetDlgItemText(dialog, ID_CURRENT_TIME, now);
}

void CheckChoice(HWND dialog, int row, int checked) {
    for (int first : {ID_FIRST_OFF, ID_FIRST_NEXT, ID_FIRST_EVERY})
        CheckDlgButton(dialog, first + row, first == checked ? 1 : 0);
}

void Show(HWND dialog, const ButtonRecord& button) {
    PlaceInsideScreen(dialog, TheProgram().settings.timerPosition);
    ShowClock(dialog);
    SetTimer(dialog, kClockTimer, kClockMilliseconds, nullptr);
    for (int row = 0; row < kSlotCount; ++row) {
        const TimerSlot& slot = button.slots[row];
        char time[kTimeEntrySize];
        FormatTimeEntry(slot.time, time);
        SendDlgItemMessage(dialog, ID_FIRST_TIME + row, EM_LIMITTEXT, kTimeEntrySize - 1, 0);
        SetDlgItemText(dialog, ID_FIRST_TIME + row, time);
        CheckChoice(dialog, row, !slot.active ? ID_FIRST_OFF : slot.once ? ID_FIRST_NEXT : ID_FIRST_EVERY);
    }
}

// An off radio that a click left unchecked gives the row back its choice of before.
void OffClicked(HWND dialog, const ButtonRecord& button, int row) {
    if (!IsDlgButtonChecked(dialog, ID_FIRST_OFF + row))
        CheckChoice(dialog, row, button.slots[row].once ? ID_FIRST_NEXT : ID_FIRST_EVERY);
}

// Takes the rows when every time is good; else shows the first bad one and keeps the dialog open.
BOOL Take(HWND dialog, ButtonRecord& button) {
    WORD times[kSlotCount];
    for (int row = 0; row < kSlotCount; ++row) {
        char entry[kTimeEntrySize];
        GetDlgItemText(dialog, ID_FIRST_TIME + row, entry, sizeof entry);
        const BOOL armed = !IsDlgButtonChecked(dialog, ID_FIRST_OFF + row);
        if (!ParseTimeEntry(entry, times[row]) || (armed && times[row] == 0)) {
            ShowInformation(dialog, "TIMERHELP");
            SetDlgItemText(dialog, ID_TIME_MESSAGE, "Error in time highlighted");
            SetFocus(GetDlgItem(dialog, ID_FIRST_TIME + row));
            SendDlgItemMessage(dialog, ID_FIRST_TIME + row, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
            return FALSE;
        }
    }
    for (int row = 0; row < kSlotCount; ++row) {
        TimerSlot& slot = button.slots[row];
        slot.active = IsDlgButtonChecked(dialog, ID_FIRST_OFF + row) ? 0 : 1;
        slot.time = times[row];
        slot.once = IsDlgButtonChecked(dialog, ID_FIRST_NEXT + row) ? 1 : 0;
    }
    return TRUE;
}

void End(HWND dialog, int result) {
    KillTimer(dialog, kClockTimer);
    EndDialog(dialog, result);
}

LRESULT CALLBACK TimerProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG)
        SetWindowLong(dialog, DWL_USER, LONG(lParam));
    ButtonRecord& button = TheProgram().buttons[IndexOf(dialog)];
    switch (message) {
    case WM_INITDIALOG:
        Show(dialog, button);
        // The focus goes to the first time: a radio button given the focus would check itself.
        SetFocus(GetDlgItem(dialog, ID_FIRST_TIME));
        return FALSE;
    case WM_TIMER:
        ShowClock(dialog);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            if (Take(dialog, button))
                End(dialog, IDOK);
        } else if (wParam == IDCANCEL) {
            End(dialog, IDCANCEL);
        } else if (wParam == ID_TIMER_HELP) {
            ShowInformation(dialog, "TIMERHELP");
        } else if (wParam >= ID_FIRST_OFF && wParam < ID_FIRST_OFF + kSlotCount &&
                   HIWORD(lParam) == BN_CLICKED) {
            OffClicked(dialog, button, wParam - ID_FIRST_OFF);
        }
        return TRUE;
    }
    return FALSE;
}

} // namespace

void EditTimers(HWND owner, int index) {
    DialogBoxParam(TheProgram().instance, "TIMEINFO1", owner, &TimerProcedure, index);
}
