// BWCC: custom dialog controls in a grey three-dimensional look, loaded by name ("BWCC.DLL"). While
// it is loaded its classes are global classes that dialog templates name: the dialog class BorDlg
// and the controls BorBtn, BorCheck, BorRadio and BorShade.
//
// BorBtn is a push button (BS_PUSHBUTTON, BS_DEFPUSHBUTTON); OK, Cancel and Help (IDOK, IDCANCEL,
// IDHELP) carry a picture before their text. It becomes a picture button when the dialog's module
// has a bitmap numbered with its identifier + 1000: that one shows it at rest, the one at + 3000
// (when there is one) pressed or focused. BorCheck and BorRadio take the kinds and messages of
// check boxes and radio buttons; BorShade draws frames and lines by its BSS_ kind.
#pragma once

// Resource scripts take the names and numbers alone.
#define BORDLGCLASS "BorDlg"
#define BUTTON_CLASS "BorBtn"
#define CHECK_CLASS "BorCheck"
#define RADIO_CLASS "BorRadio"
#define SHADE_CLASS "BorShade"

#define IDHELP 998

// BorShade kinds (the low four bits of the style) and its caption.
#define BSS_GROUP 1L        // a sunken frame
#define BSS_HDIP 2L         // a horizontal groove
#define BSS_VDIP 3L         // a vertical groove
#define BSS_HBUMP 4L        // a horizontal ridge
#define BSS_VBUMP 5L        // a vertical ridge
#define BSS_RGROUP 6L       // a raised frame
#define BSS_CAPTION 0x8000L // a frame shows its text in its top edge

#ifndef RC_INVOKED
#include <windows.h>

#pragma GCC visibility push(default)

// The library's version: major in the high byte.
WORD BWCCGetVersion();
// The window procedure of BorDlg, for dialog classes of programs that want its look.
LRESULT BWCCDefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

#pragma GCC visibility pop
#endif
