// Allocation failures on purpose, for tests.
#include "kernel/global_injection.h"

#include <kxhost_memory.h>

#include <mutex>

namespace kxhost::detail {
// Read without the lock on each allocation call, so that the usual unarmed case stays cheap;
// take_failure tests it again under the lock.
constinit std::atomic<bool> allocation_failure_armed{false};
}

namespace kx::platform {
namespace {

struct Injection {
    std::mutex lock;
    unsigned remaining = 0; // requests until the chosen one
    kxhost::AllocationFailure mode = kxhost::AllocationFailure::once;
    bool failing = false; // from_then_on, once reached
    unsigned failed = 0;
};

constinit Injection injection;
// Requests open on this thread, and exemptions: nested calls are not counted.
[[gnu::tls_model("initial-exec")]] constinit thread_local unsigned open_requests = 0;
[[gnu::tls_model("initial-exec")]] constinit thread_local unsigned exemptions = 0;

bool take_failure() {
    std::lock_guard guard(injection.lock);
    // Another thread may have disarmed the failures since the unlocked test. Without this second
    // test the countdown could step below 0 and wrap.
    if (!kxhost::detail::allocation_failure_armed.load(std::memory_order_relaxed))
        return false;
    if (injection.failing) {
        ++injection.failed;
        return true;
    }
    // With n = 3 the count goes to 2 and 1, which pass, and then to 0, so the third request fails.
    if (--injection.remaining > 0)
        return false;
    ++injection.failed;
    if (injection.mode == kxhost::AllocationFailure::from_then_on)
        injection.failing = true;
    else
        kxhost::detail::allocation_failure_armed.store(false, std::memory_order_relaxed);
    return true;
}

} // namespace

bool armed_call_fails() {
    // The thread's own counters are tested first, so nested and exempt calls never reach the
    // countdown.
    return open_requests == 0 && exemptions == 0 && take_failure();
}

} // namespace kx::platform

namespace kxhost {

// Starts a fresh countdown and clears the count of failures; n = 0 leaves failures disarmed.
void fail_allocation(unsigned n, AllocationFailure mode) {
    std::lock_guard guard(kx::platform::injection.lock);
    auto& injection = kx::platform::injection;
    injection.remaining = n;
    injection.mode = mode;
    injection.failing = false;
    injection.failed = 0;
    detail::allocation_failure_armed.store(n > 0, std::memory_order_relaxed);
}

// Keeps the count of failures, so failed_allocations can still be read afterwards.
void stop_failing_allocations() {
    std::lock_guard guard(kx::platform::injection.lock);
    kx::platform::injection.failing = false;
    detail::allocation_failure_armed.store(false, std::memory_order_relaxed);
}

unsigned failed_allocations() {
    std::lock_guard guard(kx::platform::injection.lock);
    return kx::platform::injection.failed;
}

// The question is asked before open_requests rises; otherwise the request would count as nested in
// itself and could not fail.
AllocationRequest::AllocationRequest() : fails_(kx::platform::allocation_call_fails()) {
    ++kx::platform::open_requests;
}

AllocationRequest::~AllocationRequest() {
    --kx::platform::open_requests;
}

// A counter instead of a flag lets exemptions nest.
AllocationFailureExemption::AllocationFailureExemption() {
    ++kx::platform::exemptions;
}
AllocationFailureExemption::~AllocationFailureExemption() {
    --kx::platform::exemptions;
}

} // namespace kxhost
