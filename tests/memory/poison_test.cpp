// Under the address sanitizer the allocator's unused bytes are poisoned, inside its segments too.
#include <kx/core/object/kxmem.h>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)

namespace {

TEST(PoisonDeathTest, UseAfterFreeInsideASegmentIsCaught) {
    auto* keep = static_cast<char*>(KxAllocMem(40)); // keeps the block alive
    EXPECT_DEATH(
        {
            auto* p = static_cast<volatile char*>(KxAllocMem(40));
            KxFreeMem(const_cast<char*>(p));
            p[0] = 1;
        },
        "use-after-poison");
    KxFreeMem(keep);
}

TEST(PoisonDeathTest, OverrunPastTheBytesAskedForIsCaught) {
    EXPECT_DEATH(
        {
            auto* p = static_cast<volatile char*>(KxAllocMem(40));
            p[40] = 1;
        },
        "use-after-poison");
}

} // namespace

#endif
