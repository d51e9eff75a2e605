// The text of an edit control, kept as Windows 3.x keeps it: zero-terminated in a moveable block
// of a local heap, the one of the data segment the control was created with (its hInstance), or
// of a segment of its own when that is no heap. EM_GETHANDLE hands out the block.
#pragma once

#include <win/memory.h>

#include <string_view>

namespace kx::platform::edit {

class TextStore {
public:
    explicit TextStore(HINSTANCE instance);
    ~TextStore();
    TextStore(const TextStore&) = delete;
    TextStore& operator=(const TextStore&) = delete;

    bool valid() const { return bool(handle_); }
    std::string_view text() const; // valid until the next change
    int size() const { return length_; }

    // Replaces [start, end) with the text; false (and nothing changed) when the heap is full.
    bool replace(int start, int end, std::string_view with);
    bool assign(std::string_view with) { return replace(0, length_, with); }

    HLOCAL handle() const { return handle_; }
    WORD segment() const { return segment_; }
    // Takes over a block of the same heap (EM_SETHANDLE); the one it had stays the caller's.
    void adopt(HLOCAL block);

private:
    bool reserve(int bytes);

    WORD segment_ = 0;
    HGLOBAL own_segment_; // when the instance had no heap to offer
    HLOCAL handle_;
    int capacity_ = 0; // the bytes asked for
    int length_ = 0;
};

} // namespace kx::platform::edit
