// USER: the dialog manager. Templates in the Windows 3.x binary form, modal and modeless dialogs,
// the default dialog procedure, dialog units and the keyboard interface of dialogs.
#pragma once

#include <win/user.h>

#pragma GCC visibility push(default)

// A dialog procedure answers nonzero for a message it handled; for WM_CTLCOLOR, WM_COMPAREITEM,
// WM_VKEYTOITEM, WM_CHARTOITEM, WM_QUERYDRAGICON and WM_INITDIALOG its answer is the result.
using DLGPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// Dialog styles
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L

// The window extra bytes of every dialog class, and the words of them open to programs.
#define DLGWINDOWEXTRA 30
#define DWL_MSGRESULT 0
#define DWL_DLGPROC 4
#define DWL_USER 8

// Dialog messages
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DC_HASDEFID 0x534B

// WM_GETDLGCODE answers
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// WM_ENTERIDLE
#define MSGF_DIALOGBOX 0
#define MSGF_MENU 2

// Modal dialogs: the result given to EndDialog, once the dialog is destroyed; -1 when it cannot be
// made. The owner is disabled while the dialog runs. DialogBoxIndirect takes a global (or loaded
// resource) handle of the template.
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc);
int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc, LPARAM initParam);
int DialogBoxIndirect(HINSTANCE instance, HGLOBAL dialogTemplate, HWND owner, DLGPROC dialogProc);
int DialogBoxIndirectParam(HINSTANCE instance, HGLOBAL dialogTemplate, HWND owner, DLGPROC dialogProc,
                           LPARAM initParam);
// Modeless dialogs: the dialog, or 0. CreateDialogIndirect takes the template's locked address.
HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc);
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc,
                       LPARAM initParam);
HWND CreateDialogIndirect(HINSTANCE instance, const void* dialogTemplate, HWND owner, DLGPROC dialogProc);
HWND CreateDialogIndirectParam(HINSTANCE instance, const void* dialogTemplate, HWND owner, DLGPROC dialogProc,
                               LPARAM initParam);
// Ends a modal dialog: its loop destroys it and returns the result.
BOOL EndDialog(HWND dialog, int result);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Dialog units: a quarter of the dialog font's average character width across, an eighth of its
// height down. GetDialogBaseUnits gives those of the system font (width low, height high).
BOOL MapDialogRect(HWND dialog, LPRECT rect);
LONG GetDialogBaseUnits();

// The keyboard interface of a dialog for a message of the application's loop: TRUE when the
// message was the dialog's (it has then been handled).
BOOL IsDialogMessage(HWND dialog, LPMSG msg);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);

// Controls of a dialog by identifier.
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
void SetDlgItemText(HWND dialog, int id, LPCSTR text);
int GetDlgItemText(HWND dialog, int id, LPSTR text, int maxCount);
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// *translated (when given) tells whether the text was a number that fits 16 bits.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
void CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);

#pragma GCC visibility pop
