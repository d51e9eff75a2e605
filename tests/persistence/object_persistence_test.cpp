// Stored forms of the persistent classes: exact bytes, round trips, and loads of cut or corrupt bytes.
#include "session_fixture.h"
#include "stream_bytes.h"

#include <kx/core/object/kxcolor.h>
#include <kx/core/object/kxlimits.h>
#include <kx/core/object/kxposition.h>
#include <kx/core/object/kxrectangle.h>
#include <kx/core/object/kxresid.h>
#include <kx/core/object/kxsize.h>
#include <kx/core/object/kxsllist.h>
#include <kx/core/object/kxstring.h>

#include <cstring>
#include <functional>
#include <memory>

namespace {

using kxtest::Bytes;
using kxtest::LoadFrom;
using kxtest::Saved;

class PersistenceTest : public kxtest::CoreTest {};

// The number travels inside the pointer value and is never dereferenced. The step through
// uintptr_t widens it to the size of a pointer first.
KxListItem NumItem(std::uint32_t number) {
    return reinterpret_cast<KxListItem>(std::uintptr_t(number));
}

// A list whose entries are stored as a numeric key and a 16-bit number item.
class NumberList : public KxSingleLinkedList {
public:
    using KxSingleLinkedList::KxSingleLinkedList;
    // Writes six bytes per entry, the key before the item, and stops at the first failure. An item
    // above 65535 would lose its high bits, so the tests use small numbers.
    int SaveItem(KxFile* file, KxListKey key, KxListItem item) override {
        return file->SaveDblWord(KxKeyNum(key)) &&
               file->SaveWord(static_cast<unsigned short>(KxKeyNum(item)));
    }
    // Reads in the order SaveItem wrote. Append keeps the stored order, which is already sorted
    // for a sorted list, and nothing is added when either read fails.
    int LoadItem(KxFile* file) override {
        std::uint32_t key;
        unsigned short item;
        return file->LoadDblWord(key) && file->LoadWord(item) && Append(KxNumKey(key), NumItem(item));
    }
};

// Every persistent class, saved with some content, and how to tell that a fresh object loaded it.
struct StoredClass {
    const char* name;
    std::function<Bytes()> save;
    // True only if the load succeeds and the loaded object equals the original, so a cut that
    // loads without an error but with wrong content also counts as a failure.
    std::function<int(const Bytes&)> load_and_compare;
};

// Hides the class behind two functions so that one loop can test them all. The lambdas capture
// make and equal by value because they outlive this call. The object to compare with is made
// afresh, so saving cannot have changed it, and Object needs a default constructor for the load.
template <class Object>
StoredClass Stored(const char* name, std::function<std::unique_ptr<Object>()> make,
                   std::function<bool(Object&, Object&)> equal) {
    return {name,
            [make] {
                auto object = make();
                return Saved(*object);
            },
            [make, equal](const Bytes& bytes) {
                auto original = make();
                Object loaded;
                return LoadFrom(loaded, bytes) && equal(loaded, *original);
            }};
}

std::vector<StoredClass> StoredClasses() {
    // Static storage lets the lambdas use the array without capturing it and keeps the text alive
    // after this function returns.
    static char name[] = "ICON_MAIN";
    auto same = [](auto& a, auto& b) { return a == b; };
    return {
        Stored<KxPosition>(
            "position", [] { return std::make_unique<KxPosition>(10, -2); }, same),
        Stored<KxSize>(
            "size", [] { return std::make_unique<KxSize>(-7, 300); }, same),
        Stored<KxRectangle>(
            "rectangle", [] { return std::make_unique<KxRectangle>(1, 200, 3, -4); }, same),
        Stored<KxLimits>(
            "limits", [] { return std::make_unique<KxLimits>(-100000, 0x7FFFFFFF); }, same),
        Stored<KxColor>(
            "colour", [] { return std::make_unique<KxColor>(1, 2, 3, 4); }, same),
        Stored<KxResID>(
            "numbered resource", [] { return std::make_unique<KxResID>(12, nullptr); }, same),
        Stored<KxResID>(
            "named resource", [] { return std::make_unique<KxResID>(name, nullptr); }, same),
        Stored<KxString>(
            "string", [] { return std::make_unique<KxString>("abc", 0); },
            [](KxString& a, KxString& b) { return std::strcmp(a.GetString(), b.GetString()) == 0; }),
        Stored<NumberList>(
            "list",
            [] {
                auto list = std::make_unique<NumberList>(KX_LIST_SORTED);
                // The keys go in out of order, so the list has to sort them. Each item is its key
                // plus one, so that a key and an item swapped during the load would show.
                for (std::uint32_t key : {30u, 10u, 20u})
                    list->Insert(KxNumKey(key), NumItem(key + 1));
                return list;
            },
            [](NumberList& a, NumberList& b) {
                if (a.GetCnt() != b.GetCnt() || a.GetFlags() != b.GetFlags())
                    return false;
                // GoToIndex moves the current entry of both lists in step, and the comparison then
                // reads the current key and item of each.
                for (unsigned short i = 0; i < a.GetCnt(); ++i)
                    if (!a.GoToIndex(i) || !b.GoToIndex(i) || a.GetCrntKey() != b.GetCrntKey() ||
                        a.GetCrntItem() != b.GetCrntItem())
                        return false;
                return true;
            }),
    };
}

TEST_F(PersistenceTest, ExactStoredForms) {
    KxPosition position(10, -2);
    // Two header bytes come first, the class code and then the live signature 0xA in the upper
    // four bits of the second byte. Numbers follow with the low byte first, so -2 in 16 bits is FE
    // FF.
    EXPECT_EQ(Saved(position), (Bytes{0x02, 0xA0, 0x0A, 0x00, 0xFE, 0xFF}));
    KxString text("abc", 0);
    // The 32-bit length counts the terminator, which is stored too: three letters give 4.
    EXPECT_EQ(Saved(text), (Bytes{0x90, 0xA0, 0x04, 0x00, 0x00, 0x00, 'a', 'b', 'c', 0x00}));
    KxColor colour(1, 2, 3, 4);
    EXPECT_EQ(Saved(colour), (Bytes{0x08, 0xA0, 1, 2, 3, 4}));
    KxLimits limits(-1, 2);
    EXPECT_EQ(Saved(limits), (Bytes{0x04, 0xA0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0}));
    char name[] = "AB";
    KxResID named(name, nullptr);
    // A name is stored with its length and without a terminator: 2, then "AB". The numbered form
    // below ends after its two words, the first of which is the number.
    EXPECT_EQ(Saved(named), (Bytes{0x07, 0xA0, 0, 0, 1, 0, 2, 'A', 'B'}));
    KxResID numbered(12, nullptr);
    EXPECT_EQ(Saved(numbered), (Bytes{0x07, 0xA0, 12, 0, 0, 0}));
    KxSingleLinkedList empty(KX_LIST_SORTED | KX_LIST_STRING_KEYS);
    // The last word holds the flags, here 0x0300 with the low byte first. The count before it is
    // 0, so no entries follow.
    EXPECT_EQ(Saved(empty), (Bytes{0x57, 0xA0, 0, 0, 0, 0, 0x00, 0x03}));
    NumberList list;
    list.Append(KxNumKey(5), NumItem(6));
    // A count of 1 is followed by what SaveItem wrote: the key 5 in four bytes and the item 6 in
    // two.
    EXPECT_EQ(Saved(list), (Bytes{0x57, 0xA0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 6, 0}));
}

TEST_F(PersistenceTest, EveryClassRoundTripsAndFailsOnEveryCutOfItsBytes) {
    for (const auto& stored : StoredClasses()) {
        SCOPED_TRACE(stored.name);
        const Bytes bytes = stored.save();
        EXPECT_TRUE(stored.load_and_compare(bytes));
        // The cuts run from no bytes at all to one byte short; for the six bytes of a position
        // that is 0 to 5. Success on any of them would mean that a missing field went unnoticed.
        for (std::size_t cut = 0; cut < bytes.size(); ++cut)
            EXPECT_FALSE(stored.load_and_compare(Bytes(bytes.begin(), bytes.begin() + cut)))
                << cut << " bytes";
    }
}

TEST_F(PersistenceTest, StoredSignatureOtherThanLiveFailsTheLoad) {
    for (unsigned short signature : {0x5, 0x0, 0xF}) {
        KxPosition position;
        // The signature goes into the upper half of the second byte, so 0x5 gives 02 50 where a
        // live object has 02 A0. Both coordinates are complete, which leaves the signature as the
        // only reason to fail.
        EXPECT_FALSE(LoadFrom(position, {0x02, static_cast<unsigned char>(signature << 4), 1, 0, 1, 0}));
        EXPECT_FALSE(position.IsValid());
    }
}

TEST_F(PersistenceTest, LoadedResourceNameBelongsToTheIdentifier) {
    char name[] = "ICON";
    KxResID original(name, nullptr);
    const Bytes bytes = Saved(original);
    auto loaded = std::make_unique<KxResID>();
    ASSERT_TRUE(LoadFrom(*loaded, bytes));
    ASSERT_TRUE(LoadFrom(*loaded, bytes)); // a second load releases the first name
    KxResID copy(*loaded);
    // The copy must hold its own text by now. If it shared the name of the loaded object, the
    // comparison below would read released memory.
    loaded.reset();
    EXPECT_STREQ(copy.GetResName(), "ICON");
    KxResID numbered(3, nullptr);
    // Loading a numbered form over a named one must drop the name, after which GetResName gives
    // the number as text.
    ASSERT_TRUE(LoadFrom(copy, Saved(numbered)));
    EXPECT_STREQ(copy.GetResName(), "#3");
}

TEST_F(PersistenceTest, StringWithoutTextIsStoredAsTheEmptyText) {
    KxString none;
    const Bytes bytes = Saved(none);
    // The length 1 covers the terminator alone, so a string without text and an empty one cannot
    // be told apart once stored.
    EXPECT_EQ(bytes, (Bytes{0x90, 0xA0, 1, 0, 0, 0, 0}));
    // Starting with "old" proves that the load replaces the text rather than leaving it.
    KxString loaded("old", 0);
    ASSERT_TRUE(LoadFrom(loaded, bytes));
    EXPECT_STREQ(loaded.GetString(), "");
}

TEST_F(PersistenceTest, CorruptLengthsFailBeforeAllocating) {
    // Each form claims more bytes than follow it. The second claims 0x0101 bytes, just over 256,
    // so the check must hold for moderate lengths as well as huge ones.
    const Bytes cases[] = {
        {0x90, 0xA0, 0xF0, 0xFF, 0xFF, 0xFF, 'a'},           // string claiming 4 GB
        {0x90, 0xA0, 0x01, 0x01, 0x00, 0x00, 'a', 'b', 'c'}, // string claiming 257 bytes
        {0x07, 0xA0, 0, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0x7F},    // resource name claiming 256 MB
    };
    for (const auto& bytes : cases) {
        KxString text;
        KxResID id;
        // The first byte is the class code and decides which class loads the bytes: 0x90 is the
        // string, and the other case goes to the resource identifier.
        EXPECT_FALSE(bytes[0] == 0x90 ? LoadFrom(text, bytes) : LoadFrom(id, bytes));
    }
}

TEST_F(PersistenceTest, LoadingAListReplacesItsEntriesAndFlags) {
    NumberList stored;
    stored.Append(KxNumKey(1), NumItem(2));
    const Bytes bytes = Saved(stored);
    // The target differs from the stored list in count, keys and flags, so anything left over from
    // before the load would show in the checks below.
    NumberList list(KX_LIST_SORTED);
    for (std::uint32_t key : {7u, 8u, 9u})
        list.Insert(KxNumKey(key), NumItem(key));
    ASSERT_TRUE(LoadFrom(list, bytes));
    EXPECT_EQ(list.GetCnt(), 1);
    EXPECT_EQ(list.GetFlags(), 0);
    EXPECT_TRUE(list.Home());
    EXPECT_EQ(list.GetCrntKey(), KxNumKey(1));
    EXPECT_FALSE(list.Next());
}

TEST_F(PersistenceTest, BaseListStoresNoEntries) {
    KxSingleLinkedList list;
    // The base class has no stored form for an item, so Save must report failure. NumberList can
    // be saved because it overrides SaveItem.
    list.Append(KxNumKey(1), &list);
    auto file = kxtest::StreamFile();
    EXPECT_FALSE(list.Save(file.get()));
    // A stored count that the base cannot read leaves the list empty and consistent.
    KxSingleLinkedList loaded;
    // The header claims two entries and none follow. The count must come from entries really
    // added, not from the header, or Home and Append would work on entries that do not exist.
    EXPECT_FALSE(LoadFrom(loaded, {0x57, 0xA0, 0, 0, 2, 0, 0, 0}));
    EXPECT_EQ(loaded.GetCnt(), 0);
    EXPECT_FALSE(loaded.Home());
    EXPECT_TRUE(loaded.Append(KxNumKey(2), nullptr));
    EXPECT_EQ(loaded.GetCnt(), 1);
}

} // namespace
