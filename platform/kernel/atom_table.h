// The session's global atoms, behind the GlobalAtom calls, for the platform's own users as well
// (window properties).
#pragma once

#include <win/types.h>

namespace kx::platform {

// The atom that `name` stands for: one given in the integer form (MAKEINTATOM, or a string atom's
// number in its place) as it is, "#n" as the integer atom n, a string's when it is in the table
// (added, counting one more use, when `add`); 0 when there is none.
ATOM string_atom(LPCSTR name, bool add);
inline ATOM atom_of(LPCSTR name, bool add) {
    return IS_INTRESOURCE(name) ? INTRESOURCE_ID(name) : string_atom(name, add);
}
// One use less of a string atom; false when the atom is none.
bool release_atom(ATOM atom);

} // namespace kx::platform
