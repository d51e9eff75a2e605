// KERNEL resources: finding, loading and locking a module's resources, and string resources.
#pragma once

#include <win/types.h>

#pragma GCC visibility push(default)

// Predefined resource types
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_FONTDIR MAKEINTRESOURCE(7)
#define RT_FONT MAKEINTRESOURCE(8)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)

// Names and types are MAKEINTRESOURCE numbers, "#123" for the number 123, or names compared
// without regard to case. The instance may be a module or an instance handle.
HRSRC FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource); // loading again gives the same handle
LPVOID LockResource(HGLOBAL resource);
BOOL UnlockResource(HGLOBAL resource); // nonzero while the resource stays locked
DWORD SizeofResource(HINSTANCE instance, HRSRC resource);
BOOL FreeResource(HGLOBAL resource); // zero once done; the last free discards the resource

// Copies string `id` into `buffer`, at most `max` - 1 characters and a terminating zero; returns
// the number of characters copied, 0 when the module has no such string (the buffer untouched).
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int max);

#pragma GCC visibility pop
