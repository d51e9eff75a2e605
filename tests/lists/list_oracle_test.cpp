// The list protocol of the singly linked list against a plain vector as the oracle, over random
// operation sequences on sorted and unsorted lists with numeric and string keys.
#include <kx/core/object/kxsllist.h>
#include <kx/core/object/kxstrutl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// Used both for the oracle's own contents and for what Walk reads from the list, so the two can be
// compared entry by entry.
struct Entry {
    KxListKey key;
    KxListItem item;
};

// The protocol as a vector of entries and an optional current index.
class Oracle {
public:
    Oracle(bool sorted, bool string_keys) : sorted_(sorted), string_keys_(string_keys) {}

    // Gives the order of two keys as a negative, zero or positive number. String keys compare by
    // text, so separate buffers with equal text count as equal.
    int Compare(KxListKey a, KxListKey b) const {
        if (string_keys_)
            return KxCmpStr(static_cast<const char*>(a), static_cast<const char*>(b));
        return KxKeyNum(a) < KxKeyNum(b) ? -1 : KxKeyNum(a) > KxKeyNum(b) ? 1 : 0;
    }
    // Searches from the front even when sorted, so among duplicates the first one is found.
    // Delete, Relocate and GoToItem all rely on that choice.
    std::optional<std::size_t> IndexOf(KxListKey key) const {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (Compare(key, entries[i].key) == 0)
                return i;
        return std::nullopt;
    }

    // upper_bound puts a new entry behind those with an equal key: 2 put into 1, 2, 2, 3 goes to
    // index 3. That entry becomes current. The index is worked out first, because inserting makes
    // the iterator invalid.
    void InsertSorted(Entry entry) {
        auto at = std::upper_bound(entries.begin(), entries.end(), entry,
                                   [&](const Entry& a, const Entry& b) { return Compare(a.key, b.key) < 0; });
        current = static_cast<std::size_t>(at - entries.begin());
        entries.insert(at, entry);
    }
    // Unsorted, the entry goes in front of the current one, and the unchanged index then means the
    // new entry: X put into A, B, C at current 1 gives A, X, B, C, with X current. Without a
    // current entry it is appended.
    int Insert(KxListKey key, KxListItem item) {
        if (sorted_)
            InsertSorted({key, item});
        else if (!current)
            return Append(key, item);
        else
            entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(*current), {key, item});
        return 1;
    }
    // On a sorted list the key decides the place, so this goes to Insert. Insert comes back here
    // only for unsorted lists, so the two cannot call each other endlessly.
    int Append(KxListKey key, KxListItem item) {
        if (sorted_)
            return Insert(key, item);
        entries.push_back({key, item});
        current = entries.size() - 1;
        return 1;
    }
    // Keeps current on the same entry. With current 3, removing index 1 moves it to 2, removing 4
    // leaves it, and removing 3 itself leaves no current entry.
    void RemoveAt(std::size_t i) {
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        if (current == i)
            current.reset();
        else if (current && *current > i)
            --*current;
    }
    int Delete(KxListKey key) {
        auto i = IndexOf(key);
        if (!i)
            return 0;
        RemoveAt(*i);
        return 1;
    }
    int DeleteCrnt() {
        if (!current)
            return 0;
        RemoveAt(*current);
        return 1;
    }
    // Moves an entry to the place of its new key and makes it current. The old key is looked up
    // first, then the new one; if neither is there, the result is 0. An unsorted list reports
    // success and stays as it is.
    int Relocate(KxListKey new_key, KxListKey old_key) {
        if (!sorted_)
            return 1;
        auto i = IndexOf(old_key);
        if (!i)
            i = IndexOf(new_key);
        if (!i)
            return 0;
        // Copied before RemoveAt erases the original; the item stays with the entry.
        Entry entry{new_key, entries[*i].item};
        RemoveAt(*i);
        InsertSorted(entry);
        return 1;
    }
    int GoToItem(KxListKey key) {
        auto i = IndexOf(key);
        if (i)
            current = i;
        return i.has_value();
    }
    // No target means the step failed: the result is 0 and current stays where it was.
    int Move(std::optional<std::size_t> to) {
        if (!to)
            return 0;
        current = to;
        return 1;
    }

    std::vector<Entry> entries;
    std::optional<std::size_t> current;

private:
    bool sorted_;
    bool string_keys_;
};

struct Config {
    bool sorted;
    bool string_keys;
};

class ListOracleTest : public testing::TestWithParam<Config> {
protected:
    // Keys from a small range, so that duplicates and misses are common; numeric keys span the whole
    // unsigned range, string keys come in separate buffers for equal texts.
    KxListKey RandomKey(std::mt19937& random) {
        // Twelve different keys over 400 steps. Numeric picks from 6 on pass 0x7FFFFFFF (6 gives
        // 0x84000000), so a signed comparison would sort them wrongly. As text, "k10" comes before
        // "k2".
        const unsigned pick = random() % 12;
        if (!GetParam().string_keys)
            return KxNumKey(pick * 0x16000000u + (pick % 3));
        texts_.push_back("k" + std::to_string(pick));
        return texts_.back().c_str();
    }

    // The lists keep pointers into these strings. A deque does not move its elements when one is
    // added at the end, whereas a growing vector would move short texts and leave those pointers
    // dangling.
    std::deque<std::string> texts_;
};

// The entries by walking the list; the current position is saved and put back around the walk.
std::vector<Entry> Walk(KxSingleLinkedList& list) {
    std::vector<Entry> entries;
    KxListPosition saved;
    // The walk moves the current position, which is itself under test after each step.
    list.SwapState(saved);
    for (int more = list.Home(); more; more = list.Next())
        entries.push_back({list.GetCrntKey(), list.GetCrntItem()});
    list.SwapState(saved);
    return entries;
}

void ExpectSame(KxSingleLinkedList& list, const Oracle& oracle) {
    const auto entries = Walk(list);
    // Ends the function on a difference in size, so the loop below cannot index past the oracle's
    // entries.
    ASSERT_EQ(entries.size(), oracle.entries.size());
    ASSERT_EQ(list.GetCnt(), oracle.entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Keys are compared as pointers, not by text, so a wrong order among string keys with
        // equal text shows up as well.
        EXPECT_EQ(entries[i].key, oracle.entries[i].key) << "entry " << i;
        EXPECT_EQ(entries[i].item, oracle.entries[i].item) << "entry " << i;
    }
    // The list reports 0xFFFF when there is no current entry.
    EXPECT_EQ(list.GetCrntInd(), oracle.current ? *oracle.current : 0xFFFF);
}

// Applies each random operation to the list and the oracle, compares the results, then the whole
// contents and position. The raw mt19937 numbers are the same on every platform, so a reported
// seed and step can be repeated.
TEST_P(ListOracleTest, RandomOperationSequences) {
    const Config config = GetParam();
    const unsigned short flags =
        (config.sorted ? KX_LIST_SORTED : 0) | (config.string_keys ? KX_LIST_STRING_KEYS : 0);
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        KxSingleLinkedList list(flags);
        Oracle oracle(config.sorted, config.string_keys);
        // Starts at 1 and goes up with each step, so no item is null, which stands for "not
        // found", and no two are alike.
        std::uintptr_t next_item = 1;
        for (int step = 0; step < 400; ++step) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " step " << step);
            const KxListKey key = RandomKey(random);
            auto* item = reinterpret_cast<KxListItem>(next_item++);
            // Five of the fifteen operations add an entry and two can remove one, so the lists
            // tend to grow.
            const unsigned operation = random() % 15;
            switch (operation) {
            case 0:
            case 1:
            case 2:
                ASSERT_EQ(list.Insert(key, item), oracle.Insert(key, item));
                break;
            case 3:
            case 4:
                ASSERT_EQ(list.Append(key, item), oracle.Append(key, item));
                break;
            case 5:
                ASSERT_EQ(list.Delete(key), oracle.Delete(key));
                break;
            case 6:
                ASSERT_EQ(list.DeleteCrnt(), oracle.DeleteCrnt());
                break;
            case 7: {
                const KxListKey other = RandomKey(random);
                // The oracle is not given the item: the moved entry is expected to keep the one it
                // had.
                ASSERT_EQ(list.Relocate(key, other, item), oracle.Relocate(key, other));
                break;
            }
            case 8: {
                const auto expected = oracle.IndexOf(key);
                ASSERT_EQ(list.Find(key), expected ? oracle.entries[*expected].item : nullptr);
                // Find also makes the entry it found current; a miss leaves the position alone.
                oracle.GoToItem(key);
                break;
            }
            case 9: {
                // Adding 2 puts two indexes past the end within reach, 3 and 4 for three entries,
                // and avoids a division by zero on an empty list.
                const auto index = static_cast<unsigned short>(random() % (oracle.entries.size() + 2));
                ASSERT_EQ(list.GoToIndex(index),
                          oracle.Move(index < oracle.entries.size() ? std::optional<std::size_t>(index)
                                                                    : std::nullopt));
                break;
            }
            case 10:
                // At the last entry, or without a current one, the step fails and the position
                // must not change.
                ASSERT_EQ(list.Next(),
                          oracle.Move(oracle.current && *oracle.current + 1 < oracle.entries.size()
                                          ? std::optional<std::size_t>(*oracle.current + 1)
                                          : std::nullopt));
                break;
            case 11:
                ASSERT_EQ(list.Prev(), oracle.Move(oracle.current && *oracle.current > 0
                                                       ? std::optional<std::size_t>(*oracle.current - 1)
                                                       : std::nullopt));
                break;
            case 12:
                ASSERT_EQ(list.Home(), !oracle.entries.empty());
                oracle.current = oracle.entries.empty() ? std::nullopt : std::optional<std::size_t>(0);
                break;
            case 13:
                ASSERT_EQ(list.End(), !oracle.entries.empty());
                oracle.current = oracle.entries.empty()
                                     ? std::nullopt
                                     : std::optional<std::size_t>(oracle.entries.size() - 1);
                break;
            case 14: {
                // Read before the oracle's entry is overwritten below, since the list returns the
                // item it replaces.
                KxListItem previous = oracle.current ? oracle.entries[*oracle.current].item : nullptr;
                ASSERT_EQ(list.SetCrntItem(item), previous);
                if (oracle.current)
                    oracle.entries[*oracle.current].item = item;
                break;
            }
            }
            // A fatal failure inside ExpectSame only leaves that function; this ends the test too,
            // before later steps run on lists that already differ.
            ASSERT_NO_FATAL_FAILURE(ExpectSame(list, oracle));
            ASSERT_EQ(list.GetCrntKey(), oracle.current ? oracle.entries[*oracle.current].key : nullptr);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, ListOracleTest,
                         testing::Values(Config{false, false}, Config{true, false}, Config{false, true},
                                         Config{true, true}),
                         [](const testing::TestParamInfo<Config>& info) {
                             // Gives each configuration a readable name of its own, such as
                             // SortedStringKeys.
                             return std::string(info.param.sorted ? "Sorted" : "Unsorted") +
                                    (info.param.string_keys ? "StringKeys" : "NumericKeys");
                         });

} // namespace
