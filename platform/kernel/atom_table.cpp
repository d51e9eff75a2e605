/*
 * Hands out reference-counted atoms for names, from one global table per session and one local
 * table per data segment. The API functions pick a table and pass the work to AtomTable, where a
 * name is tried as an integer atom, then as "#n", and last as a string looked up in by_name_. A
 * string atom is MAXINTATOM plus its slot in entries_, so atoms convert to slots and back by
 * arithmetic alone. entries_, by_name_ and free_slots_ must change together: a slot in use has a
 * nonzero count and a by_name_ entry, and a released one waits in free_slots_.
 */
#include "kernel/atom_table.h"
#include "entry_points.h"

#include "kernel/session.h"

#include <win/atom.h>
#include <win/kernel.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

namespace kx::platform {
namespace {

constexpr std::size_t longest_name = 255;
constexpr std::size_t string_atom_count = 0x10000 - MAXINTATOM;

bool is_integer_atom(ATOM atom) {
    return atom > 0 && atom < MAXINTATOM;
}

// "#n" names the integer atom n; a number out of range makes no atom at all.
struct Spelled {
    bool is_number = false;
    ATOM atom = 0;
};
// The whole rest of the name must be digits to count as a number. "#12" gives atom 12, while
// "#12x" is left to be an ordinary string. "#0" or a value too large for unsigned is still a
// number, with atom 0, because from_chars consumes all the digits even on overflow.
Spelled spelled_number(std::string_view name) {
    if (name.size() < 2 || name[0] != '#')
        return {};
    unsigned value = 0;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data() + 1, end, value);
    if (stop != end)
        return {};
    const bool in_range = error == std::errc{} && value > 0 && value < MAXINTATOM;
    return {true, in_range ? static_cast<ATOM>(value) : ATOM(0)};
}

} // namespace

AtomTable::Entry* AtomTable::entry(ATOM atom) {
    // The as_const cast selects the const overload; without it this function would call itself.
    return const_cast<Entry*>(std::as_const(*this).entry(atom));
}

const AtomTable::Entry* AtomTable::entry(ATOM atom) const {
    // The first test also protects the subtraction, which would go negative for an integer atom.
    if (atom < MAXINTATOM || std::size_t(atom - MAXINTATOM) >= entries_.size())
        return nullptr;
    const Entry& found = entries_[atom - MAXINTATOM];
    return found.uses ? &found : nullptr;
}

ATOM AtomTable::atom_of(LPCSTR name, bool add) {
    if (!name)
        return 0;
    if (IS_INTRESOURCE(name))
        return is_integer_atom(INTRESOURCE_ID(name)) ? INTRESOURCE_ID(name) : ATOM(0);
    const std::string_view text(name);
    if (const Spelled number = spelled_number(text); number.is_number)
        return number.atom;
    if (text.empty() || text.size() > longest_name)
        return 0;
    if (const auto found = by_name_.find(text); found != by_name_.end()) {
        // Only adding counts a use, so a find needs no matching release. The entry exists because
        // by_name_ lists live slots only.
        if (add)
            ++entry(found->second)->uses;
        return found->second;
    }
    if (!add)
        return 0;
    WORD slot;
    // Freed slots are reused before the vector grows, so an atom value can later stand for another
    // name.
    if (!free_slots_.empty()) {
        slot = free_slots_.back();
        free_slots_.pop_back();
    } else if (entries_.size() < string_atom_count) {
        slot = static_cast<WORD>(entries_.size());
        entries_.emplace_back();
    } else {
        return 0; // the table is full
    }
    entries_[slot] = {std::string(text), 1};
    const auto atom = static_cast<ATOM>(MAXINTATOM + slot);
    by_name_.emplace(std::string(text), atom);
    return atom;
}

bool AtomTable::keep(ATOM atom) {
    if (is_integer_atom(atom))
        return true;
    Entry* found = entry(atom);
    if (!found)
        return false;
    ++found->uses;
    return true;
}

bool AtomTable::release(ATOM atom) {
    if (is_integer_atom(atom))
        return true;
    Entry* found = entry(atom);
    if (!found)
        return false;
    if (--found->uses == 0) {
        // The erase needs the name as its key, so it has to come before the clear.
        by_name_.erase(found->name);
        found->name.clear();
        free_slots_.push_back(static_cast<WORD>(atom - MAXINTATOM));
    }
    return true;
}

std::string AtomTable::name_of(ATOM atom) const {
    if (is_integer_atom(atom))
        return "#" + std::to_string(atom);
    const Entry* found = entry(atom);
    return found ? found->name : std::string();
}

AtomTable& global_atoms() {
    return session_local<AtomTable>();
}

ATOM string_atom(LPCSTR name, bool add) {
    return global_atoms().atom_of(name, add);
}

bool release_atom(ATOM atom) {
    return global_atoms().release(atom);
}

namespace {

struct LocalAtomTables {
    std::unordered_map<WORD, AtomTable> by_segment;
};

AtomTable& local_atoms() {
    // Indexing creates a segment's table on first use, so the local calls work even without
    // InitAtomTable.
    return session_local<LocalAtomTables>().by_segment[GetCurrentDataSegment()];
}

UINT copy_name(const std::string& name, LPSTR buffer, int size) {
    if (!buffer || size <= 0 || name.empty())
        return 0;
    // One byte is kept for the terminator: "Hello" with size 4 is stored as "Hel" and returns 3.
    const std::size_t copied = std::min(name.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, name.data(), copied);
    buffer[copied] = '\0';
    return static_cast<UINT>(copied);
}

} // namespace

void forget_local_atoms(WORD segment) {
    if (current_session())
        session_local<LocalAtomTables>().by_segment.erase(segment);
}

} // namespace kx::platform

using namespace kx::platform;

ATOM kx::api::GlobalAddAtom(LPCSTR name) {
    return global_atoms().atom_of(name, true);
}

ATOM kx::api::GlobalFindAtom(LPCSTR name) {
    return global_atoms().atom_of(name, false);
}

ATOM kx::api::GlobalDeleteAtom(ATOM atom) {
    // Success is reported as 0 and failure by handing the atom back.
    return global_atoms().release(atom) ? 0 : atom;
}

UINT kx::api::GlobalGetAtomName(ATOM atom, LPSTR buffer, int size) {
    return copy_name(global_atoms().name_of(atom), buffer, size);
}

BOOL kx::api::InitAtomTable(int size) {
    if (size <= 0)
        return FALSE;
    local_atoms(); // the hash map sizes itself; the table only has to exist
    return TRUE;
}

ATOM kx::api::AddAtom(LPCSTR name) {
    return local_atoms().atom_of(name, true);
}

ATOM kx::api::FindAtom(LPCSTR name) {
    return local_atoms().atom_of(name, false);
}

ATOM kx::api::DeleteAtom(ATOM atom) {
    return local_atoms().release(atom) ? 0 : atom;
}

UINT kx::api::GetAtomName(ATOM atom, LPSTR buffer, int size) {
    return copy_name(local_atoms().name_of(atom), buffer, size);
}
