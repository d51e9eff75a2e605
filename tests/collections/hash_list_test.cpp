// The hash list: its hash, its walk across buckets, its fixed bucket count, and several walkers.
#include "list_probe.h"
#include "session_fixture.h"

#include <kx/extra/collections/kxhashlst.h>
#include <kx/extra/collections/kxiter.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using kxtest::Keys;

// No teardown of its own is needed, because these tests arm no allocation failures.
class HashListTest : public kxtest::CoreTest {};

TEST_F(HashListTest, HashSumsSignedCharactersOrTakesTheLowWord) {
    // With string keys the characters are summed and the sum is taken modulo the bucket count. "b"
    // is 98, or 14 times 7, so it shares bucket 0 with "abc", while "c" is 99 and goes to bucket
    // 1.
    KxHashList strings(7, KX_LIST_STRING_KEYS);
    EXPECT_EQ(strings.Hash("abc"), 0); // 294 % 7
    EXPECT_EQ(strings.Hash("b"), 0);
    EXPECT_EQ(strings.Hash("c"), 1);
    EXPECT_EQ(strings.Hash("\xE9"), 0); // -23 taken as 65513; as 233 it would be bucket 2
    EXPECT_EQ(strings.Hash(""), 0);

    KxHashList numbers(10);
    // 259 % 10 is 9. The next key, 0x12340103, has the low word 0x0103, which is 259 again.
    EXPECT_EQ(numbers.Hash(KxNumKey(259)), 9);
    EXPECT_EQ(numbers.Hash(KxNumKey(0x12340103)), 9); // only the low 16 bits count
    EXPECT_EQ(numbers.Hash(KxNumKey(0xFFFFFFFF)), 5); // 65535 % 10
    EXPECT_EQ(numbers.GetType(), KX_TYPE_LIST);
}

TEST_F(HashListTest, TheWalkRunsBucketByBucketAcrossEmptyOnes) {
    KxHashList list(10);
    // Keys 2 and 12 share bucket 2, 7 goes to bucket 7 and 19 to bucket 9. The walk therefore
    // gives 2, 12, 7, 19, with arrival order kept inside a bucket.
    for (std::uint32_t key : {7, 2, 12, 19})
        ASSERT_TRUE(list.Append(KxNumKey(key), nullptr));
    EXPECT_EQ(Keys(list), (std::vector<std::uint32_t>{2, 12, 7, 19}));
    ASSERT_TRUE(list.End());
    // The index is the position in the whole walk, not the bucket number: 19 lies in bucket 9 but
    // has index 3.
    EXPECT_EQ(list.GetCrntInd(), 3);
    std::vector<std::uint32_t> backwards{KxKeyNum(list.GetCrntKey())};
    // Prev fails on the first entry and stays there, which ends the loop with the index at 0.
    while (list.Prev())
        backwards.push_back(KxKeyNum(list.GetCrntKey()));
    EXPECT_EQ(backwards, (std::vector<std::uint32_t>{19, 7, 12, 2}));
    EXPECT_EQ(list.GetCrntInd(), 0);
    ASSERT_TRUE(list.GoToIndex(1));
    EXPECT_EQ(KxKeyNum(list.GetCrntKey()), 12u);
    // Four entries have indexes 0 to 3. The refused move leaves the list on index 1.
    EXPECT_FALSE(list.GoToIndex(4));
    EXPECT_EQ(list.GetCrntInd(), 1);
    ASSERT_TRUE(list.GoToItem(KxNumKey(19)));
    EXPECT_FALSE(list.Next());
    EXPECT_EQ(list.GetCrntInd(), 3);
}

TEST_F(HashListTest, ABucketlessListIsReportedAndHoldsNothing) {
    KxHashList list(0);
    ASSERT_EQ(session().message_boxes().size(), 1u);
    EXPECT_EQ(session().message_boxes()[0].caption, "KxList");
    EXPECT_EQ(session().message_boxes()[0].text, "A hash list needs at least one bucket.");
    EXPECT_EQ(list.GetBucketCnt(), 0);
    // With no buckets there is nothing to divide by, so Hash has to return 0 without taking the
    // remainder.
    EXPECT_EQ(list.Hash(KxNumKey(5)), 0);
    EXPECT_FALSE(list.Insert(KxNumKey(5), nullptr));
    EXPECT_FALSE(list.Append(KxNumKey(5), nullptr));
    EXPECT_FALSE(list.Relocate(KxNumKey(1), KxNumKey(5), nullptr));
    EXPECT_FALSE(list.Delete(KxNumKey(5)));
    EXPECT_FALSE(list.Home());
    EXPECT_FALSE(list.End());
    EXPECT_FALSE(list.GoToIndex(0));
    EXPECT_FALSE(list.GoToItem(KxNumKey(5)));
    // 0xFFFF is the index of a list that has no current entry.
    EXPECT_EQ(list.GetCrntInd(), 0xFFFF);
    EXPECT_TRUE(list.Clear(1));
    EXPECT_EQ(list.GetCnt(), 0);
}

TEST_F(HashListTest, TheBucketCountIsFixed) {
    KxHashList list(5);
    list.Insert(KxNumKey(3), nullptr);
    EXPECT_FALSE(list.SetLen(8));
    EXPECT_FALSE(list.SetLen(0));
    // Asking for the count the list already has succeeds, while 8 and 0 are refused and the five
    // buckets stay.
    EXPECT_TRUE(list.SetLen(5));
    EXPECT_EQ(list.GetBucketCnt(), 5);
    // Find gives null for a stored null item as well as for a missing key, so the result alone
    // cannot tell them apart.
    EXPECT_EQ(list.Find(KxNumKey(3)), nullptr); // found: its item is null
    EXPECT_EQ(list.GetCrntInd(), 0);
}

TEST_F(HashListTest, TwoIteratorsAdvanceIndependentlyOfEachOtherAndOfTheList) {
    KxHashList list(4);
    for (std::uint32_t key = 1; key <= 6; ++key) // buckets 1, 2, 3, 0, 1, 2: order 4 1 5 2 6 3
        list.Insert(KxNumKey(key), kxtest::Item(key * 10));
    ASSERT_TRUE(list.GoToItem(KxNumKey(2)));
    // Both iterators are declared after the list and so are destroyed before it.
    KxIterator first(&list);
    KxIterator second(&list);
    EXPECT_EQ(first.GetCrntInd(), 3); // both start where the list stands
    ASSERT_TRUE(first.Home());
    ASSERT_TRUE(first.Next());
    ASSERT_TRUE(first.Next());
    ASSERT_TRUE(second.Next());
    // Home puts the first iterator on 4 and two steps take it over 1 to 5. The second takes one
    // step from 2 to 6, and the list itself stays on 2.
    EXPECT_EQ(KxKeyNum(first.GetCrntKey()), 5u);
    EXPECT_EQ(first.GetCrntItem(), kxtest::Item(50));
    EXPECT_EQ(KxKeyNum(second.GetCrntKey()), 6u);
    EXPECT_EQ(second.GetCrntInd(), 4);
    EXPECT_EQ(KxKeyNum(list.GetCrntKey()), 2u);
    EXPECT_EQ(list.GetCrntInd(), 3);
    ASSERT_TRUE(first.Prev());
    EXPECT_EQ(KxKeyNum(first.GetCrntKey()), 1u);
    // A failed search does not move the iterator, which remains on 6.
    EXPECT_FALSE(second.GoToItem(KxNumKey(9)));
    EXPECT_EQ(KxKeyNum(second.GetCrntKey()), 6u);
    EXPECT_EQ(list.GetIterCnt(), 2);
}

} // namespace
