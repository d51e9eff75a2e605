// The memory monitor's table: entries of 9 bytes in a shareable global block, as the dump and the
// report read them, with an index beside it so that finding a free entry or a pointer's entry
// takes no walk of the table.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

namespace kxmem {

#pragma pack(push, 1)
struct MonitorEntry {
    DWORD dwPointer; // selector:offset; 0: the entry is free
    WORD wSize;
    BYTE bKind; // 0 local, 1 global, 2 the platform's own records
    WORD wSequence;
};
#pragma pack(pop)
static_assert(sizeof(MonitorEntry) == 9);

class MonitorTable {
public:
    bool exists() const { return entries_ != nullptr; }
    DWORD capacity() const { return capacity_; }

    bool create(DWORD capacity);
    void destroy();
    bool grow(DWORD more); // false when the table could not be reallocated; it stays as it was

    std::optional<DWORD> first_free() const;
    std::optional<DWORD> find(DWORD pointer) const;
    MonitorEntry entry(DWORD index) const;
    // `sequence` is the entry's number in full; the entry keeps its low 16 bits.
    void fill(DWORD index, const MonitorEntry& entry, DWORD sequence);
    void clear(DWORD index);

    // f(entry, its number in full) for every entry in use.
    template <class F> void for_each_live(F&& f) const {
        for (DWORD index = 0; index < capacity_; ++index) {
            MonitorEntry live = entry(index);
            if (live.dwPointer)
                f(live, sequences_[index]);
        }
    }

private:
    bool build_index(const DWORD* old_sequences);
    void index_entry(DWORD index, DWORD pointer, DWORD sequence);
    void set_used(DWORD index, bool used);
    std::size_t slot_of(DWORD pointer) const;

    HGLOBAL table_;
    std::byte* entries_ = nullptr;
    DWORD capacity_ = 0;
    // The index: a bit per entry, a bit per full word of those, each entry's number in full, and
    // pointer -> entry + 1 by open addressing, all in one global block.
    HGLOBAL index_;
    std::uint64_t* used_ = nullptr;
    std::uint64_t* full_words_ = nullptr;
    DWORD* sequences_ = nullptr;
    DWORD* keys_ = nullptr;
    DWORD* values_ = nullptr;
    std::size_t words_ = 0;
    std::size_t summary_words_ = 0;
    std::size_t slots_ = 0;
};

} // namespace kxmem
