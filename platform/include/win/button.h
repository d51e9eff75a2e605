// USER: the BUTTON class. Its messages are numbered from WM_USER and its notifications reach the
// parent as WM_COMMAND (wParam the identifier, lParam MAKELONG(button, code)).
#pragma once

#include <win/user.h>

// Styles: one kind in the low four bits, and BS_LEFTTEXT.
#define BS_PUSHBUTTON 0x00L
#define BS_DEFPUSHBUTTON 0x01L
#define BS_CHECKBOX 0x02L
#define BS_AUTOCHECKBOX 0x03L
#define BS_RADIOBUTTON 0x04L
#define BS_3STATE 0x05L
#define BS_AUTO3STATE 0x06L
#define BS_GROUPBOX 0x07L
#define BS_USERBUTTON 0x08L
#define BS_AUTORADIOBUTTON 0x09L
#define BS_OWNERDRAW 0x0BL
#define BS_LEFTTEXT 0x20L

// Messages
#define BM_GETCHECK (WM_USER + 0)
#define BM_SETCHECK (WM_USER + 1)
#define BM_GETSTATE (WM_USER + 2)
#define BM_SETSTATE (WM_USER + 3)
#define BM_SETSTYLE (WM_USER + 4)

// BM_GETSTATE: the check state in the low two bits (0, 1, 2 greyed), then the highlight and the focus.
#define BST_CHECKMASK 0x0003
#define BST_HIGHLIGHT 0x0004
#define BST_FOCUS 0x0008

// Notifications; BN_PAINT to BN_DISABLE come from user buttons only.
#define BN_CLICKED 0
#define BN_PAINT 1
#define BN_HILITE 2
#define BN_UNHILITE 3
#define BN_DISABLE 4
#define BN_DOUBLECLICKED 5
