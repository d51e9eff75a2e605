// COMMDLG: the common dialogs of Windows 3.1. The open and save dialogs are modal dialogs of the
// module COMMDLG (its templates are resources of it); a program calls them directly, or loads
// "COMMDLG.DLL" and finds them with GetProcAddress.
//
// Names are those of the session's drive C:, which shows the folder the session configures
// (SessionOptions::drive_root): "C:\WORK\NOTES.TXT", backslashes between the Linux names.
#pragma once

#include <windows.h>

#pragma GCC visibility push(default)

// A hook answers nonzero for a message it handled; the dialog then does nothing more with it.
using LPOFNHOOKPROC = UINT (*)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAME {
    DWORD lStructSize; // sizeof(OPENFILENAME)
    HWND hwndOwner;
    HINSTANCE hInstance; // the module of lpTemplateName; with OFN_ENABLETEMPLATEHANDLE a template's handle
    LPCSTR lpstrFilter;  // pairs of zero-terminated strings (text shown, patterns), ended by an empty one
    LPSTR lpstrCustomFilter; // the user's own pattern: the text shown, then the pattern typed
    DWORD nMaxCustFilter;
    DWORD nFilterIndex; // 1 the first pair of lpstrFilter, 0 the custom filter
    LPSTR lpstrFile;    // in: the initial name; out: the chosen path
    DWORD nMaxFile;
    LPSTR lpstrFileTitle; // out: the chosen name without its folder
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    UINT nFileOffset;    // out: where the name starts in lpstrFile
    UINT nFileExtension; // out: where the extension starts (its terminator when there is none)
    LPCSTR lpstrDefExt;  // added to a name typed without extension
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
};
using LPOPENFILENAME = OPENFILENAME*;

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_ENABLETEMPLATE 0x00000040
#define OFN_ENABLETEMPLATEHANDLE 0x00000080
#define OFN_NOVALIDATE 0x00000100
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_NOTESTFILECREATE 0x00010000

// TRUE when the user chose a name (written to lpstrFile); FALSE for Cancel or a failure, which
// CommDlgExtendedError tells (0 for Cancel).
BOOL GetOpenFileName(OPENFILENAME* ofn);
BOOL GetSaveFileName(OPENFILENAME* ofn);

// The last name of a path (after its last "\", "/" or ":") into `title`: 0 when it fit, the size it
// needs (with its terminator) when `size` is too small, -1 for a name that is no file's.
int GetFileTitle(LPCSTR file, LPSTR title, UINT size);

// Why the last common dialog of the session failed; 0 when it did not.
DWORD CommDlgExtendedError();

#define CDERR_DIALOGFAILURE 0xFFFF
#define CDERR_GENERALCODES 0x0000
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define CDERR_NOTEMPLATE 0x0003
#define CDERR_NOHINSTANCE 0x0004
#define CDERR_LOADSTRFAILURE 0x0005
#define CDERR_FINDRESFAILURE 0x0006
#define CDERR_LOADRESFAILURE 0x0007
#define CDERR_LOCKRESFAILURE 0x0008
#define CDERR_MEMALLOCFAILURE 0x0009
#define CDERR_MEMLOCKFAILURE 0x000A
#define CDERR_NOHOOK 0x000B
#define CDERR_REGISTERMSGFAIL 0x000C

#define FNERR_FILENAMECODES 0x3000
#define FNERR_SUBCLASSFAILURE 0x3001
#define FNERR_INVALIDFILENAME 0x3002
#define FNERR_BUFFERTOOSMALL 0x3003

// Registered messages (RegisterWindowMessage) of the file dialogs: Help pressed (to the owner,
// lParam the OPENFILENAME), a file chosen (to the hook; nonzero keeps the dialog open), and the
// selection of the files list changed (to the hook; wParam the list, lParam MAKELPARAM(item,
// CD_LBSELCHANGE)).
#define HELPMSGSTRING "commdlg_help"
#define FILEOKSTRING "commdlg_FileNameOK"
#define LBSELCHSTRING "commdlg_LBSelChangedNotify"
#define CD_LBSELCHANGE 0

#pragma GCC visibility pop
