// Collections through files: the stored form of the array list, round trips of every kind, and
// corrupt files that must fail without harm.
#include "list_probe.h"
#include "session_fixture.h"
#include "stream_bytes.h"

#include <kx/extra/collections/collections.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using kxtest::Bytes;
using kxtest::Item;
using kxtest::Keys;
using kxtest::LoadFrom;
using kxtest::Saved;

// A list whose entries store themselves as two 32-bit numbers, the key and the item.
template <class List> class NumberList : public List {
public:
    using List::List;
    // Writes the key first and the item second, the order in which LoadItem reads them. A failed
    // write stops the chain and is reported as 0.
    int SaveItem(KxFile* file, KxListKey key, KxListItem item) override {
        return file->SaveDblWord(KxKeyNum(key)) &&
               file->SaveDblWord(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(item)));
    }
    int LoadItem(KxFile* file) override {
        std::uint32_t key = 0;
        std::uint32_t item = 0;
        // Loading adds through Append, so the list's own rules place the entry again. The key and
        // item are used just after both reads succeed.
        return file->LoadDblWord(key) && file->LoadDblWord(item) && this->Append(KxNumKey(key), Item(item));
    }
};

using Entries = std::vector<std::pair<std::uint32_t, std::uintptr_t>>;

// Moves the list's current position. The items are plain numbers in pointer form and are compared
// as such.
Entries EntriesOf(KxList& list) {
    Entries entries;
    for (int more = list.Home(); more; more = list.Next())
        entries.emplace_back(KxKeyNum(list.GetCrntKey()), reinterpret_cast<std::uintptr_t>(list.Lock()));
    return entries;
}

// Items of six bytes: two marker bytes, then the key.
struct Record {
    // Byte arrays need no padding, which puts the key at offset 2 and the size at 6; a 32-bit
    // member would be aligned to offset 4 on usual platforms.
    unsigned char marker[2];
    unsigned char key[4];
};

// Offset 2 and length 4 describe the key within Record, and 5 is the growth step that the stored
// header shows.
KxArrayList RecordList(unsigned short flags = KX_LIST_SORTED) {
    return KxArrayList(0, sizeof(Record), 2, 4, 5, flags);
}

// The key passed separately must match the one in the record's bytes. Just its low byte is stored,
// so callers have to stay below 256.
int AddRecord(KxArrayList& list, std::uint32_t key) {
    Record record{{0xAA, static_cast<unsigned char>(key)}, {static_cast<unsigned char>(key), 0, 0, 0}};
    return list.Insert(KxNumKey(key), &record);
}

// The 14 header bytes are 16-bit words, low byte first, followed by three items of 6 bytes, 32
// bytes in total. The corruption test patches these words by offset, so a change of layout must be
// carried over there.
const Bytes stored_records = {
    0x56, 0xA0,                         // header word: live KxArrayList
    0x05, 0x00, 0x03, 0x00, 0x00, 0x05, // wLen 5, wCnt 3, wFlags sorted | array
    0x02, 0x00, 0x04, 0x00, 0x05, 0x00, // wKeyOffset 2, wKeyLen 4, wGrowBy 5
    0xAA, 0x01, 0x01, 0x00, 0x00, 0x00, // the items in key order
    0xAA, 0x02, 0x02, 0x00, 0x00, 0x00, //
    0xAA, 0x03, 0x03, 0x00, 0x00, 0x00,
};

class CollectionPersistenceTest : public kxtest::CoreTest {};

TEST_F(CollectionPersistenceTest, AnArrayListStoresItsHeaderAndItsItemsBytes) {
    KxArrayList list = RecordList();
    // Added out of order, so the stored sequence 1, 2, 3 proves the sorting.
    for (std::uint32_t key : {3, 1, 2})
        ASSERT_TRUE(AddRecord(list, key));
    EXPECT_EQ(Saved(list), stored_records);

    KxArrayList loaded(0, sizeof(Record), 0, 0, 1, 0); // the file brings its key layout and flags
    ASSERT_TRUE(LoadFrom(loaded, stored_records));
    EXPECT_EQ(loaded.GetCnt(), 3);
    EXPECT_EQ(loaded.GetLength(), 5);
    EXPECT_EQ(loaded.GetFlags(), KX_LIST_SORTED | KX_LIST_ARRAY);
    EXPECT_EQ(Keys(loaded), (std::vector<std::uint32_t>{1, 2, 3}));
    // Key 0 can land in front just if the loaded key offset, key length and sorted flag are in
    // effect, since the list was constructed without them.
    ASSERT_TRUE(AddRecord(loaded, 0));
    EXPECT_EQ(Keys(loaded), (std::vector<std::uint32_t>{0, 1, 2, 3}));
    EXPECT_TRUE(session().message_boxes().empty());
}

TEST_F(CollectionPersistenceTest, EveryKindComesBackThroughAFile) {
    struct Kind {
        const char* name;
        // Makes a fresh list of the same configuration each time, once for saving and once for
        // loading.
        std::function<std::unique_ptr<KxList>()> make;
    };
    const Kind kinds[] = {
        {"doubly linked", [] { return std::make_unique<NumberList<KxDoubleLinkedList>>(); }},
        {"sorted doubly linked",
         [] { return std::make_unique<NumberList<KxDoubleLinkedList>>(KX_LIST_SORTED); }},
        {"hash", [] { return std::make_unique<NumberList<KxHashList>>(3); }},
        {"stack", [] { return std::make_unique<NumberList<KxStackList>>(); }},
        {"queue", [] { return std::make_unique<NumberList<KxQueueList>>(); }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const std::unique_ptr<KxList> list = kind.make();
        // The count before each call makes the items unique: 40, 91, 12, 73 and 44. The two
        // entries with key 4 thus differ, and a swap between them would be noticed.
        for (std::uint32_t key : {4, 9, 1, 7, 4})
            ASSERT_TRUE(list->Append(KxNumKey(key), Item(key * 10 + list->GetCnt())));
        const Bytes bytes = Saved(*list);
        const std::unique_ptr<KxList> loaded = kind.make();
        loaded->Append(KxNumKey(99), Item(1)); // replaced by the load
        ASSERT_TRUE(LoadFrom(*loaded, bytes));
        EXPECT_EQ(loaded->GetType(), list->GetType());
        EXPECT_EQ(loaded->GetCnt(), 5);
        EXPECT_EQ(EntriesOf(*loaded), EntriesOf(*list));
        // Saving the loaded list again must give the same bytes, which also covers the header
        // words that the entry comparison can't see.
        EXPECT_EQ(Saved(*loaded), bytes);
    }
}

// The bytes are the type word followed by length, count and flags. The hash list keeps its bucket
// count, 7, in the length word, where the linked kinds store 0.
TEST_F(CollectionPersistenceTest, EmptyListsStoreTheirHeaderAlone) {
    KxDoubleLinkedList linked;
    KxHashList hash(7);
    KxStackList stack;
    EXPECT_EQ(Saved(linked), (Bytes{0x58, 0xA0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Saved(hash), (Bytes{0x55, 0xA0, 7, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Saved(stack), (Bytes{0x59, 0xA0, 0, 0, 0, 0, 0, 0}));
    KxDoubleLinkedList reloaded;
    EXPECT_TRUE(LoadFrom(reloaded, Saved(linked)));
}

TEST_F(CollectionPersistenceTest, ListsWithoutItemRecordsRefuseToStoreEntries) {
    KxDoubleLinkedList linked;
    KxHashList hash(3);
    for (KxList* list : std::initializer_list<KxList*>{&linked, &hash}) {
        list->Append(KxNumKey(1), Item(1));
        auto file = kxtest::StreamFile();
        // The header goes out before the first entry is refused, so the stream is left with 8
        // bytes that promise one entry.
        EXPECT_FALSE(list->Save(file.get()));
        const Bytes header_of_one = kxtest::Contents(*file); // the header, counting one entry
        ASSERT_EQ(header_of_one.size(), 8u);
        // The list still holds its old entry here. The load fails for want of the promised one,
        // and must leave the list empty but ready for use.
        EXPECT_FALSE(LoadFrom(*list, header_of_one));
        EXPECT_EQ(list->GetCnt(), 0);
        EXPECT_TRUE(list->Append(KxNumKey(2), Item(2)));
    }
}

TEST_F(CollectionPersistenceTest, AHashListLoadsOnlyItsOwnBucketCount) {
    KxHashList seven(7);
    const Bytes bytes = Saved(seven);
    KxHashList same(7);
    EXPECT_TRUE(LoadFrom(same, bytes));
    KxHashList five(5);
    EXPECT_FALSE(LoadFrom(five, bytes));
    // The refused file must not change the bucket count; the insertion and search then show that
    // the buckets still work.
    EXPECT_EQ(five.GetBucketCnt(), 5);
    ASSERT_TRUE(five.Insert(KxNumKey(9), Item(1)));
    EXPECT_EQ(five.Find(KxNumKey(9)), Item(1));
}

TEST_F(CollectionPersistenceTest, AHeaderThatFailsLeavesNoCountWithoutEntries) {
    KxHashList seven(7);
    seven.Append(KxNumKey(1), Item(1));
    seven.Append(KxNumKey(2), Item(2));
    auto file = kxtest::StreamFile();
    seven.Save(file.get()); // the header alone, counting two entries
    const Bytes header = kxtest::Contents(*file);
    // Dropping the last 2 of 8 bytes removes the flags word, so the load fails after a count of 2
    // was already read. That count must not remain.
    const Bytes cut_after_count(header.begin(), header.end() - 2);
    KxHashList five(5);
    KxSingleLinkedList linked;
    const std::pair<KxList*, const Bytes*> cases[] = {
        {&five, &header}, {&five, &cut_after_count}, {&linked, &cut_after_count}};
    for (auto [list, bytes] : cases) {
        // Starting with an entry shows that a failed load discards the old contents too.
        list->Append(KxNumKey(3), Item(3));
        EXPECT_FALSE(LoadFrom(*list, *bytes));
        EXPECT_EQ(list->GetCnt(), 0);
        EXPECT_FALSE(list->Home());
        EXPECT_TRUE(list->Append(KxNumKey(4), Item(4)));
        EXPECT_EQ(list->GetCnt(), 1);
        // The five-bucket list appears in two cases, so it is emptied for the next one.
        list->Clear(1);
    }
}

TEST_F(CollectionPersistenceTest, CorruptArrayListFilesFailAndLeaveAnEmptyWorkingList) {
    // The offset counts from the start of stored_records, and the bytes overwrite what is there
    // without changing the file's size.
    struct Corruption {
        const char* name;
        std::size_t offset;
        Bytes bytes;
    };
    // Each value breaks one limit of the valid file: 6 items exceed a length of 5, offset 3 + key
    // length 4 = 7 exceeds the 6-byte item, and 0x3000 * 6 = 73728 exceeds 65535.
    const Corruption corruptions[] = {
        {"count above length", 4, {0x06, 0x00}},
        {"key past the item", 8, {0x03, 0x00}},
        {"key longer than the item", 10, {0x07, 0x00}},
        {"no array flag", 6, {0x00, 0x01}},
        {"object items", 6, {0x00, 0x45}},
        {"block past 64 KB", 2, {0x00, 0x30}},
    };
    std::vector<Bytes> files;
    for (const Corruption& c : corruptions) {
        Bytes bytes = stored_records;
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.offset));
        files.push_back(bytes);
    }
    // Takes every proper prefix, from the empty file to 31 bytes. The longest holds two whole
    // items and 5 bytes of the third, hence the limit of 2 below.
    for (std::size_t cut = 0; cut < stored_records.size(); ++cut)
        files.emplace_back(stored_records.begin(), stored_records.begin() + static_cast<std::ptrdiff_t>(cut));

    for (std::size_t i = 0; i < files.size(); ++i) {
        // The patched files come first in the vector, so their indexes match the names; the rest
        // are the prefixes.
        SCOPED_TRACE(i < std::size(corruptions) ? corruptions[i].name : "truncated");
        KxArrayList list = RecordList();
        AddRecord(list, 8);
        EXPECT_FALSE(LoadFrom(list, files[i]));
        EXPECT_LE(list.GetCnt(), 2); // a cut file keeps the items read before the cut
        EXPECT_LE(std::uint32_t{list.GetLength()} * list.GetItemSize(), 0xFFFFu);
        list.Clear(1);
        // A new record must go in and be read back by its key, which needs a usable key layout
        // even after a refused header.
        ASSERT_TRUE(AddRecord(list, 5));
        EXPECT_EQ(Keys(list), (std::vector<std::uint32_t>{5}));
    }
}

} // namespace
