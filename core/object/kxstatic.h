// The library's static string buffer, shared by KxNearStr and KxGetResString without a caller buffer.
#pragma once

#include <cstddef>

// Bytes in the buffer, terminator included.
inline constexpr std::size_t kKxStaticStrBufSize = 256;

// The buffer; its content lasts until the next call that fills it.
char* KxStaticStrBuf();
