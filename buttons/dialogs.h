// The bar's dialogs, each modal over its owner.
#pragma once

#include <windows.h>

// The password gate before a change: TRUE when there is no lock or it was opened, now or before.
BOOL PassPasswordGate(HWND owner);

// The preferences: keep on top, the password, the orientation and the corners.
void EditPreferences(HWND owner);

// A button's name and script, and from there its timed runs.
void EditButton(HWND owner, int index);
void EditTimers(HWND owner, int index);

// The help of the bar or of the timer, or the about box; centred on the screen.
void ShowInformation(HWND owner, LPCSTR templateName);
