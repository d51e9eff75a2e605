/*
 * Passes clipboard text between the session and the host's desktop, and does nothing either way
 * while the sharing option is off.
 */
#include "user/desktop_clipboard.h"

#include "display/session_display.h"
#include "kernel/session.h"

#include <win/memory.h>

#include <cstring>

namespace kx::platform {

namespace {

bool shared() {
    return session_options().share_clipboard_text;
}

} // namespace

std::optional<std::string> new_desktop_text() {
    return shared() ? display_backend().desktop_text() : std::nullopt;
}

void give_text_to_desktop(HANDLE text) {
    if (!shared())
        return;
    const HGLOBAL memory(text.value());
    const auto* bytes = static_cast<const char*>(GlobalLock(memory));
    if (!bytes)
        return;
    // The text ends at its first zero or at the end of the block, so a block without a terminator
    // is not overrun.
    display_backend().offer_text(std::string(bytes, strnlen(bytes, GlobalSize(memory))));
    GlobalUnlock(memory);
}

} // namespace kx::platform
