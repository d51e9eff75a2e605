// The memory manager's block list: which block serves, the order blocks end in, when they go.
#include "object/kxmem_lock.h"
#include "object/kxmem_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <random>
#include <vector>

namespace {

constexpr std::size_t request = 1000; // sixteen fit in one block

class MemoryManager : public ::testing::Test {
protected:
    void SetUp() override {
        owner_block_ = GlobalAlloc(GMEM_FIXED, 16); // its selector is an owner no task can have
        std::lock_guard guard(kxmem::allocator_lock());
        manager_ = kxmem::make_manager(owner_block_.value());
    }
    void TearDown() override {
        for (void* p : live_)
            release(p);
        {
            std::lock_guard guard(kxmem::allocator_lock());
            kxmem::destroy_manager(*manager_);
        }
        GlobalFree(owner_block_);
    }

    void* allocate(std::size_t size = request) {
        void* p;
        {
            std::lock_guard guard(kxmem::allocator_lock());
            p = kxmem::sub_allocate(*manager_, size);
        }
        live_.push_back(p);
        return p;
    }
    void release(void* p) {
        std::lock_guard guard(kxmem::allocator_lock());
        kxmem::sub_release(SELECTOROF(p), OFFSETOF(p));
    }
    void forget(void* p) { std::erase(live_, p); }

    std::vector<WORD> order() const {
        std::vector<WORD> selectors;
        for (KxMemBlock* block = manager_->opFirstBlock; block; block = block->opNext)
            selectors.push_back(block->wSelector);
        return selectors;
    }
    // Fills blocks until `count` of them are full; returns their selectors, newest first.
    std::vector<WORD> full_blocks(std::size_t count) {
        while (order().size() < count || manager_->opFirstBlock->wCount < 16)
            allocate();
        return order();
    }

    HGLOBAL owner_block_;
    KxMemoryManager* manager_ = nullptr;
    std::vector<void*> live_;
};

TEST_F(MemoryManager, AllocationsComeZeroedFromTheFirstBlock) {
    auto* p = static_cast<unsigned char*>(allocate(40));
    EXPECT_NE(OFFSETOF(p), 0);
    EXPECT_EQ(SELECTOROF(p), manager_->opFirstBlock->wSelector);
    EXPECT_EQ(manager_->opFirstBlock->wCount, 1);
    EXPECT_EQ(GlobalSize(manager_->opFirstBlock->hHandle), 0x4040u);
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(p[i], 0);
}

TEST_F(MemoryManager, FailedBlocksMoveBackAndTheServingOneStaysInFront) {
    std::vector<WORD> blocks = full_blocks(3); // newest first: c, b, a
    ASSERT_EQ(blocks.size(), 3u);
    void* in_last = nullptr;
    for (void* p : live_)
        if (SELECTOROF(p) == blocks[2])
            in_last = p;
    release(in_last);
    forget(in_last);
    void* p = allocate();
    EXPECT_EQ(SELECTOROF(p), blocks[2]);
    EXPECT_EQ(order(), (std::vector<WORD>{blocks[2], blocks[0], blocks[1]})) << "third, first, second";
    allocate(16); // the leftover of the full blocks serves small requests; the front one is tried first
    EXPECT_EQ(order().front(), blocks[2]);
}

TEST_F(MemoryManager, WhenNoBlockHasRoomANewOneGoesInFront) {
    std::vector<WORD> blocks = full_blocks(3);
    void* p = allocate();
    std::vector<WORD> now = order();
    ASSERT_EQ(now.size(), 4u);
    EXPECT_EQ(now[0], SELECTOROF(p));
    EXPECT_EQ((std::vector<WORD>(now.begin() + 1, now.end())),
              (std::vector<WORD>{blocks[2], blocks[0], blocks[1]}))
        << "every old block was tried once, each moving to the back";
}

TEST_F(MemoryManager, ReleasingTheLastAllocationFreesTheBlock) {
    void* p = allocate(100);
    HGLOBAL segment = manager_->opFirstBlock->hHandle;
    release(p);
    forget(p);
    EXPECT_EQ(manager_->opFirstBlock, nullptr);
    EXPECT_EQ(GlobalSize(segment), 0u) << "the segment went back to global memory";
    allocate(100);
    ASSERT_NE(manager_->opFirstBlock, nullptr);
    EXPECT_EQ(manager_->opFirstBlock->wCount, 1);
}

// The list algorithm played against the blocks' own heaps: the first block from the front whose heap
// has room serves, every block before it moving to the back; when none has, a new block goes in
// front of the order that trying them all leaves; a block leaves when its last allocation goes.
// The work grows and shrinks by turns, so that blocks come and go.
TEST_F(MemoryManager, FollowsTheListAlgorithmThroughRandomWork) {
    std::mt19937 random(1993);
    std::vector<void*> live;
    std::size_t most_blocks = 0;
    for (int step = 0; step < 20000; ++step) {
        std::vector<WORD> expected = order();
        most_blocks = std::max(most_blocks, expected.size());
        unsigned releases = step / 2500 % 2 ? 80 : 30; // in a hundred steps
        if (!live.empty() && random() % 100 < releases) {
            std::size_t at = random() % live.size();
            void* p = live[at];
            live[at] = live.back();
            live.pop_back();
            release(p);
            forget(p);
            if (std::none_of(live.begin(), live.end(),
                             [&](void* q) { return SELECTOROF(q) == SELECTOROF(p); }))
                std::erase(expected, SELECTOROF(p));
            ASSERT_EQ(order(), expected) << "step " << step;
            continue;
        }
        std::size_t size = 1 + random() % 1024;
        auto serving = std::find_if(expected.begin(), expected.end(),
                                    [&](WORD block) { return LocalCompactIn(block, 0) >= size; });
        bool served = serving != expected.end();
        if (served)
            std::rotate(expected.begin(), serving, expected.end());
        else if (!expected.empty())
            std::rotate(expected.begin(), expected.end() - 1, expected.end());
        void* p = allocate(size);
        live.push_back(p);
        if (!served)
            expected.insert(expected.begin(), SELECTOROF(p));
        ASSERT_EQ(SELECTOROF(p), expected.front()) << "step " << step;
        ASSERT_EQ(order(), expected) << "step " << step;
    }
    EXPECT_GT(most_blocks, 20u);
}

TEST_F(MemoryManager, ReleaseOfAnOffsetThatIsNoAllocationChangesNothing) {
    void* p = allocate(100);
    std::lock_guard guard(kxmem::allocator_lock());
    EXPECT_TRUE(kxmem::sub_release(SELECTOROF(p), OFFSETOF(p) + 16));
    EXPECT_EQ(manager_->opFirstBlock->wCount, 1);
    EXPECT_FALSE(kxmem::sub_release(SELECTOROF(&guard), 16)) << "no block has that selector";
}

} // namespace
