// KERNEL profile files: WIN.INI in the Windows directory and private initialisation files.
#pragma once

#include <win/types.h>

#pragma GCC visibility push(default)

// Sections and keys are matched ignoring case. A null key lists the section's keys into the
// buffer, each terminated and the list ended by one more terminator; a null section lists the
// sections so. A missing key gives the default (null: ""). The result is cut to fit the buffer
// and always terminated; the count copied is returned, not counting the (last) terminator.
int GetProfileString(LPCSTR appName, LPCSTR keyName, LPCSTR defaultValue, LPSTR returned, int size);
int GetPrivateProfileString(LPCSTR appName, LPCSTR keyName, LPCSTR defaultValue, LPSTR returned, int size,
                            LPCSTR fileName);

// The leading decimal digits of the value; the default when the key is missing or its value does
// not start with a digit; 0 for a negative value.
UINT GetProfileInt(LPCSTR appName, LPCSTR keyName, int defaultValue);
UINT GetPrivateProfileInt(LPCSTR appName, LPCSTR keyName, int defaultValue, LPCSTR fileName);

// Writes "key=value", creating the section and the file as needed. A null value deletes the key,
// a null key the whole section; all three null make the next call read the file from disk again.
// FALSE when the file cannot be written or the names or value would not read back (line breaks,
// '=' in a key, ']' in a section name); the file is then left as it was.
BOOL WriteProfileString(LPCSTR appName, LPCSTR keyName, LPCSTR value);
BOOL WritePrivateProfileString(LPCSTR appName, LPCSTR keyName, LPCSTR value, LPCSTR fileName);

// (Not in Windows.) A number that moves whenever WIN.INI may read differently than before: at every
// change written to a profile file, every flush, every new session. Callers that cache settings of
// WIN.INI read them again only when it moved.
DWORD GetProfileGeneration();

#pragma GCC visibility pop
