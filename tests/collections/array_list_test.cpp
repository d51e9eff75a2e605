// The array list: insertion at the current index, the copies it hands out, its keys, locking, and
// the limits of its block.
#include "list_probe.h"
#include "session_fixture.h"

#include <kx/extra/collections/kxarrlist.h>
#include <kxhost_memory.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using kxtest::Keys;

// The element type of most lists here. PairList passes offset 0 and a four-byte key length, so the
// key must stay the first member and keep its width.
struct Pair {
    std::uint32_t key;
    std::uint32_t value;
};

class ArrayListTest : public kxtest::CoreTest {
protected:
    // An armed allocation failure is called off before the base teardown, so a test that stops
    // early cannot make an allocation fail there or in a later test.
    void TearDown() override {
        kxhost::stop_failing_allocations();
        CoreTest::TearDown();
    }

    // A list of pairs keyed by their first word.
    static KxArrayList PairList(unsigned short flags = 0, unsigned short growBy = 4,
                                unsigned short length = 0) {
        // The constructor takes length, item size, key offset, key length, growth step and flags,
        // in that order. PairList's own parameters run the other way round, flags first.
        return KxArrayList(length, sizeof(Pair), 0, sizeof(std::uint32_t), growBy, flags);
    }
    // The key travels twice, as the argument and inside the pair. The result is Append's, so
    // callers can check whether the item was taken.
    static int Add(KxArrayList& list, std::uint32_t key, std::uint32_t value = 0) {
        Pair pair{key, value};
        return list.Append(KxNumKey(key), &pair);
    }
    // Reads the elements by walking the list itself, not an iterator, so the current index moves
    // and ends on the last element. Tests that check GetCrntInd afterwards see that index.
    static std::vector<std::uint32_t> Values(KxArrayList& list) {
        std::vector<std::uint32_t> values;
        for (int more = list.Home(); more; more = list.Next()) {
            KxListItem copy = list.Lock();
            values.push_back(static_cast<Pair*>(copy)->value);
            // Every copy that Lock hands out goes back through Unlock. It was not changed, so
            // writing it back leaves the element as it was.
            list.Unlock(nullptr, copy);
        }
        return values;
    }
    // Needs at least one recorded message box, since back() on an empty container is undefined.
    const kxhost::MessageBoxRecord& LastBox() { return session().message_boxes().back(); }
};

// With 1 and 2 stored and the index at 0, inserting 3 shifts both up. The index stays 0 and so
// names the new element.
TEST_F(ArrayListTest, UnsortedInsertGoesToTheCurrentIndex) {
    KxArrayList list = PairList();
    EXPECT_EQ(list.GetType(), KX_TYPE_ARRAYLIST);
    EXPECT_TRUE(list.HasFlags(KX_LIST_ARRAY));
    Add(list, 1);
    Add(list, 2);
    ASSERT_TRUE(list.Home());
    Pair third{3, 0};
    ASSERT_TRUE(list.Insert(KxNumKey(3), &third));
    EXPECT_EQ(list.GetCrntInd(), 0);
    EXPECT_EQ(KxKeyNum(list.GetCrntKey()), 3u);
    EXPECT_EQ(Keys(list), (std::vector<std::uint32_t>{3, 1, 2}));
}

TEST_F(ArrayListTest, DeletingTheLastElementMovesTheIndexBack) {
    KxArrayList list = PairList();
    for (std::uint32_t key : {1, 2, 3})
        Add(list, key);
    // From index 2 of three elements the deletion has no successor to move in, so the index steps
    // back to 1, where key 2 is.
    ASSERT_TRUE(list.End());
    ASSERT_TRUE(list.DeleteCrnt());
    EXPECT_EQ(list.GetCrntInd(), 1);
    EXPECT_EQ(KxKeyNum(list.GetCrntKey()), 2u);
    ASSERT_TRUE(list.Home());
    ASSERT_TRUE(list.DeleteCrnt()); // the next element moves into the current index
    EXPECT_EQ(KxKeyNum(list.GetCrntKey()), 2u);
    ASSERT_TRUE(list.DeleteCrnt());
    // An emptied array list still reports index 0, so the index does not show that nothing is
    // current. The null key and the null Lock do.
    EXPECT_EQ(list.GetCrntInd(), 0);
    EXPECT_EQ(list.GetCnt(), 0);
    EXPECT_FALSE(list.DeleteCrnt());
    EXPECT_EQ(list.GetCrntKey(), nullptr);
    EXPECT_EQ(list.Lock(), nullptr);
}

TEST_F(ArrayListTest, ItemsComeOutAsCopiesThatUnlockWritesBack) {
    KxArrayList list = PairList();
    Add(list, 7, 70);
    auto* copy = static_cast<Pair*>(list.Find(KxNumKey(7)));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->value, 70u);
    copy->value = 71;
    // Values locks and unlocks its own copy of the element while the first copy is still out. It
    // reads 70 because the change to 71 has not been written back yet.
    EXPECT_EQ(Values(list), (std::vector<std::uint32_t>{70})); // the copy is not the element
    ASSERT_TRUE(list.Unlock(KxNumKey(7), copy));
    EXPECT_EQ(Values(list), (std::vector<std::uint32_t>{71}));

    Pair replacement{7, 72};
    // A null key makes Update act on the current element, which here is the only one.
    EXPECT_TRUE(list.Update(nullptr, &replacement));
    EXPECT_EQ(Values(list), (std::vector<std::uint32_t>{72}));
    EXPECT_EQ(list.SetCrntItem(&replacement), nullptr); // by-value items are not replaced by pointer
}

// The key is a four-byte field at offset 4 with no spare byte for a terminator, so a name of four
// characters fills it completely.
TEST_F(ArrayListTest, BufferedKeysAreTerminatedCopies) {
    struct Named {
        std::uint32_t id;
        char name[4];
    };
    KxArrayList list(0, sizeof(Named), offsetof(Named, name), sizeof(Named::name), 2,
                     KX_LIST_SORTED | KX_LIST_STRING_KEYS);
    for (const char* name : {"dd", "abcd", "b"}) { // "abcd" fills the key and has no terminator
        Named item{1, {}};
        // At most four bytes are copied. The item was zero-filled, so "b" and "dd" are followed by
        // zeros, while "abcd" leaves no zero in the field.
        std::memcpy(item.name, name, std::min<std::size_t>(std::strlen(name), sizeof item.name));
        ASSERT_TRUE(list.Insert(name, &item));
    }
    std::vector<std::string> names;
    // Each key becomes a std::string, which reads up to a terminator. For "abcd" this works only
    // because GetCrntKey returns a terminated copy and not the field's address.
    for (int more = list.Home(); more; more = list.Next())
        names.emplace_back(static_cast<const char*>(list.GetCrntKey()));
    EXPECT_EQ(names, (std::vector<std::string>{"abcd", "b", "dd"}));
    // The full four characters match, while the prefix "abc" below does not: the comparison takes
    // the terminator of the shorter key into account.
    EXPECT_TRUE(list.GoToItem("abcd"));
    EXPECT_EQ(list.GetCrntInd(), 0);
    EXPECT_FALSE(list.GoToItem("abc"));
}

// Byte-block keys compared as bytes, as an application supplies the comparison.
class BlockKeyList : public KxArrayList {
public:
    // Items are 6 bytes with the key in bytes 2 to 4. The key length 3 must agree with the count
    // that CmpKey passes to memcmp.
    BlockKeyList() : KxArrayList(0, 6, 2, 3, 4, KX_LIST_SORTED | KX_LIST_KEY_IN_ITEM) {}
    // The sign of memcmp gives the sort order and zero means equal, so both arguments must point
    // to at least three readable bytes.
    int CmpKey(KxListKey a, KxListKey b) override { return std::memcmp(a, b, 3); }
};

TEST_F(ArrayListTest, KeysInsideTheItemGoToCmpKeyByAddress) {
    BlockKeyList list;
    const unsigned char items[][6] = {{0, 0, 9, 0, 1, 0}, {0, 0, 1, 2, 3, 0}, {0, 0, 1, 0, 0, 0}};
    // The key argument is the address of byte 2 of the item, matching the key offset given to the
    // constructor.
    for (const auto& item : items)
        ASSERT_TRUE(list.Insert(item + 2, const_cast<unsigned char*>(item)));
    std::vector<int> first_bytes;
    // The first two key bytes are folded into one number: 9,0 gives 90, 1,2 gives 12 and 1,0 gives
    // 10. Sorted by bytes the walk yields 10, 12, 90.
    for (int more = list.Home(); more; more = list.Next())
        first_bytes.push_back(static_cast<const unsigned char*>(list.GetCrntKey())[0] * 10 +
                              static_cast<const unsigned char*>(list.GetCrntKey())[1]);
    EXPECT_EQ(first_bytes, (std::vector<int>{10, 12, 90}));
    // A separate array with the same three bytes finds the element, so the match is by content and
    // not by address.
    const unsigned char wanted[] = {1, 2, 3};
    EXPECT_TRUE(list.Delete(wanted));
    EXPECT_EQ(list.GetCnt(), 2);
}

// Valid indexes run from 0 to the count minus one, so an empty list refuses even 0. A refused move
// leaves the index where it was, here at 1.
TEST_F(ArrayListTest, AnIndexAtOrBeyondTheCountIsRefused) {
    KxArrayList list = PairList();
    EXPECT_FALSE(list.GoToIndex(0));
    Add(list, 1);
    Add(list, 2);
    ASSERT_TRUE(list.GoToIndex(1));
    EXPECT_FALSE(list.GoToIndex(2));
    EXPECT_FALSE(list.GoToIndex(0xFFFF));
    EXPECT_EQ(list.GetCrntInd(), 1);
    EXPECT_FALSE(list.Next());
}

TEST_F(ArrayListTest, TheBlockNeverPassesItsLimit) {
    struct Big {
        std::uint32_t key;
        unsigned char rest[4092];
    };
    static Big item{};
    // The block starts empty and grows by 5, so its length goes 5, 10, 15. A further step to 20
    // would need 81920 bytes.
    KxArrayList list(0, sizeof(Big), 0, 4, 5, 0);
    // 16 elements of 4096 bytes would be 65536 bytes: growth stops at 15.
    for (std::uint32_t i = 0; i < 15; ++i) {
        item.key = i;
        ASSERT_TRUE(list.Append(KxNumKey(i), &item)) << i;
    }
    EXPECT_EQ(list.GetLength(), 15);
    EXPECT_FALSE(list.Append(KxNumKey(15), &item));
    EXPECT_EQ(list.GetCnt(), 15);
    // An explicit resize meets the same limit as growth by Append, and the refusal keeps the 15
    // elements and their block.
    EXPECT_FALSE(list.SetLen(16));
    EXPECT_EQ(list.GetLength(), 15);
    EXPECT_EQ(Keys(list).back(), 14u);

    KxArrayList oversized(20, sizeof(Big), 0, 4, 5, 0); // an initial length past the limit makes no block
    EXPECT_EQ(oversized.GetLength(), 0);
    EXPECT_TRUE(oversized.Append(KxNumKey(1), &item));
    // The first Append makes a block of one growth step, so the refused initial length of 20
    // leaves no trace.
    EXPECT_EQ(oversized.GetLength(), 5);
}

TEST_F(ArrayListTest, AFullListThatCannotGrowRefusesTheItem) {
    // Two slots and a growth step of 0: the block is made at once and can never grow by itself.
    KxArrayList list = PairList(0, 0, 2);
    EXPECT_EQ(list.GetLength(), 2);
    Add(list, 1, 10);
    Add(list, 2, 20);
    EXPECT_FALSE(Add(list, 3, 30));
    ASSERT_TRUE(list.Home());
    Pair front{0, 0};
    // Insert at the front must refuse before it shifts anything. Otherwise elements 1 and 2 would
    // be moved or lost, which the key and value checks below would show.
    EXPECT_FALSE(list.Insert(KxNumKey(0), &front));
    EXPECT_EQ(Keys(list), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(Values(list), (std::vector<std::uint32_t>{10, 20}));
    // The index is 1 because the walk in Values ended on the last of the two elements.
    EXPECT_EQ(list.GetCrntInd(), 1);

    KxArrayList empty = PairList(0, 0); // no block and no growth: it cannot hold anything
    EXPECT_FALSE(Add(empty, 1));
    EXPECT_EQ(empty.GetCnt(), 0);
}

TEST_F(ArrayListTest, AListWithoutKeyFindsNothingAndInsertsAtTheCurrentIndex) {
    // A key length of 0 means the list has no key, so the sorted flag has nothing to order by.
    KxArrayList list(0, sizeof(Pair), 0, 0, 4, KX_LIST_SORTED);
    Pair pair{5, 50};
    ASSERT_TRUE(list.Append(KxNumKey(5), &pair));
    pair = {1, 10};
    ASSERT_TRUE(list.Insert(KxNumKey(1), &pair)); // at index 0, not in key order
    EXPECT_EQ(Values(list), (std::vector<std::uint32_t>{10, 50}));
    // Key 5 was given to Append, but the list does not remember it, so lookup and deletion by key
    // both fail and the count stays 2.
    EXPECT_FALSE(list.GoToItem(KxNumKey(5)));
    EXPECT_EQ(list.Find(KxNumKey(5)), nullptr);
    EXPECT_FALSE(list.Delete(KxNumKey(5)));
    EXPECT_EQ(list.GetCrntKey(), nullptr);
    EXPECT_EQ(list.GetCnt(), 2);
}

TEST_F(ArrayListTest, AKeyOutsideTheItemIsReportedAndTheListHasNone) {
    struct Layout {
        unsigned short item_size;
        unsigned short offset;
        unsigned short length;
    };
    // The first key would end at byte 10 of an 8-byte item. The second lies inside its item but is
    // too long at 83 bytes. The third ends at 65537, which would wrap to 1 in 16 bits and seem to
    // fit.
    for (const Layout layout : {Layout{8, 6, 4}, Layout{200, 0, 83}, Layout{200, 0xFFFF, 2}}) {
        SCOPED_TRACE(layout.length);
        KxArrayList list(0, layout.item_size, layout.offset, layout.length, 4, 0);
        EXPECT_EQ(LastBox().caption, "KxArrayList");
        EXPECT_NE(LastBox().text.find("does not fit"), std::string::npos) << LastBox().text;
        EXPECT_EQ(list.GetKeyLen(), 0);
    }
    KxArrayList longest(0, 200, 118, KX_ARRAY_MAX_KEY_LEN, 4, KX_LIST_STRING_KEYS);
    EXPECT_EQ(longest.GetKeyLen(), KX_ARRAY_MAX_KEY_LEN);
    // One box for each of the three refused layouts and none for the longest permitted key.
    EXPECT_EQ(session().message_boxes().size(), 3u);
}

// The size is refused both while the list is empty and once it holds an element, and GetItemSize
// keeps reporting the size of a pair.
TEST_F(ArrayListTest, TheItemSizeIsFixed) {
    KxArrayList list = PairList();
    EXPECT_FALSE(list.SetItemSize(4));
    Add(list, 1);
    EXPECT_FALSE(list.SetItemSize(64));
    EXPECT_EQ(list.GetItemSize(), sizeof(Pair));
}

TEST_F(ArrayListTest, LocksNestAndAnUnmatchedUnlockIsReported) {
    KxArrayList list = PairList();
    EXPECT_FALSE(list.UnlockList());
    EXPECT_EQ(LastBox().caption, "KxArrayList");
    EXPECT_EQ(LastBox().text, "UnlockList nesting error.");

    ASSERT_TRUE(list.LockList());
    ASSERT_TRUE(list.LockList());
    // UnlockList returns false both for a nesting error and while an outer lock remains. Only the
    // message box tells the two apart, hence the count of one box below.
    EXPECT_FALSE(list.UnlockList()); // still locked
    // Operations inside the caller's lock succeed, also when the block must grow and move.
    for (std::uint32_t key = 0; key < 40; ++key)
        ASSERT_TRUE(Add(list, key, key * 10)) << key;
    EXPECT_TRUE(list.UnlockList());
    EXPECT_EQ(session().message_boxes().size(), 1u);
    const std::vector<std::uint32_t> values = Values(list);
    ASSERT_EQ(values.size(), 40u);
    for (std::uint32_t key = 0; key < 40; ++key)
        EXPECT_EQ(values[key], key * 10);
}

TEST_F(ArrayListTest, AllocationFailuresLeaveTheListAsItWas) {
    KxArrayList list = PairList(0, 2);
    Add(list, 1, 10);
    Add(list, 2, 20);
    // Both slots are in use, so the next Add has to grow the block. The failure is armed just
    // before it so that no other allocation uses it up.
    kxhost::fail_allocation(1); // the growth of the block
    EXPECT_FALSE(Add(list, 3, 30));
    EXPECT_EQ(list.GetLength(), 2);
    EXPECT_EQ(Values(list), (std::vector<std::uint32_t>{10, 20}));

    kxhost::fail_allocation(1); // the copy Lock hands out
    EXPECT_EQ(list.Lock(), nullptr);
    // Lock has used up the single armed failure, so the same Add that failed before can now grow
    // the block.
    EXPECT_TRUE(Add(list, 3, 30));
    EXPECT_EQ(Values(list), (std::vector<std::uint32_t>{10, 20, 30}));
}

TEST_F(ArrayListTest, RelocateInASortedListMovesTheGivenItem) {
    KxArrayList list = PairList(KX_LIST_SORTED);
    for (std::uint32_t key : {1, 2, 3})
        Add(list, key, key * 10);
    Pair moved{9, 99};
    // The new key comes first and the old key second. An array element holds its own key, so the
    // given item replaces the old one: 1 with value 10 becomes 9 with value 99, placed last.
    EXPECT_TRUE(list.Relocate(KxNumKey(9), KxNumKey(1), &moved));
    EXPECT_EQ(Keys(list), (std::vector<std::uint32_t>{2, 3, 9}));
    EXPECT_EQ(Values(list), (std::vector<std::uint32_t>{20, 30, 99}));
    // Neither key is in the list, so there is nothing to move.
    EXPECT_FALSE(list.Relocate(KxNumKey(7), KxNumKey(8), &moved));

    KxArrayList unsorted = PairList();
    Add(unsorted, 1);
    // Without sorting there is no place to move to. The call succeeds, but the element keeps key 1
    // and the given item is not stored.
    EXPECT_TRUE(unsorted.Relocate(KxNumKey(9), KxNumKey(1), &moved));
    EXPECT_EQ(Keys(unsorted), (std::vector<std::uint32_t>{1}));
}

} // namespace
