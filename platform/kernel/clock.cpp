/*
 * Derives tick counts and local dates from one count of elapsed milliseconds, which comes from the
 * host's steady clock or, on a virtual clock, from what advance adds. Setting a date stores it
 * together with the elapsed count at that moment, and local_time adds what has elapsed since.
 * Until a date is set, local_time follows the host's wall clock.
 */
#include "kernel/clock.h"

#include <ctime>

namespace kx::platform {
namespace {

using namespace std::chrono;

// The weekday field is not read; to_system_time works it out again from the date.
sys_time<milliseconds> to_time_point(const SYSTEMTIME& t) {
    auto date = sys_days(year(t.wYear) / month(t.wMonth) / day(t.wDay));
    return date + hours(t.wHour) + minutes(t.wMinute) + seconds(t.wSecond) + milliseconds(t.wMilliseconds);
}

SYSTEMTIME to_system_time(sys_time<milliseconds> point) {
    auto midnight = floor<days>(point);
    year_month_day date(midnight);
    hh_mm_ss time(point - midnight);
    SYSTEMTIME result{};
    result.wYear = static_cast<WORD>(int(date.year()));
    result.wMonth = static_cast<WORD>(unsigned(date.month()));
    result.wDay = static_cast<WORD>(unsigned(date.day()));
    // c_encoding counts from Sunday as 0, as wDayOfWeek does.
    result.wDayOfWeek = static_cast<WORD>(weekday(midnight).c_encoding());
    result.wHour = static_cast<WORD>(time.hours().count());
    result.wMinute = static_cast<WORD>(time.minutes().count());
    result.wSecond = static_cast<WORD>(time.seconds().count());
    result.wMilliseconds = static_cast<WORD>(time.subseconds().count());
    return result;
}

// The host's local wall-clock time, as a time point whose calendar fields are the local ones.
sys_time<milliseconds> host_local_now() {
    // The calendar fields and the milliseconds both come from this one reading; a second reading
    // could already fall in the next second.
    auto now = system_clock::now();
    std::time_t seconds_now = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds_now, &local);
    auto date =
        sys_days(year(local.tm_year + 1900) / month(unsigned(local.tm_mon + 1)) / unsigned(local.tm_mday));
    auto millis = duration_cast<milliseconds>(now.time_since_epoch()) % 1000;
    return date + hours(local.tm_hour) + minutes(local.tm_min) + seconds(local.tm_sec) + millis;
}

} // namespace

Clock::Clock(kxhost::ClockMode mode, const SYSTEMTIME& start) : mode_(mode) {
    if (is_virtual())
        set_local_time(start);
}

milliseconds Clock::elapsed() const {
    return is_virtual() ? virtual_elapsed_ : duration_cast<milliseconds>(Steady::now() - boot_);
}

DWORD Clock::ticks() const {
    // The cast keeps the low 32 bits, so 4294967296 ms gives 0 again.
    return static_cast<DWORD>(elapsed().count());
}

SYSTEMTIME Clock::local_time() const {
    if (!time_set_)
        return to_system_time(host_local_now());
    return to_system_time(reference_time_ + (elapsed() - reference_elapsed_));
}

void Clock::advance(DWORD milliseconds_to_add) {
    if (is_virtual())
        virtual_elapsed_ += milliseconds(milliseconds_to_add);
}

// Setting 10:00:00 at 5000 ms elapsed makes local_time give 10:00:03 at 8000 ms. The tick count is
// not changed.
void Clock::set_local_time(const SYSTEMTIME& time) {
    time_set_ = true;
    reference_time_ = to_time_point(time);
    reference_elapsed_ = elapsed();
}

} // namespace kx::platform
