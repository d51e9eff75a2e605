// Basic types of the Windows 3.x API on a flat 64-bit address space.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#pragma GCC visibility push(default)

// Segment and calling-convention keywords of 16-bit code compile to nothing.
#define FAR
#define NEAR
#define far
#define near
#define huge
#define PASCAL
#define pascal
#define CALLBACK
#define WINAPI
#define _export
#define _far
#define _near
#define _pascal

#ifndef NULL
#define NULL nullptr
#endif

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using UINT = std::uint16_t; // 16 bits, as on Windows 3.x
using BOOL = int;
using CHAR = char;
using WCHAR = char16_t;

using WPARAM = std::uint16_t; // 16 bits, as on Windows 3.x
using LPARAM = std::intptr_t; // pointer-sized: messages carry pointers
using LRESULT = std::intptr_t;
using ATOM = std::uint16_t;
using COLORREF = std::uint32_t;

using LPSTR = char*;
using LPCSTR = const char*;
using NPSTR = char*;
using PSTR = char*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPBYTE = BYTE*;
using LPWORD = WORD*;
using LPDWORD = DWORD*;
using LPLONG = LONG*;
using LPINT = int*;
using LPBOOL = BOOL*;

#define TRUE 1
#define FALSE 0

constexpr WORD LOWORD(std::intptr_t l) {
    return static_cast<WORD>(static_cast<DWORD>(l) & 0xFFFF);
}
constexpr WORD HIWORD(std::intptr_t l) {
    return static_cast<WORD>((static_cast<DWORD>(l) >> 16) & 0xFFFF);
}
constexpr BYTE LOBYTE(WORD w) {
    return static_cast<BYTE>(w & 0xFF);
}
constexpr BYTE HIBYTE(WORD w) {
    return static_cast<BYTE>((w >> 8) & 0xFF);
}
constexpr WORD MAKEWORD(BYTE low, BYTE high) {
    return static_cast<WORD>(low | (high << 8));
}
constexpr LONG MAKELONG(WORD low, WORD high) {
    return static_cast<LONG>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
    return MAKELONG(low, high);
}
constexpr LRESULT MAKELRESULT(WORD low, WORD high) {
    return MAKELONG(low, high);
}

// A handle out of one of the platform's typed handle tables, 16 bits as on Windows 3.x (the DDE
// management library's are 32); 0 means none. Distinct handle kinds do not convert into each other;
// a kind may name a more general kind (HPEN -> HGDIOBJ) to which it converts implicitly.
template <class Tag, class General = void, class Value = WORD> class WinHandle {
public:
    constexpr WinHandle() = default;
    constexpr WinHandle(std::nullptr_t) {}
    constexpr explicit WinHandle(Value value) : value_(value) {}
    // Any integer, so that a literal 0 names the value rather than the null handle ambiguously.
    template <std::integral I>
    requires(!std::is_same_v<I, Value>) constexpr explicit WinHandle(I value)
        : value_(static_cast<Value>(value)) {}

    constexpr Value value() const { return value_; }
    constexpr explicit operator Value() const { return value_; }
    constexpr explicit operator bool() const { return value_ != 0; }
    constexpr bool operator!() const { return value_ == 0; }

    // Widening to the general kind.
    template <class G = General>
    requires(!std::is_same_v<G, void>) constexpr operator G() const { return G(value_); }

    friend constexpr bool operator==(WinHandle a, WinHandle b) { return a.value_ == b.value_; }
    friend constexpr auto operator<=>(WinHandle a, WinHandle b) { return a.value_ <=> b.value_; }

private:
    Value value_ = 0;
};

#define KX_DECLARE_HANDLE(name) using name = WinHandle<struct name##Tag>
#define KX_DECLARE_HANDLE_OF(name, general) using name = WinHandle<struct name##Tag, general>

KX_DECLARE_HANDLE(HANDLE);
KX_DECLARE_HANDLE(HINSTANCE);
using HMODULE = HINSTANCE;
KX_DECLARE_HANDLE(HTASK);
KX_DECLARE_HANDLE(HGLOBAL);
KX_DECLARE_HANDLE(HLOCAL);
KX_DECLARE_HANDLE(HRSRC);
KX_DECLARE_HANDLE(HWND);
KX_DECLARE_HANDLE(HMENU);
KX_DECLARE_HANDLE(HACCEL);
KX_DECLARE_HANDLE(HICON);
using HCURSOR = HICON;
KX_DECLARE_HANDLE(HDC);
KX_DECLARE_HANDLE(HGDIOBJ);
KX_DECLARE_HANDLE_OF(HPEN, HGDIOBJ);
KX_DECLARE_HANDLE_OF(HBRUSH, HGDIOBJ);
KX_DECLARE_HANDLE_OF(HFONT, HGDIOBJ);
KX_DECLARE_HANDLE_OF(HBITMAP, HGDIOBJ);
KX_DECLARE_HANDLE_OF(HRGN, HGDIOBJ);
KX_DECLARE_HANDLE_OF(HPALETTE, HGDIOBJ);
KX_DECLARE_HANDLE(HHOOK);

using HFILE = int; // DOS file handle, HFILE_ERROR when a call fails
#define HFILE_ERROR (-1)

using FARPROC = void (*)();

struct POINT {
    int x;
    int y;
};
using LPPOINT = POINT*;

struct RECT {
    int left;
    int top;
    int right;
    int bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

struct SIZE {
    int cx;
    int cy;
};
using LPSIZE = SIZE*;

// Integer resource and procedure names: a pointer value below 0x10000 is a number.
inline LPSTR MAKEINTRESOURCE(WORD id) {
    return reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(id));
}
inline bool IS_INTRESOURCE(LPCSTR name) {
    return reinterpret_cast<std::uintptr_t>(name) < 0x10000;
}
inline WORD INTRESOURCE_ID(LPCSTR name) {
    return static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
}

#pragma GCC visibility pop
