// A task's message queue: posted messages, the quit flag, and messages sent from other tasks.
#pragma once

#include <win/user.h>

#include <deque>
#include <memory>
#include <optional>

namespace kx::platform {

class Task;

struct MessageFilter {
    HWND window;
    UINT first;
    UINT last;

    bool accepts(const MSG& msg) const;
};

// A message sent from another task, waiting for the receiving task to handle it.
struct SentMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result = 0;
    bool done = false;
};

class MessageQueue {
public:
    void post(const MSG& msg) { posted_.push_back(msg); }
    void post_next(const MSG& msg) { posted_.push_front(msg); }
    void post_quit(int exit_code);

    // The first message the filter accepts, taken out of the queue when `remove` is set.
    std::optional<MSG> take(const MessageFilter& filter, bool remove);
    bool has_message(const MessageFilter& filter) const;

    std::deque<std::shared_ptr<SentMessage>>& incoming() { return incoming_; }

    MSG last_retrieved{};

private:
    std::optional<MSG> quit_message(const MessageFilter& filter) const;

    std::deque<MSG> posted_;
    bool quit_posted_ = false;
    int quit_code_ = 0;
    std::deque<std::shared_ptr<SentMessage>> incoming_;
};

} // namespace kx::platform
