// The array, doubly linked and hash lists against a vector as the oracle, over long random sequences
// of the protocol's operations on sorted and unsorted lists with numeric and string keys (and, in
// array lists, keys changed in place, after which the searches still answer as the scans from the
// start do). After every step the list is walked with an iterator, which must leave the list's own
// position alone.
#include "list_probe.h"
#include "session_fixture.h"

#include <kx/extra/collections/collections.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// Operations are applied to a Subject, which wraps the real list, and to an Oracle, which holds
// the expected entries and current index; their results must agree before ExpectSame compares the
// whole contents. Config reaches both sides, through MakeSubject and the Oracle's constructor, so
// that list and model follow the same rules. The two sides share no state, so within an assertion
// either may act first. The order of the enumerators matters too, because ConfigName uses their
// values as array indexes.
enum class Kind { doubly_linked, array, hash };

struct Config {
    Kind kind;
    bool sorted;
    bool string_keys;
};

// Just one half is in use per configuration and the other keeps its default. Name prints both
// halves, so a reader that filled the unused one would make equal entries look different.
struct Key {
    std::uint32_t number = 0;
    std::string text;
};

// The serial tells apart entries whose keys are equal, so a wrong order among duplicates shows up
// in the comparison.
struct Entry {
    Key key;
    unsigned serial;
};

// The hash list under test is built with this count and Bucket divides by it, so both must use the
// same constant or the expected chain order is wrong.
constexpr unsigned short BUCKETS = 5;
constexpr std::size_t TEXT_LEN = 8;

// The protocol's rules for one list kind on a vector of entries in list order.
class Oracle {
public:
    explicit Oracle(Config config) : config_(config) {}

    // Returns -1, 0 or 1. Subtracting the two comparisons avoids the wrap that subtracting the
    // numbers would give: 0 against 0xFFFFFFFF yields 0 - 1 = -1. For texts strcmp compares bytes
    // as unsigned, so a byte of 0xE9 sorts after the ASCII letters.
    int Compare(const Key& a, const Key& b) const {
        if (config_.string_keys) {
            const int order = std::strcmp(a.text.c_str(), b.text.c_str());
            return (order > 0) - (order < 0);
        }
        return (a.number > b.number) - (a.number < b.number);
    }
    // Numbers count with their low 16 bits alone: 0x10003 becomes 3 and lands in bucket 3, and
    // 0x0001FFFF shares bucket 0 with 0xFFFFFFFF.
    unsigned Bucket(const Key& key) const {
        if (!config_.string_keys)
            return (key.number & 0xFFFF) % BUCKETS;
        std::uint16_t sum = 0;
        // Bytes are added as signed values in 16-bit arithmetic, whatever the sign of plain char
        // on the platform. The text E9 't' E9 gives -23 + 116 - 23 = 70, hence bucket 0; reading
        // the bytes as unsigned would give 582 and bucket 2.
        for (char c : key.text)
            sum = static_cast<std::uint16_t>(sum + static_cast<signed char>(c));
        return sum % BUCKETS;
    }
    // Scans from the start and so finds the first of several equal keys. It doesn't stop early at
    // a greater key, which keeps it right for array lists whose keys Rekey has put out of order.
    std::optional<std::size_t> IndexOf(const Key& key) const {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (Compare(key, entries[i].key) == 0)
                return i;
        return std::nullopt;
    }

    int Insert(const Key& key, unsigned serial) {
        // Without a current entry there is nothing to insert in front of, and this kind then adds
        // at the end, while an unsorted array inserts at index 0. Append doesn't come back here,
        // since it returns to Insert just for sorted or hash lists.
        if (config_.kind == Kind::doubly_linked && !config_.sorted && !current)
            return Append(key, serial);
        Place({key, serial}, InsertionIndex(key));
        return 1;
    }
    // Where the key decides the place, appending is the same as inserting; otherwise the entry
    // goes last. In both cases Place makes it the current one.
    int Append(const Key& key, unsigned serial) {
        if (config_.sorted || config_.kind == Kind::hash)
            return Insert(key, serial);
        Place({key, serial}, entries.size());
        return 1;
    }
    // The kinds differ in what happens to the current position. The array moves to the found entry
    // first, so its successor ends up current, while the others keep their position unless the
    // deleted entry held it. A missing key changes nothing.
    int Delete(const Key& key) {
        const auto i = IndexOf(key);
        if (!i)
            return 0;
        if (config_.kind == Kind::array) {
            current = i; // GoToItem, then DeleteCrnt
            return DeleteCrnt();
        }
        Remove(*i);
        return 1;
    }
    int DeleteCrnt() {
        if (!current)
            return 0;
        const std::size_t i = *current;
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        // With three entries, deleting index 1 leaves current at 1, the former third entry;
        // deleting index 2 gives min(2, 1) = 1, the new last one. The empty test must come first,
        // because size() - 1 would wrap at zero.
        if (config_.kind == Kind::hash || entries.empty())
            current.reset();
        else
            current = std::min(i, entries.size() - 1); // the successor, or the predecessor at the end
        return 1;
    }
    // An unsorted list that isn't a hash list reports success without looking for either key,
    // since a key has no influence on the place there.
    int Relocate(const Key& new_key, const Key& old_key, unsigned serial) {
        if (!config_.sorted && config_.kind != Kind::hash)
            return 1;
        if (config_.kind == Kind::array) // the base rule: delete the old entry, insert the given item
            return Delete(old_key) ? Insert(new_key, serial) : 0;
        // The new key serves as a fallback, so an entry that already carries it is placed again.
        // Just when neither key is present does the call fail.
        auto i = IndexOf(old_key);
        if (!i)
            i = IndexOf(new_key);
        if (!i)
            return 0;
        // The existing item survives the move, so the serial passed in is ignored here, unlike in
        // the array branch. It must be read before Remove, which invalidates the index.
        const unsigned kept = entries[*i].serial;
        Remove(*i);
        Place({new_key, kept}, InsertionIndex(new_key));
        return 1;
    }
    // A refused move leaves the current position as it was, which is what stepping past either end
    // or searching for a missing key must do.
    int MoveTo(std::optional<std::size_t> index) {
        if (!index || *index >= entries.size())
            return 0;
        current = index;
        return 1;
    }
    int Clear() {
        entries.clear();
        current.reset();
        return 1;
    }
    // With no current entry the array reports 0, the same as for its first entry, and the other
    // kinds report 0xFFFF.
    unsigned short CrntInd() const {
        if (config_.kind == Kind::array)
            return static_cast<unsigned short>(current.value_or(0));
        return static_cast<unsigned short>(current.value_or(0xFFFF));
    }

    std::vector<Entry> entries;
    std::optional<std::size_t> current;

private:
    // Finds the index in front of which a new entry goes. Sorted kinds skip entries that are less
    // or equal, so a duplicate lands behind its equals: 7 into 1, 7, 42 gives index 2.
    std::size_t InsertionIndex(const Key& key) const {
        std::size_t from = 0;
        std::size_t to = entries.size();
        if (config_.kind == Kind::hash) { // the key's chain: entries are grouped by ascending bucket
            // Narrows the range to the key's own chain, which may be empty; from and to then both
            // mark where that chain would begin. With 1, 7, 3 stored (buckets 1, 2, 3), the key 42
            // belongs to bucket 2, so the range covers index 1 alone and an unsorted list inserts
            // at 2.
            while (from < to && Bucket(entries[from].key) < Bucket(key))
                ++from;
            to = from;
            while (to < entries.size() && Bucket(entries[to].key) == Bucket(key))
                ++to;
            if (!config_.sorted)
                return to;
        } else if (!config_.sorted) {
            // The new entry goes in front of the current one and pushes it back by one.
            return current.value_or(0);
        }
        while (from < to && Compare(key, entries[from].key) >= 0)
            ++from;
        return from;
    }
    void Place(Entry entry, std::size_t index) {
        entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(index), std::move(entry));
        current = index;
    }
    // Keeps current on the same entry rather than the same index: with current at 4, removing
    // index 1 moves it to 3. If the removed entry was current, none is afterwards.
    void Remove(std::size_t i) {
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        if (current == i)
            current.reset();
        else if (current && *current > i)
            --*current;
    }

    Config config_;
};

// A list under test, with its keys and items made from and read back as oracle entries.
class Subject {
public:
    explicit Subject(bool string_keys) : string_keys_(string_keys) {}
    virtual ~Subject() = default;

    // The tests call the list directly through this base reference wherever no item has to be
    // built, and use the virtual methods below where the stored form differs by kind.
    virtual KxList& List() = 0;
    virtual int Insert(const Key& key, unsigned serial) = 0;
    virtual int Append(const Key& key, unsigned serial) = 0;
    virtual int Relocate(const Key& new_key, const Key& old_key, unsigned serial) = 0;
    // The entry at the current position of `walker`: the list, or an iterator over it.
    virtual Entry Read(KxList& walker) = 0;
    // Gives the current entry another key in place, which only an array list allows (through Lock
    // and Unlock): its keys may then be out of order.
    virtual int Rekey(const Key&) { return 0; }

    // A key as the list takes it; string keys stay alive as long as the subject.
    KxListKey Pass(const Key& key) {
        if (!string_keys_)
            return KxNumKey(key.number);
        // A deque doesn't move its elements on push_back, so pointers returned earlier stay valid,
        // even for short texts stored inside the string object. Relocate depends on this, as it
        // takes two keys in one call.
        texts_.push_back(key.text);
        return texts_.back().c_str();
    }

protected:
    bool string_keys_;

private:
    std::deque<std::string> texts_;
};

// Lists that hold a key and an item pointer per entry; the item is the serial number.
template <class ListKind> class PointerSubject : public Subject {
public:
    PointerSubject(std::unique_ptr<ListKind> list, bool string_keys)
        : Subject(string_keys), list_(std::move(list)) {}

    KxList& List() override { return *list_; }
    int Insert(const Key& key, unsigned serial) override {
        return list_->Insert(Pass(key), kxtest::Item(serial));
    }
    int Append(const Key& key, unsigned serial) override {
        return list_->Append(Pass(key), kxtest::Item(serial));
    }
    int Relocate(const Key& new_key, const Key& old_key, unsigned serial) override {
        return list_->Relocate(Pass(new_key), Pass(old_key), kxtest::Item(serial));
    }
    Entry Read(KxList& walker) override {
        const KxListKey key = walker.GetCrntKey();
        // The serial was stored as the pointer value itself, so it is converted back and the
        // pointer is never followed.
        const auto serial = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(walker.Lock()));
        if (string_keys_)
            return {{0, static_cast<const char*>(key)}, serial};
        return {{KxKeyNum(key), {}}, serial};
    }

private:
    std::unique_ptr<ListKind> list_;
};

// The array list holds records by value; the key lies inside the record.
class ArraySubject : public Subject {
public:
    // The key sits at offset 0 as text or at offset 8 as a number, depending on which the
    // constructor names, and both forms are always filled in.
    struct Record {
        char text[TEXT_LEN];
        std::uint32_t number;
        std::uint32_t serial;
    };

    // The zero is the initial length and the 3 the growth step, so a growing list has to enlarge
    // its storage repeatedly during a run.
    ArraySubject(unsigned short flags, bool string_keys)
        : Subject(string_keys),
          list_(0, sizeof(Record), string_keys ? offsetof(Record, text) : offsetof(Record, number),
                string_keys ? TEXT_LEN : sizeof(std::uint32_t), 3, flags) {}

    KxList& List() override { return list_; }
    int Insert(const Key& key, unsigned serial) override {
        const Record record = Make(key, serial);
        return list_.Insert(Pass(key), const_cast<Record*>(&record));
    }
    int Append(const Key& key, unsigned serial) override {
        const Record record = Make(key, serial);
        return list_.Append(Pass(key), const_cast<Record*>(&record));
    }
    int Relocate(const Key& new_key, const Key& old_key, unsigned serial) override {
        const Record record = Make(new_key, serial);
        return list_.Relocate(Pass(new_key), Pass(old_key), const_cast<Record*>(&record));
    }
    // Lock gives a copy that has to go back through Unlock, so the bytes are taken over first. The
    // checks are EXPECT because ASSERT needs a function returning void.
    Entry Read(KxList& walker) override {
        KxListItem copy = walker.Lock();
        Record record{};
        if (copy)
            std::memcpy(&record, copy, sizeof record);
        const KxListKey key = walker.GetCrntKey();
        // A text of eight characters fills the field without a terminator, so the length is
        // bounded by strnlen.
        Entry entry{{record.number, std::string(record.text, strnlen(record.text, TEXT_LEN))}, record.serial};
        if (string_keys_)
            EXPECT_STREQ(static_cast<const char*>(key), entry.key.text.c_str());
        else
            EXPECT_EQ(KxKeyNum(key), entry.key.number);
        EXPECT_TRUE(walker.Unlock(key, copy));
        return entry;
    }
    // Make reads the old serial before the assignment overwrites the record, so the entry keeps
    // its identity. The entry also keeps its index, as nothing is sorted again.
    int Rekey(const Key& key) override {
        KxListItem copy = list_.Lock();
        if (!copy)
            return 0;
        auto* record = static_cast<Record*>(copy);
        *record = Make(key, record->serial);
        return list_.Unlock(Pass(key), copy);
    }

private:
    static Record Make(const Key& key, unsigned serial) {
        Record record{};
        // The record starts zeroed, so shorter texts end in zero bytes; min keeps the copy within
        // the field.
        std::memcpy(record.text, key.text.data(), std::min(key.text.size(), TEXT_LEN));
        record.number = key.number;
        record.serial = serial;
        return record;
    }

    KxArrayList list_;
};

std::unique_ptr<Subject> MakeSubject(Config config) {
    const unsigned short flags = static_cast<unsigned short>((config.sorted ? KX_LIST_SORTED : 0) |
                                                             (config.string_keys ? KX_LIST_STRING_KEYS : 0));
    switch (config.kind) {
    case Kind::doubly_linked:
        return std::make_unique<PointerSubject<KxDoubleLinkedList>>(
            std::make_unique<KxDoubleLinkedList>(flags), config.string_keys);
    case Kind::hash:
        return std::make_unique<PointerSubject<KxHashList>>(std::make_unique<KxHashList>(BUCKETS, flags),
                                                            config.string_keys);
    case Kind::array:
        break;
    }
    return std::make_unique<ArraySubject>(flags, config.string_keys);
}

// Twelve keys each: numbers across the whole unsigned range (and its upper half, which a signed
// comparison would misplace), texts with bytes above 0x7F and one that fills the array's key.
Key RandomKey(std::mt19937& random, bool string_keys) {
    static const std::uint32_t numbers[] = {0,   1,          7,          259,        0x10003,    0x7FFFFFFF,
                                            300, 0x80000000, 0xFFFFFFFF, 0xABCD1234, 0x0001FFFF, 42};
    // In the text with high bytes, the letter t isn't a hexadecimal digit and so ends the first
    // escape.
    static const char* const texts[] = {"",   "a", "abc", "b",         "k1",       "k10",
                                        "k2", "z", "ABC", "\xE9t\xE9", "abcdefgh", "k1x"};
    // The 12 must equal the length of both tables, as there is no other bound on the index.
    const unsigned pick = random() % 12;
    return string_keys ? Key{0, texts[pick]} : Key{numbers[pick], {}};
}

std::string Name(const Entry& entry) {
    return std::to_string(entry.key.number) + "/'" + entry.key.text + "'#" + std::to_string(entry.serial);
}

class CollectionOracleTest : public kxtest::CoreTest, public testing::WithParamInterface<Config> {
protected:
    // The list walked by an iterator matches the oracle, and the list's own position is the oracle's.
    void ExpectSame(Subject& subject, const Oracle& oracle) {
        KxList& list = subject.List();
        std::vector<Entry> walked;
        {
            // The inner scope ends the iterator's life before the counts are checked, so its
            // registration must be gone by then.
            KxIterator walker(&list);
            EXPECT_EQ(list.GetIterCnt(), 1);
            // Allows one entry more than expected and then stops: a list linked into a ring can't
            // hang the test, yet the size comparison still fails.
            for (int more = walker.Home(); more && walked.size() <= oracle.entries.size();
                 more = walker.Next())
                walked.push_back(subject.Read(walker));
        }
        ASSERT_EQ(list.GetIterCnt(), 0);
        ASSERT_EQ(list.GetCnt(), oracle.entries.size());
        ASSERT_EQ(walked.size(), oracle.entries.size());
        for (std::size_t i = 0; i < walked.size(); ++i)
            ASSERT_EQ(Name(walked[i]), Name(oracle.entries[i])) << "entry " << i;
        ASSERT_EQ(list.GetCrntInd(), oracle.CrntInd());
        // Read last, once the index is known to agree, because this reads through the list's own
        // position.
        if (oracle.current) {
            ASSERT_EQ(Name(subject.Read(list)), Name(oracle.entries[*oracle.current]));
        }
    }
};

TEST_P(CollectionOracleTest, RandomOperationSequences) {
    const Config config = GetParam();
    for (unsigned seed = 1; seed <= 25; ++seed) {
        // The standard fixes the output of mt19937 for a given seed, so the seed and step in the
        // trace are enough to repeat a failure.
        std::mt19937 random(seed);
        const std::unique_ptr<Subject> subject = MakeSubject(config);
        KxList& list = subject->List();
        Oracle oracle(config);
        for (unsigned step = 0; step < 300; ++step) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " step " << step);
            const Key key = RandomKey(random, config.string_keys);
            const unsigned serial = step + 1; // never a null item
            // Insert and Append take 5 of the 17 values and the two deletions one each, and
            // deletions often miss, so lists tend to grow until a Clear.
            const unsigned operation = random() % 17;
            switch (operation) {
            case 0:
            case 1:
            case 2:
                ASSERT_EQ(subject->Insert(key, serial), oracle.Insert(key, serial));
                break;
            case 3:
            case 4:
                ASSERT_EQ(subject->Append(key, serial), oracle.Append(key, serial));
                break;
            case 5:
                ASSERT_EQ(list.Delete(subject->Pass(key)), oracle.Delete(key));
                break;
            case 6:
                ASSERT_EQ(list.DeleteCrnt(), oracle.DeleteCrnt());
                break;
            case 7: {
                const Key old_key = RandomKey(random, config.string_keys);
                ASSERT_EQ(subject->Relocate(key, old_key, serial), oracle.Relocate(key, old_key, serial));
                break;
            }
            case 8: {
                const auto found = oracle.IndexOf(key);
                KxListItem item = list.Find(subject->Pass(key));
                ASSERT_EQ(item != nullptr, found.has_value());
                if (found) {
                    // Finding a key also makes its entry current; a failed search leaves the
                    // position alone.
                    oracle.current = found;
                    ASSERT_EQ(Name(subject->Read(list)), Name(oracle.entries[*found]));
                    if (config.kind == Kind::array) { // Find handed out a copy
                        ASSERT_TRUE(list.Unlock(list.GetCrntKey(), item));
                    }
                }
                break;
            }
            case 9:
                ASSERT_EQ(list.GoToItem(subject->Pass(key)), oracle.MoveTo(oracle.IndexOf(key)));
                break;
            case 10: {
                // Picks from 0 to size + 1, so the two indexes just past the end are tried as
                // well; on an empty list both choices must be refused.
                const auto index = static_cast<unsigned short>(random() % (oracle.entries.size() + 2));
                ASSERT_EQ(list.GoToIndex(index), oracle.MoveTo(index));
                break;
            }
            case 11:
                ASSERT_EQ(list.Next(), oracle.current ? oracle.MoveTo(*oracle.current + 1) : 0);
                break;
            case 12:
                // At index 0 the second operand is false, so 0 is expected and the position stays.
                ASSERT_EQ(list.Prev(),
                          oracle.current && *oracle.current ? oracle.MoveTo(*oracle.current - 1) : 0);
                break;
            case 13:
                ASSERT_EQ(list.Home(), oracle.MoveTo(0));
                break;
            case 14:
                ASSERT_EQ(list.End(), oracle.entries.empty() ? 0 : oracle.MoveTo(oracle.entries.size() - 1));
                break;
            case 15:
                if (config.kind == Kind::array && oracle.current) {
                    ASSERT_TRUE(subject->Rekey(key));
                    // Just the key is replaced, without reordering the model, so later insertions
                    // and searches meet the same disorder as the real list.
                    oracle.entries[*oracle.current].key = key;
                }
                break;
            default:
                // Clearing has a chance of 1 in 17 * 8 = 136 per step, about twice in 300 steps,
                // which leaves lists time to grow between.
                if (random() % 8 == 0) {
                    ASSERT_EQ(list.Clear(1), oracle.Clear());
                }
                break;
            }
            ASSERT_NO_FATAL_FAILURE(ExpectSame(*subject, oracle));
        }
    }
    // Misses, refused moves and operations on empty lists must all report through their return
    // values, without a message box.
    EXPECT_TRUE(session().message_boxes().empty());
}

// The names must be unique and made of letters, digits or underscores, as GoogleTest requires. A
// sorted hash list with numeric keys becomes HashSortedNumericKeys.
std::string ConfigName(const testing::TestParamInfo<Config>& info) {
    const char* kinds[] = {"DoublyLinked", "Array", "Hash"};
    return std::string(kinds[static_cast<int>(info.param.kind)]) +
           (info.param.sorted ? "Sorted" : "Unsorted") +
           (info.param.string_keys ? "StringKeys" : "NumericKeys");
}

std::vector<Config> AllConfigs() {
    std::vector<Config> configs;
    for (Kind kind : {Kind::doubly_linked, Kind::array, Kind::hash})
        for (bool sorted : {false, true})
            for (bool string_keys : {false, true})
                configs.push_back({kind, sorted, string_keys});
    return configs;
}

INSTANTIATE_TEST_SUITE_P(Collections, CollectionOracleTest, testing::ValuesIn(AllConfigs()), ConfigName);

} // namespace
