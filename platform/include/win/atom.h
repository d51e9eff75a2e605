// KERNEL global atoms: names shared by every task of the session, each with a use count.
#pragma once

#include <win/types.h>

#pragma GCC visibility push(default)

// An integer atom (1 to 0xBFFF) in the place of a name; its value is the atom itself.
inline LPCSTR MAKEINTATOM(WORD atom) {
    return MAKEINTRESOURCE(atom);
}

#define MAXINTATOM 0xC000

// Names compare without regard to case; "#n" (decimal, below MAXINTATOM) names the integer atom n.
// Adding a name that is there already counts one more use of its atom; deleting counts one less,
// and the last removes the name. Integer atoms are always there and never counted.
ATOM GlobalAddAtom(LPCSTR name);  // 0 for an empty or over-long name (255 characters at most)
ATOM GlobalFindAtom(LPCSTR name); // 0 when the name is not there
ATOM GlobalDeleteAtom(ATOM atom); // 0 on success, else the atom
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size); // characters copied (cut to fit); 0 for none

#pragma GCC visibility pop
