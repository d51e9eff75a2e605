/*
 * Repeats an operation with a later allocation failing each time and compares the memory in use
 * before and after. One full run comes first, so that what the operation makes once and keeps is
 * not counted as left behind. Each pass then takes a footprint, arms the failure, runs, disarms
 * it, cleans up and compares.
 */
#include "allocation_failures.h"

#include <kxcore.h>
#include <kxhost.h>
#include <kxhost_memory.h>

#include <gtest/gtest.h>

namespace kxtest {
namespace {

constexpr unsigned run_limit = 20000; // no operation of the suite needs more allocations

void clear_message_boxes() {
    if (kxhost::Session* session = kxhost::Session::current())
        session->clear_message_boxes();
}

} // namespace

Footprint footprint() {
    KxMemMonitorInfo monitor = KxGetMemMonitorInfo();
    EXPECT_GT(monitor.dwCapacity, 0u) << "the memory monitor is off: run with KX_MEMMON=1";
    return {monitor.dwLive, kxhost::global_blocks_in_use()};
}

unsigned ExpectCleanFailures(const FailingOperation& operation) {
    SCOPED_TRACE(operation.name);
    EXPECT_TRUE(operation.run()) << "fails with nothing failing";
    operation.clean_up();
    KxMemAllocError(0); // the report of a failure, made once
    clear_message_boxes();
    for (unsigned n = 1; n <= run_limit; ++n) {
        Footprint before = footprint();
        kxhost::fail_allocation(n);
        bool succeeded = false;
        try {
            succeeded = operation.run();
        } catch (const std::bad_alloc&) {
            ADD_FAILURE() << "std::bad_alloc escaped when allocation " << n << " failed";
        }
        bool failed = kxhost::failed_allocations() > 0;
        kxhost::stop_failing_allocations();
        operation.clean_up();
        clear_message_boxes();
        EXPECT_EQ(footprint(), before) << "left behind when allocation " << n << " failed";
        if (!failed) {
            EXPECT_TRUE(succeeded) << "fails with nothing failing after " << n - 1 << " runs";
            // An operation with three allocations fails in runs 1 to 3, has none failing in run 4,
            // and gives 3.
            return n - 1;
        }
        if (testing::Test::HasFailure())
            return n; // one run's faults are enough to read
    }
    ADD_FAILURE() << "still allocating after " << run_limit << " runs";
    return run_limit;
}

} // namespace kxtest
