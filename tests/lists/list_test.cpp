// The list protocol's own cases: ordering, current position, item ownership and rendering.
#include <kx/core/object/kxsllist.h>
#include <kx/core/object/kxstring.h>

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Drives KxSingleLinkedList with small hand-made lists and checks order, current position and item
// lifetime as entries come and go. Many checks read the list back through Keys, which walks from
// Home with Next until a move returns zero and so leaves the current position on the last entry. A
// test that cares about the position has to read it before calling Keys, or set it again
// afterwards. Items are null, plain pointers compared by address alone, or string objects; some of
// those count their own destruction and so show when the list deleted them.
std::vector<std::uint32_t> Keys(KxSingleLinkedList& list) {
    std::vector<std::uint32_t> keys;
    for (int more = list.Home(); more; more = list.Next())
        keys.push_back(KxKeyNum(list.GetCrntKey()));
    return keys;
}

// Turns a number into an item that serves as an identity only. Don't put such items in a list with
// KX_LIST_OBJECT_ITEMS, because removal would then destroy an object at a made-up address.
KxListItem Item(std::uintptr_t n) {
    return reinterpret_cast<KxListItem>(n);
}

TEST(List, SortedKeepsEqualKeysInInsertionOrder) {
    KxSingleLinkedList list(KX_LIST_SORTED);
    // GetCnt is read before the insert, so items record insertion order: the first 5 gets 1, 3
    // gets 2, the second 5 gets 3 and 9 gets 4.
    for (std::uint32_t key : {5, 3, 5, 9})
        ASSERT_TRUE(list.Insert(KxNumKey(key), Item(list.GetCnt() + 1)));
    EXPECT_EQ(Keys(list), (std::vector<std::uint32_t>{3, 5, 5, 9}));
    // Indexes start at 0, so 1 and 2 are the two equal keys of 3, 5, 5, 9; items 1 and 3 show that
    // the earlier one stayed in front.
    ASSERT_TRUE(list.GoToIndex(1));
    EXPECT_EQ(list.GetCrntItem(), Item(1));
    ASSERT_TRUE(list.GoToIndex(2));
    EXPECT_EQ(list.GetCrntItem(), Item(3));
    // Appending to a sorted list inserts.
    ASSERT_TRUE(list.Append(KxNumKey(4), nullptr));
    EXPECT_EQ(Keys(list), (std::vector<std::uint32_t>{3, 4, 5, 5, 9}));
}

TEST(List, UnsortedInsertGoesInFrontOfTheCurrent) {
    KxSingleLinkedList list;
    for (std::uint32_t key : {'P', 'Q', 'R'})
        list.Append(KxNumKey(key), nullptr);
    // GoToItem finds the key and makes Q current, which fixes the place of the insert: S lands at
    // index 1 and becomes current itself.
    ASSERT_TRUE(list.GoToItem(KxNumKey('Q')));
    ASSERT_TRUE(list.Insert(KxNumKey('S'), nullptr));
    EXPECT_EQ(KxKeyNum(list.GetCrntKey()), 'S');
    EXPECT_EQ(list.GetCrntInd(), 1);
    EXPECT_EQ(Keys(list), (std::vector<std::uint32_t>{'P', 'S', 'Q', 'R'}));
    // Keys left the position on R. Home makes P current again, so the next insert has to replace
    // the head.
    ASSERT_TRUE(list.Home());
    ASSERT_TRUE(list.Insert(KxNumKey('T'), nullptr));
    EXPECT_EQ(Keys(list), (std::vector<std::uint32_t>{'T', 'P', 'S', 'Q', 'R'}));
}

TEST(List, UnsortedInsertWithoutCurrentAppends) {
    KxSingleLinkedList list;
    list.Append(KxNumKey(1), nullptr);
    list.Append(KxNumKey(2), nullptr);
    // The last append left key 2 current, so that is the entry deleted. Afterwards there is no
    // current entry, which reads as index 0xFFFF.
    ASSERT_TRUE(list.DeleteCrnt());
    EXPECT_EQ(list.GetCrntInd(), 0xFFFF);
    ASSERT_TRUE(list.Insert(KxNumKey(3), nullptr));
    EXPECT_EQ(Keys(list), (std::vector<std::uint32_t>{1, 3}));
}

TEST(List, WalkingStopsAtTheEnds) {
    KxSingleLinkedList list;
    EXPECT_EQ(list.GetCrntInd(), 0xFFFF);
    EXPECT_FALSE(list.Next());
    EXPECT_FALSE(list.Prev());
    EXPECT_FALSE(list.GoToIndex(0));
    list.Append(KxNumKey(1), nullptr);
    list.Append(KxNumKey(2), nullptr);
    ASSERT_TRUE(list.End());
    // A step past either end returns zero and keeps the position, which is why key 2, and later
    // index 0, can still be read.
    EXPECT_FALSE(list.Next());
    EXPECT_EQ(KxKeyNum(list.GetCrntKey()), 2u);
    EXPECT_TRUE(list.Prev());
    EXPECT_FALSE(list.Prev());
    EXPECT_EQ(list.GetCrntInd(), 0);
}

TEST(List, RelocateMovesOnlyInSortedLists) {
    KxSingleLinkedList unsorted;
    unsorted.Append(KxNumKey(1), Item(10));
    unsorted.Append(KxNumKey(2), Item(20));
    // The arguments are the new key, the old key and an item. An unsorted list reports success but
    // keeps both its order and key 1.
    EXPECT_TRUE(unsorted.Relocate(KxNumKey(9), KxNumKey(1), Item(99)));
    EXPECT_EQ(Keys(unsorted), (std::vector<std::uint32_t>{1, 2}));

    KxSingleLinkedList sorted(KX_LIST_SORTED);
    for (std::uint32_t key : {1, 2, 3})
        sorted.Insert(KxNumKey(key), Item(key * 10));
    EXPECT_TRUE(sorted.Relocate(KxNumKey(9), KxNumKey(1), Item(99)));
    EXPECT_EQ(Keys(sorted), (std::vector<std::uint32_t>{2, 3, 9}));
    EXPECT_EQ(sorted.Find(KxNumKey(9)), Item(10)); // the entry keeps its own item
    // No entry has the old key 8, so there is nothing to move and the call returns zero.
    EXPECT_FALSE(sorted.Relocate(KxNumKey(7), KxNumKey(8), nullptr));
}

TEST(List, StringKeysCompareAsText) {
    KxSingleLinkedList list(KX_LIST_SORTED | KX_LIST_STRING_KEYS);
    std::string b = "b", a = "a", c = "c";
    list.Insert(b.c_str(), Item(2));
    list.Insert(a.c_str(), Item(1));
    list.Insert(c.c_str(), Item(3));
    // A separate string with its own buffer: finding "b" through it shows that characters are
    // compared, not addresses.
    const std::string lookup = "b";
    EXPECT_EQ(list.Find(lookup.c_str()), Item(2));
    EXPECT_EQ(list.GetCrntInd(), 1);
    EXPECT_TRUE(list.Delete(std::string("a").c_str()));
    EXPECT_EQ(list.GetCnt(), 2);
}

TEST(List, SetItemSizeNeedsEntriesAndSetLenCutsTheCount) {
    KxSingleLinkedList list;
    EXPECT_FALSE(list.SetItemSize(8));
    EXPECT_EQ(list.GetItemSize(), 0);
    list.Append(KxNumKey(1), nullptr);
    EXPECT_TRUE(list.SetItemSize(8));
    EXPECT_EQ(list.GetItemSize(), 8);
    // GetLength gives back the number passed in, 5, although only one entry was appended.
    EXPECT_TRUE(list.SetLen(5));
    EXPECT_EQ(list.GetLength(), 5);
}

// An object item that tells when it is destroyed.
class Watched : public KxString {
public:
    // The counter is held by reference and belongs to the test, so it must outlive the object.
    explicit Watched(int& destroyed) : KxString("w", 0), destroyed_(destroyed) {}
    ~Watched() override { ++destroyed_; }

private:
    int& destroyed_;
};

struct OwnershipCase {
    const char* name;
    unsigned short flags;
    bool destroyed;
};

TEST(List, ObjectItemsAreDestroyedOnRemovalUnlessKept) {
    const OwnershipCase cases[] = {
        {"object items", KX_LIST_OBJECT_ITEMS, true},
        {"kept object items", KX_LIST_OBJECT_ITEMS | KX_LIST_KEEP_ITEMS, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int destroyed = 0;
        // The test keeps its own pointers to delete the items a list has kept. Where the list
        // destroys them, these pointers dangle and must not be followed.
        std::vector<Watched*> items;
        for (int i = 0; i < 4; ++i)
            items.push_back(new Watched(destroyed));
        {
            KxSingleLinkedList list(c.flags);
            for (std::uint32_t i = 0; i < 3; ++i)
                list.Append(KxNumKey(i), items[i]);
            // Every way out of the list takes one item: Delete takes key 0, DeleteCrnt key 1,
            // Clear(1) key 2 and the destructor key 3, which makes 4.
            EXPECT_TRUE(list.Delete(KxNumKey(0)));
            EXPECT_TRUE(list.GoToItem(KxNumKey(1)) && list.DeleteCrnt());
            EXPECT_TRUE(list.Clear(1));
            EXPECT_EQ(list.GetFlags(), c.flags);
            list.Append(KxNumKey(3), items[3]);
        } // the destructor removes the last one
        EXPECT_EQ(destroyed, c.destroyed ? 4 : 0);
        if (!c.destroyed)
            for (Watched* item : items)
                delete item;
    }
}

TEST(List, ClearWithoutDestroyLeavesItemsAliveAndTheFlagAsItWas) {
    int destroyed = 0;
    Watched item(destroyed);
    KxSingleLinkedList list(KX_LIST_OBJECT_ITEMS);
    list.Append(KxNumKey(1), &item);
    EXPECT_TRUE(list.Clear(0));
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(list.GetFlags(), KX_LIST_OBJECT_ITEMS);
    EXPECT_EQ(list.GetCnt(), 0);
    EXPECT_FALSE(list.Home());
}

TEST(List, OpaqueItemsAreNeverTouched) {
    int value = 0;
    KxSingleLinkedList list;
    list.Append(KxNumKey(1), &value);
    EXPECT_TRUE(list.Delete(KxNumKey(1)));
    EXPECT_FALSE(list.Delete(KxNumKey(1)));
}

TEST(List, RelocateOfASortedObjectListKeepsTheItemAlive) {
    int destroyed = 0;
    KxSingleLinkedList list(KX_LIST_SORTED | KX_LIST_OBJECT_ITEMS);
    list.Insert(KxNumKey(1), new Watched(destroyed));
    // The qualified name selects KxList's own Relocate. The entry is handed its own item, so
    // destroying that item during the move would leave the list holding a dead pointer.
    EXPECT_TRUE(list.KxList::Relocate(KxNumKey(5), KxNumKey(1), list.Find(KxNumKey(1))));
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(list.GetFlags(), KX_LIST_SORTED | KX_LIST_OBJECT_ITEMS);
    EXPECT_NE(list.Find(KxNumKey(5)), nullptr);
}

TEST(List, RendersObjectItemsOneAfterAnother) {
    KxSingleLinkedList list(KX_LIST_OBJECT_ITEMS);
    EXPECT_TRUE(list.IsRenderable(KX_FMT_TEXT));
    list.Append(KxNumKey(1), new KxString("ab", 0));
    list.Append(KxNumKey(2), new KxString("cde", 0));
    // Each text counts with its terminating NUL: 2 + 1 and 3 + 1 make 7.
    EXPECT_EQ(list.GetLen(KX_FMT_TEXT), 7u);
    EXPECT_TRUE(list.IsRenderable(KX_FMT_TEXT));
    EXPECT_FALSE(list.IsRenderable(KX_FMT_BITMAP));

    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(list.GetData(buffer, sizeof buffer, KX_FMT_TEXT), 7u);
    EXPECT_EQ(std::string(buffer, 8), std::string("ab\0cde\0x", 8));
    std::memset(buffer, 'x', sizeof buffer);
    // With room for 5, "ab" and its NUL take 3 bytes, leaving 2 for 'c' and a NUL; the sixth byte
    // stays 'x'.
    EXPECT_EQ(list.GetData(buffer, 5, KX_FMT_TEXT), 5u);
    EXPECT_EQ(std::string(buffer, 6), std::string("ab\0c\0x", 6)); // the last text cut to its room

    KxSingleLinkedList opaque;
    EXPECT_FALSE(opaque.IsRenderable(KX_FMT_TEXT));
    opaque.Append(KxNumKey(1), buffer);
    EXPECT_EQ(opaque.GetLen(KX_FMT_TEXT), 0u);
}

TEST(List, SetDataClearsAndHandsTheDataToTheItems) {
    // The base takes no item data: the list is cleared and nothing is taken.
    KxSingleLinkedList list(KX_LIST_OBJECT_ITEMS);
    list.Append(KxNumKey(1), new KxString("gone", 0));
    EXPECT_EQ(list.SetData("abc", 4, KX_FMT_TEXT), 0u);
    EXPECT_EQ(list.GetCnt(), 0);
}

TEST(List, NodesCanBeLinkedAndUnlinkedByTheCaller) {
    KxSingleLinkedList list(KX_LIST_SORTED);
    list.Insert(KxNumKey(2), nullptr);
    // InsertNode links this very node, and RemoveNode unlinks it and hands it back undeleted, so
    // the caller must delete it.
    auto* node = new KxSingleLinkNode{{KxNumKey(1), Item(5)}, nullptr};
    EXPECT_TRUE(list.InsertNode(KxNumKey(1), node));
    EXPECT_EQ(Keys(list), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(list.RemoveNode(KxNumKey(1)), node);
    EXPECT_EQ(list.RemoveNode(KxNumKey(1)), nullptr);
    EXPECT_EQ(Keys(list), (std::vector<std::uint32_t>{2}));
    delete node;
    KxSingleLinkNode* last = list.RemoveNode(KxNumKey(2));
    ASSERT_NE(last, nullptr);
    delete last;
    // Removing the last node leaves neither head nor tail.
    EXPECT_FALSE(list.End());
    EXPECT_FALSE(list.Home());
    EXPECT_EQ(list.GetCnt(), 0);
}

} // namespace
