#include "kernel/atom_table.h"

#include "kernel/profile_text.h"
#include "kernel/session.h"

#include <win/atom.h>

#include <charconv>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kx::platform {
namespace {

constexpr std::size_t longest_name = 255;

struct AtomTable {
    struct Entry {
        std::string name; // empty: the slot is free
        unsigned uses = 0;
    };

    std::mutex lock;
    std::vector<Entry> entries; // string atom MAXINTATOM + i
    std::vector<WORD> free_slots;
    std::unordered_map<std::string, WORD, CaseBlindHash, CaseBlindEqual> by_name;

    Entry* entry(ATOM atom) {
        if (atom < MAXINTATOM || std::size_t(atom - MAXINTATOM) >= entries.size())
            return nullptr;
        Entry& found = entries[atom - MAXINTATOM];
        return found.uses ? &found : nullptr;
    }
};

AtomTable& table() {
    return session_local<AtomTable>();
}

// The integer atom that "#n" names, 0 when the name is no such number.
ATOM integer_name(std::string_view name) {
    if (name.size() < 2 || name[0] != '#')
        return 0;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), value);
    return error == std::errc{} && end == name.data() + name.size() && value > 0 && value < MAXINTATOM
               ? static_cast<ATOM>(value)
               : 0;
}

} // namespace

ATOM string_atom(LPCSTR name, bool add) {
    const std::string_view text(name);
    if (ATOM number = integer_name(text))
        return number;
    if (text.empty() || text.size() > longest_name)
        return 0;
    AtomTable& atoms = table();
    std::lock_guard guard(atoms.lock);
    if (const auto found = atoms.by_name.find(text); found != atoms.by_name.end()) {
        if (add)
            ++atoms.entries[found->second - MAXINTATOM].uses;
        return found->second;
    }
    if (!add)
        return 0;
    WORD slot;
    if (!atoms.free_slots.empty()) {
        slot = atoms.free_slots.back();
        atoms.free_slots.pop_back();
    } else if (atoms.entries.size() < 0x10000 - MAXINTATOM) {
        slot = static_cast<WORD>(atoms.entries.size());
        atoms.entries.emplace_back();
    } else {
        return 0;
    }
    atoms.entries[slot] = {std::string(text), 1};
    const auto atom = static_cast<ATOM>(MAXINTATOM + slot);
    atoms.by_name.emplace(std::string(text), atom);
    return atom;
}

bool release_atom(ATOM atom) {
    if (atom < MAXINTATOM)
        return atom != 0;
    AtomTable& atoms = table();
    std::lock_guard guard(atoms.lock);
    AtomTable::Entry* entry = atoms.entry(atom);
    if (!entry)
        return false;
    if (--entry->uses == 0) {
        atoms.by_name.erase(entry->name);
        entry->name.clear();
        atoms.free_slots.push_back(static_cast<WORD>(atom - MAXINTATOM));
    }
    return true;
}

} // namespace kx::platform

using namespace kx::platform;

namespace {

// MAKEINTATOM names only the integer atoms.
bool is_atom_name(LPCSTR name) {
    return name && (!IS_INTRESOURCE(name) || INTRESOURCE_ID(name) < MAXINTATOM);
}

} // namespace

ATOM GlobalAddAtom(LPCSTR name) {
    return is_atom_name(name) ? atom_of(name, true) : 0;
}

ATOM GlobalFindAtom(LPCSTR name) {
    return is_atom_name(name) ? atom_of(name, false) : 0;
}

ATOM GlobalDeleteAtom(ATOM atom) {
    return release_atom(atom) ? 0 : atom;
}

UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size) {
    if (!buffer || size <= 0 || atom == 0)
        return 0;
    std::string name;
    if (atom < MAXINTATOM) {
        name = "#" + std::to_string(atom);
    } else {
        AtomTable& atoms = table();
        std::lock_guard guard(atoms.lock);
        const AtomTable::Entry* entry = atoms.entry(atom);
        if (!entry)
            return 0;
        name = entry->name;
    }
    const std::size_t copied = std::min(name.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, name.data(), copied);
    buffer[copied] = '\0';
    return static_cast<UINT>(copied);
}
