// SQLite's way of testing out of memory: an operation runs with its first allocation failing,
// then its second, and so on until it runs with none failing. Each run must fail cleanly: report
// the failure (or have done its whole work), and leave no memory behind.
#pragma once

#include <windows.h>

#include <functional>
#include <ostream>
#include <string>

namespace kxtest {

// What a run may leave behind: the memory monitor's live allocations and the global blocks.
struct Footprint {
    DWORD allocations;
    std::size_t global_blocks;
    friend bool operator==(const Footprint&, const Footprint&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Footprint& f) {
        return out << f.allocations << " allocations, " << f.global_blocks << " global blocks";
    }
};
Footprint footprint(); // fails the test unless the memory monitor is on (KX_MEMMON=1)

struct FailingOperation {
    std::string name;
    // Runs the operation under the failure: whether it reports success. When it does, it checks
    // that its work is whole; when not, that it said so as it should. It allocates nothing of its
    // own, so that every failure falls inside the calls it makes.
    std::function<bool()> run;
    // Releases what a run made, once nothing fails any more.
    std::function<void()> clean_up = [] {};
};

// Runs the operation once in full, for whatever it makes once and keeps, then with its n-th
// allocation failing for n = 1, 2, ... until a run has none failing, which must succeed. Every
// run, cleaned up, must leave the footprint it found. The message boxes of each run are cleared
// after it. The number of runs in which an allocation failed.
unsigned ExpectCleanFailures(const FailingOperation& operation);

} // namespace kxtest
