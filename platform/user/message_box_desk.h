// The host's desk of message boxes: how the next boxes are answered, and what every box said.
#pragma once

#include <kxhost.h>

#include <deque>
#include <functional>
#include <vector>

namespace kx::platform {

struct MessageBoxDesk {
    bool on_screen = false; // boxes are modal windows (kxhost::show_message_boxes)
    std::deque<int> queued_answers;
    std::function<int(const kxhost::MessageBoxRecord&)> handler;
    std::vector<kxhost::MessageBoxRecord> records;
};

MessageBoxDesk& message_box_desk();

} // namespace kx::platform
