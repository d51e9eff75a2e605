// The stack and the queue: order of removal, empty containers, equal keys, and items never owned.
#include "list_probe.h"
#include "session_fixture.h"

#include <kx/extra/collections/kxqueue.h>
#include <kx/extra/collections/kxstack.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using kxtest::Item;

// Checks the order in which entries leave the two containers, the entry that is current after a
// removal, and the null result once nothing is left. Items are small numbers in pointer form,
// except in the last test, where a Watched object records whether a container destroys it.
class StackQueueTest : public kxtest::CoreTest {};

TEST_F(StackQueueTest, TheStackGivesTheMostRecentItemFirst) {
    KxStackList stack;
    EXPECT_EQ(stack.GetType(), KX_TYPE_STACKLIST);
    EXPECT_EQ(stack.GetFlags(), 0);
    EXPECT_EQ(stack.Pop(), nullptr);
    for (std::uintptr_t n = 1; n <= 3; ++n)
        ASSERT_TRUE(stack.Push(KxNumKey(static_cast<std::uint32_t>(n)), Item(n * 10)));
    EXPECT_EQ(stack.Pop(), Item(30));
    // A push between two removals must go on top of the older entries, not behind them.
    ASSERT_TRUE(stack.Push(KxNumKey(4), Item(40)));
    EXPECT_EQ(stack.Pop(), Item(40));
    EXPECT_EQ(stack.Pop(), Item(20));
    // After a removal the next entry to leave is current, here the one with key 1.
    EXPECT_EQ(KxKeyNum(stack.GetCrntKey()), 1u);
    EXPECT_EQ(stack.Pop(), Item(10));
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_EQ(stack.GetCnt(), 0);
}

TEST_F(StackQueueTest, TheQueueGivesTheOldestItemFirst) {
    KxQueueList queue;
    EXPECT_EQ(queue.GetType(), KX_TYPE_QUEUELIST);
    EXPECT_EQ(queue.Out(), nullptr);
    for (std::uintptr_t n = 1; n <= 3; ++n)
        ASSERT_TRUE(queue.In(KxNumKey(static_cast<std::uint32_t>(n)), Item(n * 10)));
    EXPECT_EQ(queue.Out(), Item(10));
    EXPECT_EQ(KxKeyNum(queue.GetCrntKey()), 2u); // the new first entry
    ASSERT_TRUE(queue.In(KxNumKey(4), Item(40)));
    std::vector<KxListItem> out;
    // Null ends the loop, so it relies on none of the queued items being null.
    while (KxListItem item = queue.Out())
        out.push_back(item);
    EXPECT_EQ(out, (std::vector<KxListItem>{Item(20), Item(30), Item(40)}));
    EXPECT_EQ(queue.GetCnt(), 0);
}

TEST_F(StackQueueTest, EqualKeysLoseNoItem) {
    KxStackList stack;
    KxQueueList queue;
    for (std::uintptr_t n = 1; n <= 3; ++n) {
        // With a null key on every entry, removal has to go by position; a search by key couldn't
        // tell the entries apart.
        stack.Push(nullptr, Item(n));
        queue.In(nullptr, Item(n));
    }
    std::vector<KxListItem> popped;
    std::vector<KxListItem> taken;
    for (int i = 0; i < 3; ++i) {
        popped.push_back(stack.Pop());
        taken.push_back(queue.Out());
    }
    EXPECT_EQ(popped, (std::vector<KxListItem>{Item(3), Item(2), Item(1)}));
    EXPECT_EQ(taken, (std::vector<KxListItem>{Item(1), Item(2), Item(3)}));
}

TEST_F(StackQueueTest, ItemsComeBackAlive) {
    int destroyed = 0;
    // Declared after the counter, because its destructor still increments the counter when the
    // test ends.
    kxtest::Watched item(destroyed);
    KxStackList stack;
    KxQueueList queue;
    stack.Push(KxNumKey(1), &item);
    queue.In(KxNumKey(1), &item);
    EXPECT_EQ(stack.Pop(), &item);
    EXPECT_EQ(queue.Out(), &item);
    stack.Push(KxNumKey(1), &item);
    queue.In(KxNumKey(1), &item);
    // Clearing must drop the entries without destroying the item, which both containers hold at
    // once and neither owns.
    stack.Clear(1);
    queue.Clear(1);
    EXPECT_EQ(destroyed, 0);
}

} // namespace
