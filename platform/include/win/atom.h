// KERNEL atoms: names kept in a table, each standing for a 16-bit number. Global atoms are shared
// by every task of the session; local atoms belong to the current data segment.
#pragma once

#include <win/types.h>

#pragma GCC visibility push(default)

// An integer atom (1 to 0xBFFF) in the place of a name; its value is the atom itself.
inline LPCSTR MAKEINTATOM(WORD atom) {
    return MAKEINTRESOURCE(atom);
}

#define MAXINTATOM 0xC000

// Names compare without regard to case and hold 1 to 255 characters; "#n" (decimal, 1 to 0xBFFF)
// names the integer atom n. String atoms are numbered from 0xC000. Adding a name that is there
// already counts one more use of its atom; deleting counts one less, and the last removes the
// name. Integer atoms are always there and never counted.
ATOM GlobalAddAtom(LPCSTR name);                           // 0 for a name that cannot be an atom
ATOM GlobalFindAtom(LPCSTR name);                          // 0 when the name is not there
ATOM GlobalDeleteAtom(ATOM atom);                          // 0 on success, else the atom
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size); // characters copied (cut to fit); 0 for none

// The same for the atoms of the current data segment, which go with the segment.
BOOL InitAtomTable(int size); // the number of hash buckets; the table is also made on first use
ATOM AddAtom(LPCSTR name);
ATOM FindAtom(LPCSTR name);
ATOM DeleteAtom(ATOM atom);
UINT GetAtomName(ATOM atom, LPSTR buffer, int size);

#pragma GCC visibility pop
