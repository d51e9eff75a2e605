// The framework's text formatter.
//
// A conversion is % [flags - + space #] [0] [width|*] [.precision|.*] [l|L] letter, with the letters
// d i u o b x X p c s n e E f g G r %. Integers are 16-bit unless sized with l (32-bit); %p prints a far
// pointer as SSSS:OOOO, %b in base 2, %r a packed fixed-point value (an int then a double). An unknown
// letter stops the formatting: the output is left empty and the result is 0.
#pragma once

#include <kx/core/export.h>

#include <cstdarg>
#include <cstddef>

// Formats into out, which the caller makes large enough; returns the characters stored, terminator not
// counted.
KXCORE_API int KxFrmtStrList(char* out, const char* format, va_list args);
KXCORE_API int KxFrmtStr(char* out, const char* format, ...);

// Bounded forms: at most size - 1 characters are stored and the output is always terminated (a size of 0
// stores nothing). Return the characters stored.
KXCORE_API std::size_t KxFrmtStrListN(char* out, std::size_t size, const char* format, va_list args);
KXCORE_API std::size_t KxFrmtStrN(char* out, std::size_t size, const char* format, ...);
