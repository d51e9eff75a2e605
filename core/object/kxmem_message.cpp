/*
 * Formats a message in a fixed stack buffer, then shows it in a box or writes it to standard
 * error, depending on the stack segment of the calling thread.
 */
#include "object/kxmem_message.h"

#include <kx/core/object/kxdiag.h>
#include <kx/core/object/kxformat.h>

#include <windows.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace kxmem {
namespace {

constexpr std::size_t message_size = 512;

constinit std::atomic<WORD> process_segment{0};

} // namespace

bool is_task(WORD stack_segment) {
    // Zero means not looked up yet; threads that race here store the same value, so relaxed order
    // is enough.
    WORD process = process_segment.load(std::memory_order_relaxed);
    if (!process) {
        process = GetProcessDataSegment(); // made once, kept for the life of the process
        process_segment.store(process, std::memory_order_relaxed);
    }
    return stack_segment != process;
}

bool in_task() {
    return is_task(GetTaskStackSegment());
}

void show_message(const char* text) {
    // The text goes in as an argument, so a percent sign in it is not read as a format.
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
