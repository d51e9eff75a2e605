#include "local_clock.h"

#include <chrono>
#include <cstdio>

using namespace std::chrono;

LocalMoment MomentOf(const SYSTEMTIME& time) {
    const sys_days day = year_month_day(year(time.wYear), month(time.wMonth), std::chrono::day(time.wDay));
    // The local time's seconds since 1970, counted as if it were universal time: the bar compares
    // them only with each other.
    const auto moment = day + hours(time.wHour) + minutes(time.wMinute) + seconds(time.wSecond);
    return {.weekday = int((weekday(day).c_encoding() + 6) % 7),
            .minutes = time.wHour * 60 + time.wMinute,
            .seconds = LONG(moment.time_since_epoch().count())};
}

LocalMoment Now() {
    SYSTEMTIME time;
    GetLocalTime(&time);
    return MomentOf(time);
}

void FormatDay(LONG seconds, char (&day)[16]) {
    const year_month_day date(floor<days>(sys_seconds(std::chrono::seconds(seconds))));
    std::snprintf(day, sizeof day, "%02u:%02u:%d", unsigned(date.month()), unsigned(date.day()),
                  int(date.year()));
}
