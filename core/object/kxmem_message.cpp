#include <object/kxmem_message.h>

#include <object/kxdiag.h>
#include <object/kxformat.h>

#include <windows.h>

#include <cstdarg>
#include <cstdio>

namespace kxmem {
namespace {

constexpr std::size_t message_size = 512;

} // namespace

bool in_task() {
    return GetTaskStackSegment() != GetProcessDataSegment();
}

void show_message(const char* text) {
    show_formatted("%s", text);
}

void show_formatted(const char* format, ...) {
    char text[message_size];
    va_list args;
    va_start(args, format);
    KxFrmtStrListN(text, sizeof text, format, args);
    va_end(args);
    if (in_task())
        KxDispMsg("%s", text);
    else
        std::fprintf(stderr, "KXCORE: %s\n", text);
}

} // namespace kxmem
