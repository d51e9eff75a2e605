// The window procedures through which Windows delivers every message of a framework window, and
// sending or posting an event to its window.
#pragma once

#include <kx/core/export.h>

#include <windows.h>

class KxEvent;

// Ordinary windows: messages of handles without a framework object go to the default procedure.
KXCORE_API LRESULT KXWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Dialogs: the dialog's own dispatcher answers; handles without an object answer 0.
KXCORE_API LRESULT KXDLGWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Sends (send nonzero: the window's answer) or posts (whether posting succeeded) the event's message
// to the current handle of its window.
KXCORE_API LONG KxSendEvent(KxEvent* event, int send);
