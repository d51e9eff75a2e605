// What the button bar keeps: eight buttons with their timer slots, and the bar's own settings.
#pragma once

#include "password_store.h"

#include <windows.h>

constexpr int kButtonCount = 8;
constexpr int kSlotCount = 8; // Monday to Sunday, then the daily row
constexpr int kDailySlot = 7;

constexpr int kNameSize = 16; // at most 15 characters
constexpr int kPathSize = 81; // at most 80 characters

struct TimerSlot {
    WORD active;  // 1 when armed
    WORD time;    // minutes after midnight
    WORD once;    // 1: only the next time; 0: every week (every day for the daily row)
    LONG lastRun; // seconds since 1 January 1970 of the last timed run; 0 if none
};

struct ButtonRecord {
    char name[kNameSize];
    char path[kPathSize];
    TimerSlot slots[kSlotCount];
};

using ButtonRecords = ButtonRecord[kButtonCount];

// The corners whose pointer brings the bar to the front.
enum Corner { kUpperLeft, kUpperRight, kLowerLeft, kLowerRight, kCornerCount };

struct BarSettings {
    WORD horizontal = 1;
    WORD keepOnTop = 0;
    WORD corners[kCornerCount] = {};
    StoredPassword password;
    POINT editPosition{56, 93};  // the button dialog
    POINT timerPosition{56, 93}; // the timer dialog, from the button dialog's
    POINT prefPosition{56, 93};  // the preferences dialog
    POINT barPosition{24, 187};  // the bar
    int sizeVariant = 0;         // 0, 1, 2: which template of the orientation
};

// The bar's place and template variant when the settings name none, by orientation.
POINT DefaultBarPosition(BOOL horizontal);
int DefaultSizeVariant(BOOL horizontal);

// Names every button "Empty", with no path and no armed slot.
void ClearButtons(ButtonRecords& buttons);
