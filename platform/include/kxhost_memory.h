// The host API of the platform's memory: allocation failures on purpose, and allocator state for
// tests.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstddef>

#pragma GCC visibility push(default)

namespace kxhost {

enum class AllocationFailure {
    once,        // only the chosen request fails
    from_then_on // it and every request after it fail
};

// Makes the n-th allocation request from now fail (n = 1: the next one). A request is one call of
// GlobalAlloc, GlobalReAlloc, LocalAlloc or LocalReAlloc, or one request to an allocator built on
// them (KXCORE's operator new), however many calls that allocator makes inside it.
void fail_allocation(unsigned n, AllocationFailure mode = AllocationFailure::once);
void stop_failing_allocations();
unsigned failed_allocations(); // requests failed on purpose since the last fail_allocation

namespace detail {
extern std::atomic<bool> allocation_failure_armed;
}
inline bool allocation_failure_armed() {
    return detail::allocation_failure_armed.load(std::memory_order_relaxed);
}

// Marks one request of an allocator built on the platform's calls while it lives on this thread:
// the request is counted once, and the calls made inside it are not counted.
class AllocationRequest {
public:
    AllocationRequest();
    ~AllocationRequest();
    AllocationRequest(const AllocationRequest&) = delete;
    AllocationRequest& operator=(const AllocationRequest&) = delete;

    bool fails() const { return fails_; } // this request is to fail

private:
    bool fails_;
};

// While one lives on this thread no request fails on purpose (the report of a failure must show).
class AllocationFailureExemption {
public:
    AllocationFailureExemption();
    ~AllocationFailureExemption();
    AllocationFailureExemption(const AllocationFailureExemption&) = delete;
    AllocationFailureExemption& operator=(const AllocationFailureExemption&) = delete;
};

// Marks the platform's own records (the message boxes kept for the host, say) while one lives on
// this thread: an allocator built on the platform's calls leaves what it serves then out of what it
// tells its users about their blocks (KXCORE's memory monitor and its reports), and takes a release
// it cannot match then for one of the platform's records older than its own bookkeeping.
class PlatformBookkeeping {
public:
    PlatformBookkeeping();
    ~PlatformBookkeeping();
    PlatformBookkeeping(const PlatformBookkeeping&) = delete;
    PlatformBookkeeping& operator=(const PlatformBookkeeping&) = delete;
};
bool platform_bookkeeping(); // one lives on this thread

// Global blocks alive in the process.
std::size_t global_blocks_in_use();

} // namespace kxhost

#pragma GCC visibility pop
