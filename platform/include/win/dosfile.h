// KERNEL's DOS file calls. File names are Linux paths, or names on the session's drive C:
// ("C:\WORK\A.TXT", as the common dialogs give them); handles belong to the process.
#pragma once

#include <win/types.h>

#pragma GCC visibility push(default)

// _lopen access and sharing modes (sharing is accepted and not enforced)
#define READ 0
#define WRITE 1
#define READ_WRITE 2
#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
#define OF_SHARE_COMPAT 0x0000
#define OF_SHARE_EXCLUSIVE 0x0010
#define OF_SHARE_DENY_WRITE 0x0020
#define OF_SHARE_DENY_READ 0x0030
#define OF_SHARE_DENY_NONE 0x0040

// _llseek origins
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2

// Creates a file, or empties an existing one, open for reading and writing. Attribute 1 (read-only)
// makes a new file without write permission; the other attributes mean nothing here.
HFILE _lcreat(LPCSTR path, int attribute);
HFILE _lopen(LPCSTR path, int mode);
UINT _lread(HFILE file, void* buffer, UINT bytes);        // bytes read, HFILE_ERROR on failure
UINT _lwrite(HFILE file, const void* buffer, UINT bytes); // bytes written, HFILE_ERROR on failure
LONG _llseek(HFILE file, LONG offset, int origin);        // the new position, HFILE_ERROR on failure
HFILE _lclose(HFILE file);                                // 0, or HFILE_ERROR for a bad handle

#pragma GCC visibility pop
