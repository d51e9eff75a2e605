/*
 * Keeps a task's posted messages in order and hands out the first one a filter accepts; quit is a
 * flag rather than an entry, turned into a message only when no posted one matches.
 */
#include "user/queue.h"

namespace kx::platform {

bool MessageFilter::accepts(const MSG& msg) const {
    if (window && msg.hwnd != window)
        return false;
    // Bounds of 0 and 0 switch the range check off; otherwise both ends are included.
    return (first == 0 && last == 0) || (msg.message >= first && msg.message <= last);
}

void MessageQueue::post_quit(int exit_code) {
    quit_posted_ = true;
    quit_code_ = exit_code;
}

// The quit message passes every window filter, so that a loop bound to one window still ends.
std::optional<MSG> MessageQueue::quit_message(const MessageFilter& filter) const {
    if (!quit_posted_)
        return std::nullopt;
    MSG quit{};
    quit.message = WM_QUIT;
    quit.wParam = static_cast<WPARAM>(quit_code_);
    // The number range still counts, so quit stays pending behind a filter for mouse messages
    // alone.
    MessageFilter range{HWND(), filter.first, filter.last};
    return range.accepts(quit) ? std::optional(quit) : std::nullopt;
}

std::optional<MSG> MessageQueue::take(const MessageFilter& filter, bool remove) {
    for (auto it = posted_.begin(); it != posted_.end(); ++it) {
        if (filter.accepts(*it)) {
            MSG msg = *it;
            if (remove)
                posted_.erase(it);
            return msg;
        }
    }
    auto quit = quit_message(filter);
    // A look without removal leaves the flag set, so quit is found again; taking it clears the
    // flag.
    if (quit && remove)
        quit_posted_ = false;
    return quit;
}

bool MessageQueue::has_message(const MessageFilter& filter) const {
    for (const MSG& msg : posted_)
        if (filter.accepts(msg))
            return true;
    return quit_message(filter).has_value();
}

} // namespace kx::platform
