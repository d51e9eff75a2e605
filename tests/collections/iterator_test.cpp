// The iterator: where it starts, operations forwarded with its own position, and what it reports.
#include "list_probe.h"
#include "session_fixture.h"

#include <kx/extra/collections/collections.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using kxtest::Keys;

class IteratorTest : public kxtest::CoreTest {
protected:
    // Appends four entries with null items, since these tests look only at keys and positions.
    static void Fill(KxList& list) {
        for (std::uint32_t key : {'A', 'B', 'C', 'D'})
            list.Append(KxNumKey(key), nullptr);
    }
};

TEST_F(IteratorTest, StartsWhereTheListStandsOrAtItsFirstEntry) {
    KxDoubleLinkedList list;
    {
        // The inner scope ends this iterator before the list is filled, so the count of two
        // further down covers only the later ones.
        KxIterator on_empty(&list);
        EXPECT_EQ(on_empty.GetCrntInd(), 0xFFFF);
        EXPECT_FALSE(on_empty.Next());
    }
    Fill(list);
    ASSERT_TRUE(list.GoToIndex(2));
    KxIterator at_current(&list);
    EXPECT_EQ(at_current.GetCrntInd(), 2);
    ASSERT_TRUE(list.Delete(KxNumKey('C'))); // the list's current: it has none now
    // The list has lost its current entry, so the new iterator starts at the first one, A.
    KxIterator at_first(&list);
    EXPECT_EQ(KxKeyNum(at_first.GetCrntKey()), std::uint32_t{'A'});
    EXPECT_EQ(list.GetIterCnt(), 2);
    // The iterator reports the general list type, although the list under it is a doubly linked
    // one.
    EXPECT_EQ(at_first.GetType(), KX_TYPE_LIST);
    EXPECT_EQ(at_first.GetList(), &list);
}

TEST_F(IteratorTest, ForwardedEditsLeaveTheListsOwnPosition) {
    KxDoubleLinkedList list;
    Fill(list);
    ASSERT_TRUE(list.GoToItem(KxNumKey('B')));
    KxIterator walker(&list);
    ASSERT_TRUE(walker.Home());
    ASSERT_TRUE(walker.Insert(KxNumKey('X'), nullptr)); // before the walker's entry
    // X goes in front of A and becomes the walker's entry at index 0.
    EXPECT_EQ(walker.GetCrntInd(), 0);
    ASSERT_TRUE(walker.End());
    ASSERT_TRUE(walker.DeleteCrnt());
    // D was the tail, so after the deletion the walker falls back to the previous entry, C.
    EXPECT_EQ(KxKeyNum(walker.GetCrntKey()), std::uint32_t{'C'});
    EXPECT_EQ(KxKeyNum(list.GetCrntKey()), std::uint32_t{'B'});
    // The list still stands on B, but the X inserted in front has raised its index from 1 to 2.
    EXPECT_EQ(list.GetCrntInd(), 2);
    EXPECT_EQ(walker.GetCnt(), 0); // the iterator's own fields stay empty
    EXPECT_EQ(list.GetCnt(), 4);
    EXPECT_EQ(Keys(list), (std::vector<std::uint32_t>{'X', 'A', 'B', 'C'}));
}

TEST_F(IteratorTest, KeepsItsOwnIndexOverAnArrayList) {
    // The whole four-byte item is the key, so updating an item also changes its key.
    KxArrayList list(0, sizeof(std::uint32_t), 0, 4, 4, 0);
    for (std::uint32_t key : {10, 20, 30}) {
        std::uint32_t item = key;
        list.Append(KxNumKey(key), &item);
    }
    ASSERT_TRUE(list.GoToIndex(1));
    KxIterator walker(&list);
    ASSERT_TRUE(walker.Next());
    EXPECT_EQ(KxKeyNum(walker.GetCrntKey()), 30u);
    std::uint32_t replacement = 31;
    // The null key means the walker's current element, not the list's: 30 at index 2 becomes 31,
    // while the list stays on 20 at index 1.
    ASSERT_TRUE(walker.Update(nullptr, &replacement));
    EXPECT_EQ(list.GetCrntInd(), 1);
    EXPECT_EQ(KxKeyNum(list.GetCrntKey()), 20u);
    EXPECT_EQ(Keys(list), (std::vector<std::uint32_t>{10, 20, 31}));
    EXPECT_FALSE(walker.SetItemSize(8));
    // The resize goes through to the list, whose block of 4 slots becomes one of 8. The item size
    // stays fixed through an iterator too.
    EXPECT_TRUE(walker.SetLen(8));
    EXPECT_EQ(list.GetLength(), 8);
}

TEST_F(IteratorTest, DisplayShowsTheList) {
    KxDoubleLinkedList list(KX_LIST_SORTED);
    Fill(list);
    {
        KxIterator walker(&list);
        walker.Display("it: ");
    }
    // The iterator is no longer counted once its scope ends.
    EXPECT_EQ(list.GetIterCnt(), 0);
    ASSERT_EQ(session().message_boxes().size(), 1u);
    EXPECT_EQ(session().message_boxes()[0].caption, "KxDoubleLinkedList");
    // The count of 4 comes from the list. The iterator's own count would be 0.
    EXPECT_EQ(session().message_boxes()[0].text, "it: wLen=0, wCnt=4, wSize=0, wFlags=0100");
}

TEST_F(IteratorTest, ANullListIsReportedAndNothingIsForwarded) {
    // The answer has to be queued before the iterator is made, because the constructor itself
    // raises the box.
    session().queue_message_box_answers({IDNO});
    KxIterator walker(nullptr);
    ASSERT_EQ(session().message_boxes().size(), 1u);
    EXPECT_NE(session().message_boxes()[0].text.find("Null pointer:  list."), std::string::npos);
    EXPECT_EQ(walker.GetList(), nullptr);
    EXPECT_FALSE(walker.Home());
    EXPECT_FALSE(walker.Insert(KxNumKey(1), nullptr));
    EXPECT_EQ(walker.Find(KxNumKey(1)), nullptr);
    EXPECT_EQ(walker.GetCrntInd(), 0xFFFF);
    // Without a list Display shows nothing, so the box from the constructor remains the only one.
    walker.Display("");
    EXPECT_EQ(session().message_boxes().size(), 1u);
}

} // namespace
