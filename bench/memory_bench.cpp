// The memory manager against the C library's malloc and free, side by side: the same workloads on
// both, outside a session and on the host task of one (where every program runs), and the ratios of
// their times at the end (with the monitor off). The manager hands out zeroed blocks, so calloc, which
// does too, is the fair peer: its ratio carries the target, the one to malloc is printed beside it.
#include <kx/core/object/kxmem.h>
#include <kxhost.h>

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

struct Framework {
    static void* allocate(std::size_t size) { return KxAllocMem(size); }
    static void release(void* p) { KxFreeMem(p); }
};

struct CLibrary {
    static void* allocate(std::size_t size) { return std::malloc(size); }
    static void release(void* p) { std::free(p); }
};

struct CLibraryZeroed {
    static void* allocate(std::size_t size) { return std::calloc(1, size); }
    static void release(void* p) { std::free(p); }
};

// Where the allocations run: a thread outside every session, or the host task of a session.
struct Outside {};
struct InSession {
    kxhost::Session session{kxhost::SessionOptions{.clock = kxhost::ClockMode::virtual_time}};
};

// One allocation step of a workload: which slot, and what size goes there.
struct Step {
    std::size_t slot;
    std::size_t size;
};

std::vector<Step> random_steps(std::size_t count, std::size_t slots, std::size_t smallest,
                               std::size_t largest) {
    std::mt19937 random(1993);
    std::uniform_int_distribution<std::size_t> slot(0, slots - 1);
    std::uniform_int_distribution<std::size_t> size(smallest, largest);
    std::vector<Step> steps(count);
    for (Step& step : steps)
        step = {slot(random), size(random)};
    return steps;
}

void* touched(void* p) {
    static_cast<volatile char*>(p)[0] = 1;
    return p;
}

// Objects of 16 to 1024 bytes, allocated and freed in random order among 1000 slots.
template <class Allocator, class Place> void MixedSizes(benchmark::State& state) {
    [[maybe_unused]] Place place;
    const auto steps = random_steps(1 << 16, 1000, 16, 1024);
    std::vector<void*> slots(1000, nullptr);
    std::size_t at = 0;
    for (auto _ : state) {
        const Step& step = steps[at++ & (steps.size() - 1)];
        if (slots[step.slot])
            Allocator::release(slots[step.slot]);
        slots[step.slot] = touched(Allocator::allocate(step.size));
    }
    for (void* p : slots)
        Allocator::release(p);
}

// 100 000 live objects; each step replaces a random one.
template <class Allocator, class Place> void LongLivedChurn(benchmark::State& state) {
    [[maybe_unused]] Place place;
    constexpr std::size_t live = 100000;
    const auto steps = random_steps(1 << 18, live, 16, 1024);
    std::vector<void*> objects(live);
    for (std::size_t i = 0; i < live; ++i)
        objects[i] = touched(Allocator::allocate(steps[i].size));
    std::size_t at = 0;
    for (auto _ : state) {
        const Step& step = steps[at++ & (steps.size() - 1)];
        Allocator::release(objects[step.slot]);
        objects[step.slot] = touched(Allocator::allocate(step.size));
    }
    for (void* p : objects)
        Allocator::release(p);
}

// 1 000 000 small objects (16 to 128 bytes) allocated in a burst, then freed in reverse.
template <class Allocator, class Place> void BurstFreedInReverse(benchmark::State& state) {
    [[maybe_unused]] Place place;
    constexpr std::size_t count = 1000000;
    const auto steps = random_steps(count, 1, 16, 128);
    std::vector<void*> objects(count);
    for (auto _ : state) {
        for (std::size_t i = 0; i < count; ++i)
            objects[i] = touched(Allocator::allocate(steps[i].size));
        for (std::size_t i = count; i-- > 0;)
            Allocator::release(objects[i]);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}

#define KX_BENCH_ALLOCATORS(workload, place, ...)                                                            \
    BENCHMARK_TEMPLATE(workload, Framework, place) __VA_ARGS__;                                              \
    BENCHMARK_TEMPLATE(workload, CLibrary, place) __VA_ARGS__;                                               \
    BENCHMARK_TEMPLATE(workload, CLibraryZeroed, place) __VA_ARGS__

KX_BENCH_ALLOCATORS(MixedSizes, Outside);
KX_BENCH_ALLOCATORS(MixedSizes, InSession);
KX_BENCH_ALLOCATORS(LongLivedChurn, Outside);
KX_BENCH_ALLOCATORS(LongLivedChurn, InSession);
KX_BENCH_ALLOCATORS(BurstFreedInReverse, Outside, ->Unit(benchmark::kMillisecond));
KX_BENCH_ALLOCATORS(BurstFreedInReverse, InSession, ->Unit(benchmark::kMillisecond));

} // namespace

int main(int argc, char** argv) {
    return kxbench::run_and_print_ratios(argc, argv, [](const kxbench::RatioReporter& reporter) {
        for (const char* workload : {"MixedSizes", "LongLivedChurn", "BurstFreedInReverse"})
            for (const char* place : {"Outside", "InSession"}) {
                auto run = [&](const char* allocator) {
                    return std::string(workload) + "<" + allocator + ", " + place + ">";
                };
                const std::string label = std::string(workload) + ", " + place + ": manager / ";
                const bool targeted = std::string(workload) != "BurstFreedInReverse";
                kxbench::print_figure(label + "calloc",
                                      reporter.ratio(run("Framework"), run("CLibraryZeroed")),
                                      targeted ? std::optional(kxbench::Target{1.5, 1.0}) : std::nullopt);
                kxbench::print_figure(label + "malloc", reporter.ratio(run("Framework"), run("CLibrary")));
            }
    });
}
