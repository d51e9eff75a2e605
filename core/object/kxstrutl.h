// Free functions on zero-terminated strings and memory blocks.
//
// Pointers are flat and lengths are unsigned 32-bit. A block may be larger than 64 KB.
#pragma once

#include <cstdint>

// Copies src with its terminator.
void KxCopyStr(char* dst, const char* src);
// Copies at most n - 1 characters of src and always stores a terminator; with n = 0 only the terminator.
void KxCopyLimStr(char* dst, const char* src, std::uint32_t n);
// Appends src to dst.
void KxApndStr(char* dst, const char* src);
// Appends src to dst, n being the size of the whole destination; a dst of n or more characters is left alone.
void KxApndLimStr(char* dst, const char* src, std::uint32_t n);
// Difference of the first two differing characters taken as signed 8-bit values; 0 when equal.
int KxCmpStr(const char* a, const char* b);
std::uint32_t KxGetStrLen(const char* s);
// First character equal to c, or null; the terminator is never found.
const char* KxFindStrChr(const char* s, char c);
char* KxFindStrChr(char* s, char c);
// Copies count bytes; overlapping blocks are copied correctly.
void KxCopyMem(void* dst, const void* src, std::uint32_t count);
void KxSetMem(void* dst, std::uint8_t value, std::uint32_t count);
// Copies s into the library's static string buffer, cut to the buffer, and returns the buffer. The next
// call overwrites it.
char* KxNearStr(const char* s);
