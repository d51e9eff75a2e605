// Tables of atoms: the session's global table behind the GlobalAtom calls (also for the platform's
// own users, such as DDE), and one table for each data segment behind the local calls.
#pragma once

#include "kernel/profile_text.h"

#include <win/types.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kx::platform {

class AtomTable {
public:
    // The atom that `name` stands for: MAKEINTATOM and "#n" give the integer atom n, a string its
    // entry's atom (added, counting one more use, when `add`); 0 when there is none or the name
    // cannot be an atom.
    ATOM atom_of(LPCSTR name, bool add);
    // One use more of a string atom that is there (an integer atom needs none); false when none.
    bool keep(ATOM atom);
    // One use less of a string atom; false when the atom is none. Integer atoms always succeed.
    bool release(ATOM atom);
    // The name of an atom ("#n" for an integer one); empty when it is none.
    std::string name_of(ATOM atom) const;

private:
    struct Entry {
        std::string name; // empty: the slot is free
        unsigned uses = 0;
    };
    Entry* entry(ATOM atom);
    const Entry* entry(ATOM atom) const;

    std::vector<Entry> entries_; // string atom MAXINTATOM + i
    std::vector<WORD> free_slots_;
    std::unordered_map<std::string, ATOM, CaseBlindHash, CaseBlindEqual> by_name_;
};

// The session's global atoms.
AtomTable& global_atoms();
// The global atom of a name given as a string ("#n" the integer atom n), added when `add`.
ATOM string_atom(LPCSTR name, bool add);
// A name in either form, as window properties take it: a number (an integer atom, or a string atom
// in its place) as it is, a string through the table.
inline ATOM atom_of(LPCSTR name, bool add) {
    return IS_INTRESOURCE(name) ? INTRESOURCE_ID(name) : string_atom(name, add);
}
// One use less of a global string atom; false when the atom is none.
bool release_atom(ATOM atom);

// The local atoms of a data segment go when the segment does.
void forget_local_atoms(WORD segment);

} // namespace kx::platform
