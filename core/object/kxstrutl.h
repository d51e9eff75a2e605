// Free functions on zero-terminated strings and memory blocks.
//
// Pointers are flat and lengths are unsigned 32-bit. A block may be larger than 64 KB.
#pragma once

#include <kx/core/export.h>

#include <cstdint>

// Copies src with its terminator.
KXCORE_API void KxCopyStr(char* dst, const char* src);
// Copies at most n - 1 characters of src and always stores a terminator; with n = 0 only the terminator.
KXCORE_API void KxCopyLimStr(char* dst, const char* src, std::uint32_t n);
// Appends src to dst.
KXCORE_API void KxApndStr(char* dst, const char* src);
// Appends src to dst, n being the size of the whole destination; a dst of n or more characters is left alone.
KXCORE_API void KxApndLimStr(char* dst, const char* src, std::uint32_t n);
// Difference of the first two differing characters taken as signed 8-bit values; 0 when equal.
KXCORE_API int KxCmpStr(const char* a, const char* b);
KXCORE_API std::uint32_t KxGetStrLen(const char* s);
// First character equal to c, or null; the terminator is never found.
KXCORE_API const char* KxFindStrChr(const char* s, char c);
KXCORE_API char* KxFindStrChr(char* s, char c);
// Copies count bytes; overlapping blocks are copied correctly.
KXCORE_API void KxCopyMem(void* dst, const void* src, std::uint32_t count);
KXCORE_API void KxSetMem(void* dst, std::uint8_t value, std::uint32_t count);
// Copies s into the library's static string buffer, cut to the buffer, and returns the buffer. The next
// call overwrites it.
KXCORE_API char* KxNearStr(const char* s);
