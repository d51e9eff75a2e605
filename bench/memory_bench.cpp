// The memory manager against the C library's malloc and free, side by side: the same workloads on
// both, and the ratio of their times at the end (with the monitor off). The manager hands out zeroed
// blocks, so the ratio to calloc, which does too, is printed beside it.
#include <kx/core/object/kxmem.h>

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
template <class Allocator> void MixedSizes(benchmark::State& state) {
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
template <class Allocator> void LongLivedChurn(benchmark::State& state) {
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
template <class Allocator> void BurstFreedInReverse(benchmark::State& state) {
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

BENCHMARK_TEMPLATE(MixedSizes, Framework);
BENCHMARK_TEMPLATE(MixedSizes, CLibrary);
BENCHMARK_TEMPLATE(MixedSizes, CLibraryZeroed);
BENCHMARK_TEMPLATE(LongLivedChurn, Framework);
BENCHMARK_TEMPLATE(LongLivedChurn, CLibrary);
BENCHMARK_TEMPLATE(LongLivedChurn, CLibraryZeroed);
BENCHMARK_TEMPLATE(BurstFreedInReverse, Framework)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BurstFreedInReverse, CLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BurstFreedInReverse, CLibraryZeroed)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kxbench::run_and_print_ratios(argc, argv, [](const kxbench::RatioReporter& reporter) {
        for (const char* workload : {"MixedSizes", "LongLivedChurn", "BurstFreedInReverse"}) {
            auto name = [&](const char* allocator) { return std::string(workload) + "<" + allocator + ">"; };
            auto over_malloc = reporter.ratio(name("Framework"), name("CLibrary"));
            auto over_calloc = reporter.ratio(name("Framework"), name("CLibraryZeroed"));
            if (over_malloc && over_calloc)
                std::printf("%-20s memory manager / malloc = %.2f, / calloc = %.2f\n", workload, *over_malloc,
                            *over_calloc);
        }
    });
}
