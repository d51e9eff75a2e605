/*
 * Shows formatted error messages and answers questions about versions, screen size and resource
 * strings. The message functions differ in whether they take a module, an owner window or a string
 * resource as format; each collects its variable arguments and passes them to show_error, which
 * formats them and opens the error box. Screen sizes come from the shared library state.
 */
#include <kx/core/object/kxdiag.h>

#include "object/kxstatic.h"
#include <kx/core/app/kxlibrary.h>
#include <kx/core/app/kxmodule.h>
#include <kx/core/object/kxformat.h>
#include <kx/core/object/kxmsgbox.h>

#include <windows.h>

namespace {

constexpr int framework_version = 222;
constexpr std::size_t message_size = 512;
constexpr unsigned short resource_format_length = 80;

void show_error(KxModule* module, KxWindow* owner, const char* format, va_list args) {
    char text[message_size];
    KxFrmtStrListN(text, sizeof text, format, args);
    KxErrorBox box(text, owner, module);
}

} // namespace

int KxGetVersionNumber() {
    return framework_version;
}

int KxGetWindowsVersion() {
    DWORD version = GetVersion();
    // GetVersion keeps the major number in the low byte and the minor in the next: 3.10 gives 3 *
    // 100 + 10 = 310.
    return LOBYTE(LOWORD(version)) * 100 + HIBYTE(LOWORD(version));
}

int KxGetScreenWidth() {
    return KxLibraryState().screen_width;
}
int KxGetScreenHeight() {
    return KxLibraryState().screen_height;
}

char* KxGetResString(unsigned short id, char* buffer, unsigned short max, KxModule* module) {
    if (!buffer) {
        buffer = KxStaticStrBuf();
        // Lowering max keeps the terminator at buffer[max] inside the static buffer. A caller's
        // own buffer gets no such limit and must really hold max + 1 bytes.
        if (max >= kKxStaticStrBufSize)
            max = static_cast<unsigned short>(kKxStaticStrBufSize - 1);
    }
    HINSTANCE instance = module ? HINSTANCE(module->GetHandle()) : HINSTANCE();
    LoadString(instance, id, buffer, max);
    buffer[max] = '\0';
    return buffer;
}

void KxDispMsg(const char* format, ...) {
    va_list args;
    va_start(args, format);
    show_error(nullptr, nullptr, format, args);
    va_end(args);
}

void KxDispMsg(KxWindow* owner, const char* format, ...) {
    va_list args;
    va_start(args, format);
    show_error(nullptr, owner, format, args);
    va_end(args);
}

void KxDispAppMsg(KxModule* module, const char* format, ...) {
    va_list args;
    va_start(args, format);
    show_error(module, nullptr, format, args);
    va_end(args);
}

void KxDispAppMsg(KxModule* module, KxWindow* owner, const char* format, ...) {
    va_list args;
    va_start(args, format);
    show_error(module, owner, format, args);
    va_end(args);
}

void KxDispResMsg(unsigned short id, KxModule* module, ...) {
    va_list args;
    va_start(args, module);
    // The resource string is itself the format, so its conversions must match the arguments passed
    // after the module. It sits in the static buffer while show_error expands it into a separate
    // local one.
    show_error(module, nullptr, KxGetResString(id, nullptr, resource_format_length, module), args);
    va_end(args);
}

void KxDispResMsg(KxWindow* owner, unsigned short id, KxModule* module, ...) {
    va_list args;
    va_start(args, module);
    show_error(module, owner, KxGetResString(id, nullptr, resource_format_length, module), args);
    va_end(args);
}
