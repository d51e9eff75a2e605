// Global memory: handles, locks, sizes, reallocation and huge blocks.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks the global memory calls on handles, locks, sizes and the selectors behind an address.
// Blocks obtained through make are freed in TearDown, even when an assertion ends the test early;
// tests that free or reallocate a block call GlobalAlloc themselves, so that no handle is freed
// twice.
class GlobalMemory : public ::testing::Test {
protected:
    void TearDown() override {
        for (HGLOBAL block : blocks_)
            GlobalFree(block);
    }
    HGLOBAL make(UINT flags, DWORD bytes) {
        HGLOBAL block = GlobalAlloc(flags, bytes);
        blocks_.push_back(block);
        return block;
    }

private:
    std::vector<HGLOBAL> blocks_;
};

TEST_F(GlobalMemory, HandleIsTheSelectorOfTheBlockAtOffsetZero) {
    HGLOBAL block = make(GHND, 100);
    ASSERT_TRUE(block);
    EXPECT_GE(block.value(), 32);
    void* address = GlobalLock(block);
    EXPECT_EQ(SELECTOROF(address), block.value());
    EXPECT_EQ(OFFSETOF(address), 0);
    // GlobalHandle packs the handle into the low word and the selector into the high word; here
    // both have the same value.
    EXPECT_EQ(GlobalHandle(SELECTOROF(address)), static_cast<DWORD>(MAKELONG(block.value(), block.value())));
}

TEST_F(GlobalMemory, ZeroInitAndRoundedSize) {
    HGLOBAL block = make(GHND, 1000);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    EXPECT_EQ(GlobalSize(block), 1024u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
}

TEST_F(GlobalMemory, ZeroInitHoldsForReusedMemory) {
    // Fills and frees many blocks first, so that the zeroed allocations below are likely to get
    // memory that still holds 0xAB.
    for (int round = 0; round < 600; ++round) {
        HGLOBAL dirty = GlobalAlloc(GMEM_MOVEABLE, 4096);
        std::memset(GlobalLock(dirty), 0xAB, 4096);
        GlobalFree(dirty);
    }
    for (int round = 0; round < 600; ++round) {
        HGLOBAL block = GlobalAlloc(GHND, 4096);
        auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
        for (int i = 0; i < 4096; i += 97)
            ASSERT_EQ(bytes[i], 0);
        GlobalFree(block);
    }
}

TEST_F(GlobalMemory, LockCountsOfMoveableBlocks) {
    HGLOBAL block = make(GMEM_MOVEABLE, 64);
    GlobalLock(block);
    GlobalLock(block);
    EXPECT_EQ(GlobalFlags(block) & GMEM_LOCKCOUNT, 2u);
    // Two locks give a count of 2. The first unlock leaves 1 and returns nonzero, the second
    // reaches 0 and returns zero, and a further one also returns zero.
    EXPECT_TRUE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));
    HGLOBAL fixed = make(GMEM_FIXED, 64);
    GlobalLock(fixed);
    EXPECT_FALSE(GlobalUnlock(fixed));
}

TEST_F(GlobalMemory, StaleHandleFindsNothing) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 64);
    void* address = GlobalLock(block);
    // GlobalFree returns null on success and the handle itself on failure, as the second call on
    // the freed block shows.
    EXPECT_FALSE(GlobalFree(block));
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalHandle(SELECTOROF(address)), 0u);
    EXPECT_EQ(GlobalFree(block), block);
    EXPECT_EQ(GlobalHandle(0), 0u);
}

TEST_F(GlobalMemory, HugeBlocksSpanConsecutiveSelectors) {
    HGLOBAL block = make(GHND, 3 * 65536 + 10);
    auto* bytes = static_cast<char*>(GlobalLock(block));
    bytes[3 * 65536 + 9] = 1;
    // Three full 64K tiles and 10 bytes need four selectors in a row. Offset 5 also exists in the
    // short last tile, and each selector leads back to the first one's handle.
    for (int tile = 0; tile < 4; ++tile) {
        const char* address = bytes + tile * 65536 + 5;
        EXPECT_EQ(SELECTOROF(address), block.value() + tile);
        EXPECT_EQ(OFFSETOF(address), 5);
        EXPECT_EQ(LOWORD(GlobalHandle(SELECTOROF(address))), block.value());
    }
}

TEST(GlobalReAlloc, KeepsContentAndZeroesGrowth) {
    HGLOBAL block = GlobalAlloc(GHND, 100);
    std::memset(GlobalLock(block), 7, 100);
    GlobalUnlock(block);
    HGLOBAL grown = GlobalReAlloc(block, 200000, GMEM_MOVEABLE | GMEM_ZEROINIT);
    ASSERT_TRUE(grown);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(grown));
    EXPECT_EQ(bytes[99], 7);
    EXPECT_EQ(bytes[100], 0);
    EXPECT_EQ(bytes[199999], 0);
    EXPECT_EQ(GlobalSize(grown), 200000u);
    GlobalUnlock(grown);
    HGLOBAL shrunk = GlobalReAlloc(grown, 50, GMEM_MOVEABLE);
    EXPECT_EQ(shrunk, grown);
    // Sizes are rounded up: 50 bytes become 64, while 200000 above was already a valid size.
    EXPECT_EQ(GlobalSize(shrunk), 64u);
    EXPECT_FALSE(GlobalFree(shrunk));
}

TEST(GlobalReAlloc, LockedBlockStaysWhereItIs) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 100);
    void* address = GlobalLock(block);
    EXPECT_EQ(GlobalReAlloc(block, 1000, 0), block);
    HGLOBAL grown = GlobalReAlloc(block, 300000, 0);
    // Growing a locked block may fail, but it must not move it, because the caller still holds the
    // address.
    EXPECT_TRUE(!grown || grown == block);
    EXPECT_EQ(GlobalLock(block), address);
    GlobalFree(block);
}

TEST_F(GlobalMemory, SizeZeroMoveableIsDiscarded) {
    HGLOBAL block = make(GMEM_MOVEABLE, 0);
    ASSERT_TRUE(block);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_TRUE(GlobalFlags(block) & GMEM_DISCARDED);
    EXPECT_FALSE(GlobalAlloc(GMEM_FIXED, 0));
}

} // namespace
