/*
 * Hands out one function-local static array, the same for each caller.
 */
#include "object/kxstatic.h"

char* KxStaticStrBuf() {
    static char buffer[kKxStaticStrBufSize];
    return buffer;
}
