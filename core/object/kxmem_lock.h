// The lock of the memory manager's shared state: the switches, the managers and the monitor. The
// allocator serves every thread of the process, tasks or not.
#pragma once

#include <atomic>

namespace kxmem {

class SpinLock {
public:
    void lock() {
        while (busy_.exchange(true, std::memory_order_acquire))
            while (busy_.load(std::memory_order_relaxed))
                pause();
    }
    void unlock() { busy_.store(false, std::memory_order_release); }

private:
    static void pause() {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    std::atomic<bool> busy_{false};
};

SpinLock& allocator_lock();

} // namespace kxmem
