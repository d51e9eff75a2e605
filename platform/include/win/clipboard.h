// USER: clipboard formats.
#pragma once

#include <win/types.h>

#pragma GCC visibility push(default)

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_METAFILEPICT 3
#define CF_SYLK 4
#define CF_DIF 5
#define CF_TIFF 6
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_PALETTE 9
#define CF_PENDATA 10
#define CF_RIFF 11
#define CF_WAVE 12
#define CF_OWNERDISPLAY 0x0080
#define CF_DSPTEXT 0x0081
#define CF_DSPBITMAP 0x0082
#define CF_DSPMETAFILEPICT 0x0083
#define CF_PRIVATEFIRST 0x0200
#define CF_PRIVATELAST 0x02FF
#define CF_GDIOBJFIRST 0x0300
#define CF_GDIOBJLAST 0x03FF

// Registered formats are numbered from 0xC000 on; a name (compared without regard to case, at most 255
// characters) keeps its number for the whole session. 0 when the name is empty or too long, or the
// numbers are used up.
UINT RegisterClipboardFormat(LPCSTR formatName);
// Copies the name of a registered format (at most maxCount - 1 characters and a terminator) and
// returns the characters copied; 0 for a format that was not registered (the predefined ones too).
int GetClipboardFormatName(UINT format, LPSTR formatName, int maxCount);

// The clipboard. One window (or a task without one, for 0) has it open at a time; EmptyClipboard
// makes the opener the owner. Data handed to SetClipboardData belongs to the clipboard from then
// on: emptying frees global blocks with GlobalFree and the GDI formats (CF_BITMAP, CF_DSPBITMAP,
// CF_PALETTE, CF_GDIOBJFIRST to CF_GDIOBJLAST) with DeleteObject; private formats are the owner's
// to free on WM_DESTROYCLIPBOARD. A null handle promises the data: GetClipboardData then sends
// WM_RENDERFORMAT to the owner, and the owner gets WM_RENDERALLFORMATS before it is destroyed.
BOOL OpenClipboard(HWND window);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// Replaces any data of the format. The clipboard must be open, except while the owner renders.
HANDLE SetClipboardData(UINT format, HANDLE data);
HANDLE GetClipboardData(UINT format); // the clipboard must be open; the handle stays its own
BOOL IsClipboardFormatAvailable(UINT format);
UINT EnumClipboardFormats(UINT format); // 0 starts; 0 after the last (or while closed)
int CountClipboardFormats();
// The first of the formats offered that the clipboard holds; 0 for an empty clipboard, -1 when
// it holds none of them.
int GetPriorityClipboardFormat(UINT* formats, int count);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();

// The viewer chain: each viewer passes WM_DRAWCLIPBOARD and WM_CHANGECBCHAIN on to the next.
HWND SetClipboardViewer(HWND window); // the next viewer, which the window must remember
HWND GetClipboardViewer();
BOOL ChangeClipboardChain(HWND remove, HWND next);

#pragma GCC visibility pop
