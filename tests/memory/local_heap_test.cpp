// Local heaps inside a global segment, as the memory manager makes them, and the data-segment heaps.
#include <windows.h>

#include <session_fixture.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The LocalHeap tests build a heap by hand inside a zeroed global segment and drive it through the
// calls that name a segment. Handles are compared with offsets, and walk() reads the heap's layout
// back as a list of arenas, so that splitting, merging and filling up can be checked exactly. The
// remaining tests cover LocalInit's limits and which data segment the plain calls use, outside a
// task and inside one.
constexpr DWORD segment_size = 0x4040;

// The size is the distance to the next arena, header included, so it exceeds what was asked for.
// The tests find type 0 for free, 1 for fixed and for the last arena, and 3 for moveable.
struct Arena {
    WORD offset;
    WORD size;
    WORD type;
};

class LocalHeap : public ::testing::Test {
protected:
    void SetUp() override {
        block_ = GlobalAlloc(GHND, segment_size);
        GlobalLock(block_);
        // The handle's value serves directly as the selector of the segment.
        segment_ = block_.value();
        // The bounds are the first and the last usable offset, the last one included, hence the
        // minus one.
        ASSERT_TRUE(LocalInit(segment_, 16, segment_size - 1));
    }
    // Freeing the segment takes the heap and its blocks along, so tests may leave blocks
    // allocated.
    void TearDown() override { GlobalFree(block_); }

    std::vector<Arena> walk() const {
        std::vector<Arena> arenas;
        LOCALARENA arena{};
        for (BOOL more = LocalFirstArena(&arena, segment_); more; more = LocalNextArena(&arena))
            arenas.push_back({arena.wArena, static_cast<WORD>(arena.wNext - arena.wArena), arena.wType});
        return arenas;
    }

    HGLOBAL block_;
    WORD segment_ = 0;
};

TEST_F(LocalHeap, FixedBlockHandleIsItsOffset) {
    HLOCAL block = LocalAllocIn(segment_, LMEM_ZEROINIT, 100);
    ASSERT_TRUE(block);
    auto* bytes = static_cast<unsigned char*>(LocalLockIn(segment_, block));
    EXPECT_EQ(bytes, MAKELP(segment_, block.value()));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % 16, 0u);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(bytes[i], 0);
    EXPECT_EQ(LocalHandleIn(segment_, OFFSETOF(bytes)), block);
    EXPECT_GE(LocalSizeIn(segment_, block), 100u);
    EXPECT_FALSE(LocalUnlockIn(segment_, block));
}

TEST_F(LocalHeap, MoveableBlockHasAHandleEntryWithALockCount) {
    HLOCAL block = LocalAllocIn(segment_, LHND, 40);
    ASSERT_TRUE(block);
    auto* bytes = static_cast<char*>(LocalLockIn(segment_, block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_NE(OFFSETOF(bytes), block.value());
    EXPECT_EQ(LocalHandleIn(segment_, OFFSETOF(bytes)), block);
    LocalLockIn(segment_, block);
    // Two locks give a count of 2. The first unlock answers true because one lock is left, the
    // second false because none is.
    EXPECT_EQ(LocalFlagsIn(segment_, block) & LMEM_LOCKCOUNT, 2u);
    EXPECT_TRUE(LocalUnlockIn(segment_, block));
    EXPECT_FALSE(LocalUnlockIn(segment_, block));
    // LocalFreeIn gives a null handle on success and the handle itself on failure, so a false
    // result means that the block was freed.
    EXPECT_FALSE(LocalFreeIn(segment_, block));
    EXPECT_EQ(LocalLockIn(segment_, block), nullptr);
}

TEST_F(LocalHeap, WalkShowsArenasAndFreedNeighboursMerge) {
    std::vector<Arena> empty = walk();
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_EQ(empty[0].type, 0);
    EXPECT_EQ(empty[1].type, 1);
    EXPECT_EQ(empty[1].size, 0) << "the last arena is its own successor";

    HLOCAL a = LocalAllocIn(segment_, LMEM_FIXED, 24);
    HLOCAL b = LocalAllocIn(segment_, LMEM_MOVEABLE, 24);
    HLOCAL c = LocalAllocIn(segment_, LMEM_FIXED, 24);
    std::vector<Arena> busy = walk();
    ASSERT_EQ(busy.size(), 6u); // a, a handle table, b, c, the free rest, the last
    EXPECT_EQ(busy[0].type, 1);
    // 24 bytes and an arena header of 8 make 32.
    EXPECT_EQ(busy[0].size, 32);
    EXPECT_EQ(busy[2].type, 3);

    // Freeing a merges nothing, since the handle table follows it. Freeing c joins it to the free
    // rest, and freeing b then joins that: six arenas become five, then four.
    LocalFreeIn(segment_, a);
    LocalFreeIn(segment_, c);
    LocalFreeIn(segment_, b);
    std::vector<Arena> freed = walk();
    ASSERT_EQ(freed.size(), 4u); // a's arena, the handle table, one free arena, the last
    EXPECT_EQ(freed[0].type, 0);
    EXPECT_EQ(freed[2].type, 0);
    EXPECT_EQ(freed[2].offset + freed[2].size, freed[3].offset);
}

TEST_F(LocalHeap, FillsUpAndEmptiesAgain) {
    UINT whole = LocalCompactIn(segment_, 0);
    EXPECT_GT(whole, 16000u);
    std::vector<HLOCAL> blocks;
    while (HLOCAL block = LocalAllocIn(segment_, LMEM_ZEROINIT, 200))
        blocks.push_back(block);
    // whole leaves out the header of the free arena, so 8 is added back; each block takes 200 + 8.
    // If whole were 16392, the arena would be 16400 bytes and hold 78 blocks, with 176 bytes left
    // over.
    EXPECT_EQ(blocks.size(), (whole + 8) / 208) << "one arena of 208 bytes each";
    // The remainder is at most 207 bytes, or 199 without its header, so it is always too small for
    // another block.
    EXPECT_LT(LocalCompactIn(segment_, 0), 200u);
    for (HLOCAL block : blocks)
        ASSERT_FALSE(LocalFreeIn(segment_, block));
    EXPECT_EQ(LocalCompactIn(segment_, 0), whole);
    // LMEM_ZEROINIT alone gives fixed blocks, so no handle table was made and only the free arena
    // and the last one remain.
    EXPECT_EQ(walk().size(), 2u);
}

TEST_F(LocalHeap, ReallocationGrowsInPlaceMovesAndZeroes) {
    HLOCAL block = LocalAllocIn(segment_, LMEM_FIXED, 20);
    std::memset(LocalLockIn(segment_, block), 5, 20);
    EXPECT_EQ(LocalReAllocIn(segment_, block, 100, LMEM_ZEROINIT), block) << "free space follows it";
    auto* bytes = static_cast<unsigned char*>(LocalLockIn(segment_, block));
    // Byte 19 is the last of the old contents and byte 20 the first added one, so the pair checks
    // both sides of the old end.
    EXPECT_EQ(bytes[19], 5);
    EXPECT_EQ(bytes[20], 0);
    // This block takes the space behind the grown one, so that growing to 500 bytes in place
    // becomes impossible.
    HLOCAL wall = LocalAllocIn(segment_, LMEM_FIXED, 20);
    ASSERT_TRUE(wall);
    EXPECT_FALSE(LocalReAllocIn(segment_, block, 500, 0)) << "a fixed block moves only when allowed";
    HLOCAL moved = LocalReAllocIn(segment_, block, 500, LMEM_MOVEABLE | LMEM_ZEROINIT);
    ASSERT_TRUE(moved);
    EXPECT_NE(moved, block);
    bytes = static_cast<unsigned char*>(LocalLockIn(segment_, moved));
    EXPECT_EQ(bytes[19], 5);
    EXPECT_EQ(bytes[499], 0);
    // A size of 0 for the old handle shows that the move freed the old block.
    EXPECT_EQ(LocalSizeIn(segment_, block), 0u);
}

TEST_F(LocalHeap, BadHandlesAreRefused) {
    HLOCAL block = LocalAllocIn(segment_, LMEM_FIXED, 20);
    // In turn: null, an unaligned offset, a place inside the 20-byte block, the block's own arena
    // header, and an offset past the end of the heap.
    for (WORD bogus : {WORD(0), WORD(3), WORD(block.value() + 16), WORD(block.value() - 8), WORD(0xFFF0)}) {
        EXPECT_EQ(LocalFreeIn(segment_, HLOCAL(bogus)), HLOCAL(bogus)) << bogus;
        EXPECT_EQ(LocalHandleIn(segment_, bogus), HLOCAL()) << bogus;
    }
    EXPECT_FALSE(LocalFreeIn(segment_, block));
    EXPECT_EQ(LocalFreeIn(segment_, block), block) << "freed twice";
}

TEST(LocalInit, RefusesWhatDoesNotFit) {
    HGLOBAL block = GlobalAlloc(GHND, 512);
    EXPECT_FALSE(LocalInit(block.value(), 16, 1000));
    EXPECT_FALSE(LocalInit(block.value(), 16, 100)) << "no room for a heap";
    // 511 is the last byte of the 512-byte segment; 1000 lies beyond it, and 16 to 100 is too
    // short.
    EXPECT_TRUE(LocalInit(block.value(), 16, 511));
    EXPECT_FALSE(LocalAllocIn(SELECTOROF(&block), LMEM_FIXED, 10)) << "no heap there";
    GlobalFree(block);
    EXPECT_FALSE(LocalAllocIn(block.value(), LMEM_FIXED, 10)) << "the heap went with its segment";
}

TEST(ProcessHeap, ServesThreadsOutsideTasks) {
    HLOCAL block = LocalAlloc(LPTR, 30);
    ASSERT_TRUE(block);
    EXPECT_EQ(SELECTOROF(LocalLock(block)), GetProcessDataSegment());
    EXPECT_EQ(GetTaskStackSegment(), GetProcessDataSegment());
    EXPECT_FALSE(LocalFree(block));
}

class TaskHeap : public kxtest::SessionTest {};

TEST_F(TaskHeap, IsTheHeapOfTheInstanceDataSegment) {
    WORD instance = session().host_instance().value();
    // In a session the plain calls work on the instance's data segment, where the test above, run
    // without one, gets the process's.
    EXPECT_EQ(GetTaskStackSegment(), instance);
    EXPECT_EQ(GetCurrentDataSegment(), instance);
    HLOCAL block = LocalAlloc(LMEM_FIXED, 30);
    ASSERT_TRUE(block);
    EXPECT_EQ(MAKELP(instance, block.value()), LocalLock(block));
    EXPECT_FALSE(LocalFree(block));
}

} // namespace
