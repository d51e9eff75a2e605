// Times of day as the timer dialog shows and takes them: 24-hour "h:mm" in minutes after midnight.
#pragma once

#include <windows.h>

constexpr int kTimeEntrySize = 9; // at most 8 characters read

// An entry as typed: empty (or blanks only) is 0; otherwise hours 0-23, ":" and minutes 0-59, with
// blanks around the numbers and at most 5 characters in all (" 9:05", "9:5"). FALSE for anything
// else, `minutes` then untouched.
BOOL ParseTimeEntry(LPCSTR entry, WORD& minutes);

// "%2d:%02d" (" 9:05"); empty for 0, which the dialog shows as no time.
void FormatTimeEntry(WORD minutes, char (&text)[kTimeEntrySize]);
// The clock of the dialog's static: "%2d:%02d" of hours and minutes.
void FormatClock(int minutes, char (&text)[kTimeEntrySize]);
