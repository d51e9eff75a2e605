// Undoes a change unless the work it belongs to completes: when an allocation fails further on, the
// exception unwinds through the rollback, so that the change does not stay behind half made.
#pragma once

#include <utility>

namespace kx::platform {

template <class Undo> class Rollback {
public:
    explicit Rollback(Undo undo) : undo_(std::move(undo)) {}
    ~Rollback() {
        if (!done_)
            undo_();
    }
    Rollback(const Rollback&) = delete;
    Rollback& operator=(const Rollback&) = delete;

    void commit() { done_ = true; }

private:
    Undo undo_;
    bool done_ = false;
};

} // namespace kx::platform
