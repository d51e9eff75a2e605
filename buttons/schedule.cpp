/*
 * Compares slots with the local clock and records their runs.
 */
#include "schedule.h"

#include <cstring>

BOOL SlotIsDue(const TimerSlot& slot, const LocalMoment& now) {
    // A time already passed still counts: 540 (9:00) is due at 600 (10:00), until midnight.
    if (!slot.active || now.minutes < slot.time)
        return FALSE;
    if (slot.once)
        return TRUE;
    char lastDay[16];
    char today[16];
    FormatDay(slot.lastRun, lastDay);
    FormatDay(now.seconds, today);
    return std::strcmp(lastDay, today) != 0;
}

void MarkSlotRun(TimerSlot& slot, const LocalMoment& now) {
    if (slot.once)
        slot.active = 0;
    slot.lastRun = now.seconds;
}
