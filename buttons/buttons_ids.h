// Control and command identifiers of the bar's dialogs, shared by the resource script and the code.
#pragma once

// The bar
#define ID_BAR_FRAME 110
#define ID_FIRST_BUTTON 201     // 201-208, the main buttons
#define ID_FIRST_EDIT_STRIP 301 // 301-308, the edit strips above or beside them

// The bar's system menu
#define ID_PREFERENCES 154
#define ID_HELP 155
#define ID_ABOUT 156

// The button dialog
#define ID_BUTTON_NAME 101
#define ID_BUTTON_PATH 102
#define ID_SELECT_SCRIPT 103
#define ID_TIMER 106

// The timer dialog: one row per slot, Monday to Sunday and then the daily row
#define ID_CURRENT_TIME 104
#define ID_TIME_MESSAGE 105
#define ID_TIMER_HELP 110
#define ID_FIRST_TIME 401
#define ID_FIRST_OFF 501
#define ID_FIRST_NEXT 601
#define ID_FIRST_EVERY 701

// The preferences and the password dialog
#define ID_PASSWORD 109
#define ID_KEEP_ON_TOP 150
#define ID_HORIZONTAL 152
#define ID_VERTICAL 153
#define ID_FIRST_CORNER 801 // 801-804: upper left, upper right, lower left, lower right

// The about box's picture button, with the bitmaps at its identifier + 1000 and + 3000
#define ID_ABOUT_PICTURE 111
