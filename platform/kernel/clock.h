// The session clock: milliseconds since boot and the local date and time, real or virtual.
#pragma once

#include <kxhost.h>

#include <chrono>

namespace kx::platform {

class Clock {
public:
    Clock(kxhost::ClockMode mode, const SYSTEMTIME& start);

    bool is_virtual() const { return mode_ == kxhost::ClockMode::virtual_time; }
    DWORD ticks() const; // wraps after 49.7 days, as GetTickCount does
    // Whether the ticks have come to `deadline`, which lies less than 24.8 days on either side.
    bool has_reached(DWORD deadline) const { return DWORD(ticks() - deadline) < 0x80000000u; }
    SYSTEMTIME local_time() const;

    void advance(DWORD milliseconds); // virtual clock only
    void set_local_time(const SYSTEMTIME& time);

private:
    using Steady = std::chrono::steady_clock;
    std::chrono::milliseconds elapsed() const;

    kxhost::ClockMode mode_;
    Steady::time_point boot_ = Steady::now();
    std::chrono::milliseconds virtual_elapsed_{0};
    // Local time = reference + (elapsed - elapsed at reference); unset means the host's time.
    bool time_set_ = false;
    std::chrono::sys_time<std::chrono::milliseconds> reference_time_{};
    std::chrono::milliseconds reference_elapsed_{0};
};

} // namespace kx::platform
