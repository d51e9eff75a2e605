/*
 * Keeps the monitor's entries in one global block and an index over them in a second. The index
 * holds a bitmap of used entries, a summary of its full words, the full sequence numbers, and a
 * hash table from pointer to entry. A caller takes a number from first_free, growing the table
 * when there is none, and passes it to fill; find leads back to that number for clear. Growing
 * builds a new index from the entries.
 */
#include "object/kxmem_table.h"

#include <bit>
#include <cstring>

namespace kxmem {
namespace {

// Zero filling matters when growing too: an entry whose pointer is zero counts as free.
constexpr UINT table_flags = GMEM_SHARE | GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr std::uint64_t all_bits = ~std::uint64_t{0};

std::size_t words_for(std::size_t bits) {
    return (bits + 63) / 64;
}

} // namespace

bool MonitorTable::create(DWORD capacity) {
    table_ = GlobalAlloc(table_flags, capacity * sizeof(MonitorEntry));
    entries_ = static_cast<std::byte*>(GlobalLock(table_));
    if (!entries_) {
        GlobalFree(table_);
        return false;
    }
    capacity_ = capacity;
    if (build_index(nullptr))
        return true;
    GlobalFree(table_);
    entries_ = nullptr;
    capacity_ = 0;
    return false;
}

void MonitorTable::destroy() {
    if (!entries_)
        return;
    GlobalFree(table_);
    GlobalFree(index_);
    *this = MonitorTable{};
}

bool MonitorTable::grow(DWORD more) {
    DWORD capacity = capacity_ + more;
    // The block may have to move to grow, so it is unlocked first; if growing fails, it is locked
    // again and its address read anew.
    GlobalUnlock(table_);
    HGLOBAL grown = GlobalReAlloc(table_, capacity * sizeof(MonitorEntry), table_flags);
    auto* entries = grown ? static_cast<std::byte*>(GlobalLock(grown)) : nullptr;
    if (!entries) {
        entries_ = static_cast<std::byte*>(GlobalLock(table_));
        return false;
    }
    // The old index must outlive build_index, which reads the old sequence numbers from it.
    HGLOBAL old_index = index_;
    table_ = grown;
    entries_ = entries;
    DWORD old_capacity = capacity_;
    capacity_ = capacity;
    if (!build_index(sequences_)) {
        capacity_ = old_capacity; // the old index stays: it still covers the old entries
        return false;
    }
    GlobalFree(old_index);
    return true;
}

// Lays out the index for the capacity and fills it from the table, the numbers in full from
// `old_sequences` (an index of fewer entries) when there is one.
bool MonitorTable::build_index(const DWORD* old_sequences) {
    // For 2000 entries this gives 32 words, 1 summary word and 4096 slots, 41032 bytes in all. At
    // least half the slots stay empty, so a probe always reaches a zero key. The 64-bit arrays
    // come first to keep them aligned.
    std::size_t words = words_for(capacity_);
    std::size_t summary_words = words_for(words);
    std::size_t slots = std::bit_ceil(std::size_t{capacity_} * 2);
    std::size_t bytes =
        (words + summary_words) * sizeof(std::uint64_t) + (capacity_ + slots * 2) * sizeof(DWORD);
    HGLOBAL index = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(bytes));
    auto* base = static_cast<std::byte*>(GlobalLock(index));
    if (!base) {
        GlobalFree(index);
        return false;
    }
    // Members change only from here on, so a failed allocation leaves the old index in use.
    index_ = index;
    used_ = reinterpret_cast<std::uint64_t*>(base);
    full_words_ = used_ + words;
    sequences_ = reinterpret_cast<DWORD*>(full_words_ + summary_words);
    keys_ = sequences_ + capacity_;
    values_ = keys_ + slots;
    words_ = words;
    summary_words_ = summary_words;
    slots_ = slots;
    // With 2000 entries, bits 2000 to 2047 are marked here and summary bits 32 to 63 below.
    // first_free relies on this, as it does not check the capacity.
    for (DWORD index = capacity_; index < words * 64; ++index)
        set_used(index, true); // past the end: never free
    for (std::size_t word = words; word < summary_words * 64; ++word)
        full_words_[word / 64] |= std::uint64_t{1} << (word % 64);
    // The entries hold only 16 bits of each number. Those added by growing are zero and skipped,
    // so `old_sequences` is not read past its end.
    for (DWORD index = 0; index < capacity_; ++index)
        if (MonitorEntry live = entry(index); live.dwPointer)
            index_entry(index, live.dwPointer, old_sequences ? old_sequences[index] : live.wSequence);
    return true;
}

void MonitorTable::set_used(DWORD index, bool used) {
    std::uint64_t& word = used_[index / 64];
    std::uint64_t bit = std::uint64_t{1} << (index % 64);
    word = used ? word | bit : word & ~bit;
    std::size_t at = index / 64;
    std::uint64_t summary_bit = std::uint64_t{1} << (at % 64);
    // A summary bit is set exactly while its word has no free entry.
    full_words_[at / 64] =
        word == all_bits ? full_words_[at / 64] | summary_bit : full_words_[at / 64] & ~summary_bit;
}

std::size_t MonitorTable::slot_of(DWORD pointer) const {
    // The slot count is a power of two, so the mask acts as a remainder.
    return static_cast<std::size_t>(pointer * 0x9E3779B1u) & (slots_ - 1);
}

std::optional<DWORD> MonitorTable::first_free() const {
    for (std::size_t summary = 0; summary < summary_words_; ++summary) {
        if (full_words_[summary] == all_bits)
            continue;
        // Counting trailing ones finds the lowest zero bit. With entries 0 to 69 in use, the
        // summary gives word 1 and that word gives bit 6, so the result is 70.
        std::size_t word = summary * 64 + static_cast<std::size_t>(std::countr_one(full_words_[summary]));
        return static_cast<DWORD>(word * 64 + static_cast<std::size_t>(std::countr_one(used_[word])));
    }
    return std::nullopt;
}

std::optional<DWORD> MonitorTable::find(DWORD pointer) const {
    for (std::size_t slot = slot_of(pointer); keys_[slot]; slot = (slot + 1) & (slots_ - 1))
        if (keys_[slot] == pointer)
            return values_[slot] - 1;
    return std::nullopt;
}

MonitorEntry MonitorTable::entry(DWORD index) const {
    MonitorEntry result;
    std::memcpy(&result, entries_ + index * sizeof(MonitorEntry), sizeof result);
    return result;
}

void MonitorTable::fill(DWORD index, const MonitorEntry& entry, DWORD sequence) {
    std::memcpy(entries_ + index * sizeof(MonitorEntry), &entry, sizeof entry);
    index_entry(index, entry.dwPointer, sequence);
}

void MonitorTable::index_entry(DWORD index, DWORD pointer, DWORD sequence) {
    set_used(index, true);
    sequences_[index] = sequence;
    std::size_t slot = slot_of(pointer);
    // A pointer that already has a key reuses its slot, so find then returns the entry indexed
    // last.
    while (keys_[slot] && keys_[slot] != pointer)
        slot = (slot + 1) & (slots_ - 1);
    keys_[slot] = pointer;
    values_[slot] = index + 1;
}

// Frees an entry; its key leaves the index by shifting later keys of its run back.
void MonitorTable::clear(DWORD index) {
    // Read before the entry is wiped, since the key is found through it. The entry must be live
    // and indexed, or the search for its key would not end.
    DWORD pointer = entry(index).dwPointer;
    std::memset(entries_ + index * sizeof(MonitorEntry), 0, sizeof(MonitorEntry));
    set_used(index, false);
    std::size_t mask = slots_ - 1;
    std::size_t hole = slot_of(pointer);
    while (keys_[hole] != pointer)
        hole = (hole + 1) & mask;
    for (std::size_t next = (hole + 1) & mask; keys_[next]; next = (next + 1) & mask) {
        std::size_t home = slot_of(keys_[next]);
        // A key stays if its home slot lies after the hole, up to its own place, counted round the
        // ring. With 8 slots and the hole at 7, a key in slot 0 with home 7 moves into the hole,
        // while one with home 0 stays. Otherwise find would stop at the gap and miss keys behind
        // it.
        bool stays = hole < next ? hole < home && home <= next : hole < home || home <= next;
        if (stays)
            continue;
        keys_[hole] = keys_[next];
        values_[hole] = values_[next];
        hole = next;
    }
    keys_[hole] = 0;
    values_[hole] = 0;
}

} // namespace kxmem
