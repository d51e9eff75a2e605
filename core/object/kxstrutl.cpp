/*
 * Wraps the C string and memory functions with fixed edge cases: lengths are 32-bit, limits count
 * the terminator, and memory calls with count 0 touch nothing.
 */
#include "object/kxstatic.h"
#include <kx/core/object/kxstrutl.h>

#include <cstring>

void KxCopyStr(char* dst, const char* src) {
    std::strcpy(dst, src);
}

void KxCopyLimStr(char* dst, const char* src, std::uint32_t n) {
    std::uint32_t i = 0;
    // Testing i + 1 < n avoids the wrap that n - 1 would have at 0. A terminator is written even
    // then, so dst needs at least one byte.
    for (; i + 1 < n && src[i] != '\0'; ++i) {
        dst[i] = src[i];
    }
    dst[i] = '\0';
}

void KxApndStr(char* dst, const char* src) {
    KxCopyStr(dst + KxGetStrLen(dst), src);
}

void KxApndLimStr(char* dst, const char* src, std::uint32_t n) {
    const std::uint32_t length = KxGetStrLen(dst);
    if (length < n) {
        // With "abc" in dst and n 6 the limit is 3: two more characters and the terminator.
        KxCopyLimStr(dst + length, src, n - length);
    }
}

int KxCmpStr(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    // Bytes from 0x80 up sort before ASCII, unlike in strcmp: 0xE9 counts as -23.
    return static_cast<signed char>(*a) - static_cast<signed char>(*b);
}

std::uint32_t KxGetStrLen(const char* s) {
    return static_cast<std::uint32_t>(std::strlen(s));
}

const char* KxFindStrChr(const char* s, char c) {
    // For a zero character strchr would return the address of the terminator; here it counts as
    // not found.
    return c == '\0' ? nullptr : std::strchr(s, c);
}

char* KxFindStrChr(char* s, char c) {
    return c == '\0' ? nullptr : std::strchr(s, c);
}

void KxCopyMem(void* dst, const void* src, std::uint32_t count) {
    if (count != 0) {
        // Unlike memcpy, memmove allows the two blocks to overlap.
        std::memmove(dst, src, count);
    }
}

void KxSetMem(void* dst, std::uint8_t value, std::uint32_t count) {
    if (count != 0) {
        std::memset(dst, value, count);
    }
}

char* KxNearStr(const char* s) {
    char* buffer = KxStaticStrBuf();
    KxCopyLimStr(buffer, s, kKxStaticStrBufSize);
    return buffer;
}
