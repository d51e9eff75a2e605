// The session's local date and time as the schedule reads it.
#pragma once

#include <windows.h>

struct LocalMoment {
    int weekday;  // Monday 0 ... Sunday 6
    int minutes;  // after midnight
    LONG seconds; // since 1 January 1970, of the local time
};

// The moment of a local date and time, and of the session's clock now.
LocalMoment MomentOf(const SYSTEMTIME& time);
LocalMoment Now();

// The day of `seconds` as "%m:%d:%Y" ("04:04:1993").
void FormatDay(LONG seconds, char (&day)[16]);
