// Allocation failures on purpose.
#include <kxhost_memory.h>

#include <gtest/gtest.h>

namespace {

// Checks which memory requests fail once fail_allocation has been armed with a position counted
// from 1. The count runs across GlobalAlloc and LocalAlloc together and is state outside the
// fixture, so TearDown switches it off before another test allocates.
class FailureInjection : public ::testing::Test {
protected:
    void TearDown() override { kxhost::stop_failing_allocations(); }
};

TEST_F(FailureInjection, OnceFailsOnlyTheChosenRequest) {
    kxhost::fail_allocation(2);
    HGLOBAL first = GlobalAlloc(GHND, 10);
    HGLOBAL second = GlobalAlloc(GHND, 10);
    HLOCAL third = LocalAlloc(LPTR, 10);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(third);
    EXPECT_EQ(kxhost::failed_allocations(), 1u);
    GlobalFree(first);
    LocalFree(third);
}

TEST_F(FailureInjection, FromThenOnFailsEveryLaterRequest) {
    kxhost::fail_allocation(1, kxhost::AllocationFailure::from_then_on);
    EXPECT_FALSE(LocalAlloc(LPTR, 10));
    EXPECT_FALSE(GlobalAlloc(GHND, 10));
    EXPECT_EQ(kxhost::failed_allocations(), 2u);
    kxhost::stop_failing_allocations();
    HGLOBAL block = GlobalAlloc(GHND, 10);
    EXPECT_TRUE(block);
    GlobalFree(block);
}

TEST_F(FailureInjection, ARequestCountsOnceAndExemptionsNever) {
    kxhost::fail_allocation(2);
    {
        kxhost::AllocationRequest request;
        // The request object itself is number 1. The allocation inside it and the exempted one add
        // nothing, so the second request object is number 2 and fails.
        EXPECT_FALSE(request.fails());
        HGLOBAL inside = GlobalAlloc(GHND, 10);
        EXPECT_TRUE(inside) << "calls inside a request are not counted";
        GlobalFree(inside);
    }
    {
        kxhost::AllocationFailureExemption exemption;
        HGLOBAL exempt = GlobalAlloc(GHND, 10);
        EXPECT_TRUE(exempt);
        GlobalFree(exempt);
    }
    kxhost::AllocationRequest request;
    EXPECT_TRUE(request.fails());
}

} // namespace
