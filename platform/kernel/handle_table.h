// A table of objects addressed by 16-bit handles. Values are handed out in rising order and only
// reused after the whole range has been used once, so a stale handle finds nothing.
#pragma once

#include <win/types.h>

#include <memory>
#include <vector>

namespace kx::platform {

template <class Handle, class Object> class HandleTable {
public:
    explicit HandleTable(WORD first = 1, WORD step = 1) : first_(first), step_(step), next_(first) {}

    Handle add(std::unique_ptr<Object> object) {
        if (count_ == capacity())
            return Handle();
        while (slot(next_))
            advance();
        WORD value = next_;
        advance();
        if (slots_.size() <= value)
            slots_.resize(value + 1u);
        slots_[value] = std::move(object);
        ++count_;
        return Handle(value);
    }

    // Files an object under a value handed out elsewhere; false when the value is taken.
    bool put(Handle handle, std::unique_ptr<Object> object) {
        WORD value = handle.value();
        if (!value || slot(value))
            return false;
        if (slots_.size() <= value)
            slots_.resize(value + 1u);
        slots_[value] = std::move(object);
        ++count_;
        return true;
    }

    Object* find(Handle handle) const {
        WORD value = handle.value();
        return value < slots_.size() ? slots_[value].get() : nullptr;
    }

    std::unique_ptr<Object> remove(Handle handle) {
        Object* object = find(handle);
        if (!object)
            return nullptr;
        --count_;
        return std::move(slots_[handle.value()]);
    }

    std::size_t size() const { return count_; }

    template <class F> void for_each(F&& f) const {
        for (std::size_t value = 0; value < slots_.size(); ++value)
            if (slots_[value])
                f(Handle(static_cast<WORD>(value)), *slots_[value]);
    }

private:
    std::size_t capacity() const { return (0xFFFFu - first_) / step_ + 1u; }
    Object* slot(WORD value) const { return value < slots_.size() ? slots_[value].get() : nullptr; }
    void advance() {
        unsigned next = unsigned(next_) + step_;
        next_ = next > 0xFFFFu ? first_ : static_cast<WORD>(next);
    }

    WORD first_;
    WORD step_;
    WORD next_;
    std::size_t count_ = 0;
    std::vector<std::unique_ptr<Object>> slots_;
};

} // namespace kx::platform
