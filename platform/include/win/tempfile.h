// KERNEL: temporary file names.
#pragma once

#include <win/types.h>

#pragma GCC visibility push(default)

#define TF_FORCEDRIVE 0x80

// Size of the buffer GetTempFileName writes its name into.
constexpr int KX_TEMP_NAME_SIZE = 144;

// Composes "<temporary directory>/<prefix>uuuu.TMP" (up to three characters of the prefix, uuuu the
// unique number in upper-case hexadecimal) into `tempFileName`, which holds KX_TEMP_NAME_SIZE bytes.
// With `unique` 0 the platform picks a number whose file does not exist yet and creates the file empty;
// otherwise the name is only composed. The drive letter is ignored: the session has one temporary
// directory. Returns the number used, 0 when no name could be made.
int GetTempFileName(BYTE driveLetter, LPCSTR prefixString, UINT unique, LPSTR tempFileName);

#pragma GCC visibility pop
