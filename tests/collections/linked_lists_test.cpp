// The doubly linked and hash lists: ordering, the current entry after removals, relocation, item
// ownership and allocation failures; and key order across every sorted kind.
#include "list_probe.h"
#include "session_fixture.h"

#include <kx/extra/collections/collections.h>
#include <kxhost_memory.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using kxtest::Item;
using kxtest::Keys;
using kxtest::Watched;

class LinkedListsTest : public kxtest::CoreTest {
protected:
    // Clears a failure that a test may have left armed, before the base teardown can run into it.
    void TearDown() override {
        kxhost::stop_failing_allocations();
        CoreTest::TearDown();
    }
};

TEST_F(LinkedListsTest, SortedListsOfEveryKindKeepEqualKeysInArrivalOrder) {
    struct Pair {
        std::uint32_t key;
        std::uint32_t arrival;
    };
    KxArrayList array(0, sizeof(Pair), 0, 4, 2, KX_LIST_SORTED);
    KxDoubleLinkedList linked(KX_LIST_SORTED);
    KxHashList hash(1, KX_LIST_SORTED); // one chain holds them all
    KxList* lists[] = {&array, &linked, &hash};
    for (KxList* list : lists) {
        SCOPED_TRACE(list->GetObjectTypeStr());
        std::uint32_t arrival = 0;
        // The arrivals are 1 to 4. Sorted, the keys 1, 3, 5, 5 carry arrivals 4, 2, 1, 3, so index
        // 2 must hold arrival 1 if equal keys keep their order.
        for (std::uint32_t key : {5, 3, 5, 1}) {
            Pair pair{key, ++arrival};
            // The array list copies the pair it is pointed to. The other two store the pointer
            // value itself, so the arrival number is carried in the pointer.
            ASSERT_TRUE(list == &array ? list->Insert(KxNumKey(key), &pair)
                                       : list->Insert(KxNumKey(key), Item(arrival)));
        }
        EXPECT_EQ(Keys(*list), (std::vector<std::uint32_t>{1, 3, 5, 5}));
        ASSERT_TRUE(list->GoToIndex(2));
        KxListItem first_five = list->Lock();
        // For the array list the locked item is a copy of the pair. For the others it is the
        // number put in by Item and must not be dereferenced.
        const std::uint32_t arrived =
            list == &array ? static_cast<Pair*>(first_five)->arrival
                           : static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(first_five));
        EXPECT_EQ(arrived, 1u);
        list->Unlock(list->GetCrntKey(), first_five);
    }
}

TEST_F(LinkedListsTest, UnsortedDoublyLinkedInsertGoesBeforeTheCurrentOrAppends) {
    KxDoubleLinkedList list;
    EXPECT_EQ(list.GetType(), KX_TYPE_DOUBLELINKEDLIST);
    for (std::uint32_t key : {'P', 'Q', 'R'})
        list.Append(KxNumKey(key), nullptr);
    ASSERT_TRUE(list.GoToItem(KxNumKey('Q')));
    ASSERT_TRUE(list.Insert(KxNumKey('S'), nullptr));
    // S takes the place of Q at index 1 and becomes the current entry, with Q behind it.
    EXPECT_EQ(list.GetCrntInd(), 1);
    EXPECT_EQ(Keys(list), (std::vector<std::uint32_t>{'P', 'S', 'Q', 'R'}));
    ASSERT_TRUE(list.Home());
    ASSERT_TRUE(list.Insert(KxNumKey('T'), nullptr));
    EXPECT_EQ(Keys(list).front(), std::uint32_t{'T'});

    ASSERT_TRUE(list.Delete(KxNumKey('R'))); // the current entry: none is current afterwards
    EXPECT_EQ(list.GetCrntInd(), 0xFFFF);
    // With no current entry there is nothing to insert before, so U goes to the end.
    ASSERT_TRUE(list.Insert(KxNumKey('U'), nullptr));
    EXPECT_EQ(Keys(list), (std::vector<std::uint32_t>{'T', 'P', 'S', 'Q', 'U'}));
    ASSERT_TRUE(list.End());
    ASSERT_TRUE(list.Prev());
    EXPECT_EQ(KxKeyNum(list.GetCrntKey()), std::uint32_t{'Q'});
}

TEST_F(LinkedListsTest, DeleteCrntMovesOnInALinkedListAndLeavesNoneInAHashList) {
    KxDoubleLinkedList linked;
    for (std::uint32_t key : {1, 2, 3})
        linked.Append(KxNumKey(key), nullptr);
    ASSERT_TRUE(linked.GoToIndex(1));
    ASSERT_TRUE(linked.DeleteCrnt());
    EXPECT_EQ(KxKeyNum(linked.GetCrntKey()), 3u); // the next one
    ASSERT_TRUE(linked.DeleteCrnt());
    EXPECT_EQ(KxKeyNum(linked.GetCrntKey()), 1u); // at the tail: the previous one
    ASSERT_TRUE(linked.DeleteCrnt());
    EXPECT_EQ(linked.GetCrntInd(), 0xFFFF);
    EXPECT_FALSE(linked.DeleteCrnt());
    EXPECT_FALSE(linked.Home());

    // Three buckets put 3 in bucket 0, 1 in bucket 1 and 2 in bucket 2, so the walk after the
    // deletion gives 3, 2.
    KxHashList hash(3);
    for (std::uint32_t key : {1, 2, 3})
        hash.Insert(KxNumKey(key), nullptr);
    ASSERT_TRUE(hash.GoToItem(KxNumKey(1)));
    ASSERT_TRUE(hash.DeleteCrnt());
    // Unlike the linked list, the hash list does not move on to a neighbour. Code that deletes
    // entries in a loop has to set a position again before the next DeleteCrnt.
    EXPECT_EQ(hash.GetCrntInd(), 0xFFFF);
    EXPECT_EQ(hash.GetCrntKey(), nullptr);
    EXPECT_FALSE(hash.DeleteCrnt());
    EXPECT_EQ(Keys(hash), (std::vector<std::uint32_t>{3, 2}));
}

TEST_F(LinkedListsTest, RelocateKeepsTheEntrysOwnItem) {
    KxDoubleLinkedList unsorted;
    unsorted.Append(KxNumKey(1), Item(10));
    EXPECT_TRUE(unsorted.Relocate(KxNumKey(9), KxNumKey(1), Item(99)));
    EXPECT_EQ(Keys(unsorted), (std::vector<std::uint32_t>{1}));

    KxDoubleLinkedList sorted(KX_LIST_SORTED);
    KxHashList hash(4); // a hash list relocates sorted or not: the key decides the bucket
    for (KxList* list : std::initializer_list<KxList*>{&sorted, &hash}) {
        for (std::uint32_t key : {1, 2, 3})
            list->Insert(KxNumKey(key), Item(key * 10));
        // The new key comes first, the old key second. The entry keeps its item 10 and the given
        // 99 is ignored, whereas an array list stores the given item.
        EXPECT_TRUE(list->Relocate(KxNumKey(6), KxNumKey(1), Item(99)));
        EXPECT_EQ(list->Find(KxNumKey(6)), Item(10));
        EXPECT_EQ(list->Find(KxNumKey(1)), nullptr);
        EXPECT_TRUE(
            list->Relocate(KxNumKey(2), KxNumKey(8), nullptr)); // the new key's entry, when the old is gone
        EXPECT_EQ(list->Find(KxNumKey(2)), Item(20));
        // Neither the new nor the old key exists, so the call fails and the count stays 3.
        EXPECT_FALSE(list->Relocate(KxNumKey(7), KxNumKey(8), nullptr));
        EXPECT_EQ(list->GetCnt(), 3);
    }
    EXPECT_EQ(Keys(sorted), (std::vector<std::uint32_t>{2, 3, 6}));
    // Moving 1 to 6 makes bucket 2 hold 2, 6. The call with the missing key 8 then takes out 2 and
    // appends it again, which gives 6, 2.
    EXPECT_EQ(Keys(hash), (std::vector<std::uint32_t>{6, 2, 3})); // 6 and 2 went back to the end of bucket 2
}

// One row of the ownership table. The action gets the owning pointer by reference so that it can
// also destroy the list by resetting it.
struct OwnershipCase {
    const char* name;
    unsigned short flags;
    std::function<void(std::unique_ptr<KxList>&)> act;
    int destroyed; // of the three items
};

TEST_F(LinkedListsTest, OwnedItemsDieOnlyWhenTheListMayDestroyThem) {
    using List = std::unique_ptr<KxList>;
    // The rows show the rule: items are destroyed only if the object flag is set and the keep flag
    // is not, and Clear must also be given a nonzero argument. Relocation moves an entry without
    // destroying its item.
    const OwnershipCase cases[] = {
        {"delete", KX_LIST_OBJECT_ITEMS, [](List& l) { l->Delete(KxNumKey(1)); }, 1},
        {"delete current", KX_LIST_OBJECT_ITEMS, [](List& l) { l->Home() && l->DeleteCrnt(); }, 1},
        {"clear and destroy", KX_LIST_OBJECT_ITEMS, [](List& l) { l->Clear(1); }, 3},
        {"clear and keep", KX_LIST_OBJECT_ITEMS, [](List& l) { l->Clear(0); }, 0},
        {"destroy the list", KX_LIST_OBJECT_ITEMS, [](List& l) { l.reset(); }, 3},
        {"kept items", KX_LIST_OBJECT_ITEMS | KX_LIST_KEEP_ITEMS, [](List& l) { l->Clear(1); }, 0},
        {"destroy a list of kept items", KX_LIST_OBJECT_ITEMS | KX_LIST_KEEP_ITEMS,
         [](List& l) { l.reset(); }, 0},
        {"relocate", KX_LIST_OBJECT_ITEMS | KX_LIST_SORTED,
         [](List& l) { l->Relocate(KxNumKey(9), KxNumKey(1), nullptr); }, 0},
        {"opaque items", 0, [](List& l) { l->Clear(1); }, 0},
    };
    const std::function<List(unsigned short)> kinds[] = {
        [](unsigned short flags) { return std::make_unique<KxDoubleLinkedList>(flags); },
        [](unsigned short flags) { return std::make_unique<KxHashList>(2, flags); },
    };
    // Each row runs once for each kind of list, with fresh items and counters every time.
    for (const auto& make : kinds) {
        for (const auto& c : cases) {
            // The counters are declared before the list and so outlive it. Items that die with the
            // list can still record their destruction.
            int destroyed[3] = {};
            Watched* items[3];
            List list = make(c.flags);
            SCOPED_TRACE(testing::Message() << list->GetObjectTypeStr() << ": " << c.name);
            for (std::uint32_t key = 0; key < 3; ++key)
                list->Insert(KxNumKey(key), items[key] = new Watched(destroyed[key]));
            c.act(list);
            EXPECT_EQ(destroyed[0] + destroyed[1] + destroyed[2], c.destroyed);
            // The rows that destroy the list leave a null pointer here.
            if (list) {
                EXPECT_EQ(list->GetFlags(), c.flags);
                // Empties the list without destroying the items. Otherwise its destructor could
                // destroy the survivors a second time after the loop below has deleted them.
                list->Clear(0);
            }
            // Only items whose counter is still 0 are alive, so nothing is deleted twice and
            // nothing leaks.
            for (int i = 0; i < 3; ++i)
                if (!destroyed[i])
                    delete items[i];
        }
    }
}

TEST_F(LinkedListsTest, ANodeThatCannotBeMadeLeavesTheListUnchanged) {
    KxDoubleLinkedList linked;
    KxHashList hash(3);
    for (KxList* list : std::initializer_list<KxList*>{&linked, &hash}) {
        list->Insert(KxNumKey(1), Item(1));
        kxhost::fail_allocation(1);
        EXPECT_FALSE(list->Insert(KxNumKey(2), Item(2)));
        // The first failure was used up by Insert, so Append needs one of its own.
        kxhost::fail_allocation(1);
        EXPECT_FALSE(list->Append(KxNumKey(2), Item(2)));
        EXPECT_EQ(Keys(*list), (std::vector<std::uint32_t>{1}));
        EXPECT_EQ(list->GetCnt(), 1);
    }
}

TEST_F(LinkedListsTest, ObjectItemsRenderOneAfterAnotherInListOrder) {
    KxDoubleLinkedList linked(KX_LIST_OBJECT_ITEMS);
    KxHashList hash(2, KX_LIST_OBJECT_ITEMS);
    for (KxList* list : std::initializer_list<KxList*>{&linked, &hash}) {
        SCOPED_TRACE(list->GetObjectTypeStr());
        // The list owns these strings, because its items are objects and the keep flag is not set.
        // The test therefore does not delete them.
        list->Append(KxNumKey(1), new KxString("ab", 0));
        list->Append(KxNumKey(2), new KxString("cde", 0));
        // The current entry is moved off the first string in the linked list, so the output shows
        // that rendering covers the whole list and does not start at the current entry.
        ASSERT_TRUE(list->GoToItem(KxNumKey(2)));
        EXPECT_TRUE(list->IsRenderable(KX_FMT_TEXT));
        // Each string counts its terminator: 3 bytes for "ab" and 4 for "cde".
        EXPECT_EQ(list->GetLen(KX_FMT_TEXT), 7u);
        char buffer[8] = {};
        EXPECT_EQ(list->GetData(buffer, sizeof buffer, KX_FMT_TEXT), 7u);
        // The length 7 is passed explicitly because the text holds zero bytes, at which a plain
        // string constructor would stop.
        const std::string expected =
            list == &linked ? std::string("ab\0cde\0", 7) : std::string("cde\0ab\0", 7);
        EXPECT_EQ(std::string(buffer, 7), expected); // the hash list's order: bucket 0 first
    }
    KxArrayList values(0, 4, 0, 4, 2, 0); // items by value are not objects
    std::uint32_t value = 1;
    values.Append(KxNumKey(1), &value);
    EXPECT_FALSE(values.IsRenderable(KX_FMT_TEXT));
    EXPECT_EQ(values.GetLen(KX_FMT_TEXT), 0u);
}

} // namespace
