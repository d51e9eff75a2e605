// USER: the STATIC class: texts, icons, frames and rectangles that take no input.
#pragma once

#include <win/user.h>

// Styles: one kind in the low four bits, and SS_NOPREFIX.
#define SS_LEFT 0x00L
#define SS_CENTER 0x01L
#define SS_RIGHT 0x02L
#define SS_ICON 0x03L
#define SS_BLACKRECT 0x04L
#define SS_GRAYRECT 0x05L
#define SS_WHITERECT 0x06L
#define SS_BLACKFRAME 0x07L
#define SS_GRAYFRAME 0x08L
#define SS_WHITEFRAME 0x09L
#define SS_USERITEM 0x0AL
#define SS_SIMPLE 0x0BL
#define SS_LEFTNOWORDWRAP 0x0CL
#define SS_NOPREFIX 0x80L

// Messages of icon statics: the icon shown (wParam the new icon), and the one shown.
#define STM_SETICON (WM_USER + 0)
#define STM_GETICON (WM_USER + 1)
