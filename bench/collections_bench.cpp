// The collections against the standard containers, side by side: lookups and inserts in a sorted
// array list against std::lower_bound on a std::vector and against std::map, and hash list lookups
// against std::unordered_map, with the ratios of their times at the end. Keys are looked up in a long
// random order, which no branch predictor learns.
//
// An array list block holds at most 65535 bytes and a list counts its entries in 16 bits, so the
// sizes run up to the most each list can hold (16 000 four-byte items; 65 000 hash entries).
#include <kx/extra/collections/collections.h>
#include <kxhost.h>

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr std::int64_t SMALL = 1000;
constexpr std::int64_t ARRAY_MOST = 16000;
constexpr std::int64_t HASH_MOST = 65000;
constexpr std::int64_t LOOKUP_SIZES[] = {16, 256, 1000, 4096, ARRAY_MOST, HASH_MOST};
constexpr std::size_t LOOKUP_ORDER = 1 << 20;

// Distinct keys in random order, the same for every container.
std::vector<std::uint32_t> RandomKeys(std::int64_t count) {
    std::vector<std::uint32_t> keys(static_cast<std::size_t>(count));
    std::mt19937 random(1993);
    std::uniform_int_distribution<std::uint32_t> spread(0, 255);
    std::uint32_t key = 0;
    for (std::uint32_t& k : keys)
        k = key += 1 + spread(random);
    std::shuffle(keys.begin(), keys.end(), random);
    return keys;
}

// A sorted array list whose four-byte items are their own keys.
KxArrayList SortedArrayList() {
    return KxArrayList(0, sizeof(std::uint32_t), 0, sizeof(std::uint32_t), 256, KX_LIST_SORTED);
}

void Insert(KxArrayList& list, std::uint32_t key) {
    list.Insert(KxNumKey(key), &key);
}

// Looks the keys up one per iteration, in a random order of a million lookups.
template <class Lookup>
void LookUp(benchmark::State& state, const std::vector<std::uint32_t>& keys, Lookup lookup) {
    std::mt19937 random(2024);
    std::uniform_int_distribution<std::size_t> pick(0, keys.size() - 1);
    std::vector<std::uint32_t> order(LOOKUP_ORDER);
    for (std::uint32_t& key : order)
        key = keys[pick(random)];
    std::size_t at = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lookup(order[at]));
        at = (at + 1) & (LOOKUP_ORDER - 1);
    }
    state.SetItemsProcessed(state.iterations());
}

void ArraySizes(benchmark::internal::Benchmark* benchmark) {
    for (std::int64_t size : LOOKUP_SIZES)
        if (size <= ARRAY_MOST)
            benchmark->Arg(size);
}

void HashSizes(benchmark::internal::Benchmark* benchmark) {
    for (std::int64_t size : LOOKUP_SIZES)
        benchmark->Arg(size);
}

void BM_ArrayListFind(benchmark::State& state) {
    const auto keys = RandomKeys(state.range(0));
    KxArrayList list = SortedArrayList();
    for (std::uint32_t key : keys)
        Insert(list, key);
    LookUp(state, keys, [&](std::uint32_t key) { return list.GoToItem(KxNumKey(key)); });
}

void BM_VectorLowerBound(benchmark::State& state) {
    const auto keys = RandomKeys(state.range(0));
    std::vector<std::uint32_t> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    LookUp(state, keys, [&](std::uint32_t key) {
        auto at = std::lower_bound(sorted.begin(), sorted.end(), key);
        return at != sorted.end() && *at == key;
    });
}

void BM_MapFind(benchmark::State& state) {
    const auto keys = RandomKeys(state.range(0));
    std::map<std::uint32_t, std::uint32_t> map;
    for (std::uint32_t key : keys)
        map.emplace(key, key);
    LookUp(state, keys, [&](std::uint32_t key) { return map.find(key) != map.end(); });
}

void BM_HashListFind(benchmark::State& state) {
    const auto keys = RandomKeys(state.range(0));
    KxHashList list(static_cast<unsigned short>(std::min<std::int64_t>(state.range(0), 0xFFFF)));
    for (std::uint32_t key : keys)
        list.Insert(KxNumKey(key), nullptr);
    LookUp(state, keys, [&](std::uint32_t key) { return list.GoToItem(KxNumKey(key)); });
}

void BM_UnorderedMapFind(benchmark::State& state) {
    const auto keys = RandomKeys(state.range(0));
    std::unordered_map<std::uint32_t, std::uint32_t> map;
    for (std::uint32_t key : keys)
        map.emplace(key, key);
    LookUp(state, keys, [&](std::uint32_t key) { return map.find(key) != map.end(); });
}

// Fills a fresh container with every key, one insert at a time, per iteration.
template <class Fill> void FillUp(benchmark::State& state, Fill fill) {
    const auto keys = RandomKeys(state.range(0));
    for (auto _ : state)
        fill(keys);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ArrayListInsert(benchmark::State& state) {
    FillUp(state, [](const std::vector<std::uint32_t>& keys) {
        KxArrayList list = SortedArrayList();
        for (std::uint32_t key : keys)
            Insert(list, key);
        benchmark::DoNotOptimize(list.GetCnt());
    });
}

void BM_VectorInsert(benchmark::State& state) {
    FillUp(state, [](const std::vector<std::uint32_t>& keys) {
        std::vector<std::uint32_t> sorted;
        for (std::uint32_t key : keys)
            sorted.insert(std::upper_bound(sorted.begin(), sorted.end(), key), key);
        benchmark::DoNotOptimize(sorted.data());
    });
}

void BM_MapInsert(benchmark::State& state) {
    FillUp(state, [](const std::vector<std::uint32_t>& keys) {
        std::map<std::uint32_t, std::uint32_t> map;
        for (std::uint32_t key : keys)
            map.emplace(key, key);
        benchmark::DoNotOptimize(map.size());
    });
}

BENCHMARK(BM_ArrayListFind)->Apply(ArraySizes);
BENCHMARK(BM_VectorLowerBound)->Apply(ArraySizes);
BENCHMARK(BM_MapFind)->Apply(ArraySizes);
BENCHMARK(BM_ArrayListInsert)->Arg(SMALL)->Arg(ARRAY_MOST);
BENCHMARK(BM_VectorInsert)->Arg(SMALL)->Arg(ARRAY_MOST);
BENCHMARK(BM_MapInsert)->Arg(SMALL)->Arg(ARRAY_MOST);
BENCHMARK(BM_HashListFind)->Apply(HashSizes);
BENCHMARK(BM_UnorderedMapFind)->Apply(HashSizes);

void print_ratio(const kxbench::RatioReporter& reporter, const std::string& ours, const std::string& theirs,
                 std::int64_t size, std::optional<kxbench::Target> target = {}) {
    auto run = [&](const std::string& name) { return "BM_" + name + "/" + std::to_string(size); };
    kxbench::print_figure(ours + " / " + theirs + " at " + std::to_string(size) + " entries",
                          reporter.ratio(run(ours), run(theirs)), target);
}

} // namespace

int main(int argc, char** argv) {
    kxhost::Session session(kxhost::SessionOptions{.clock = kxhost::ClockMode::virtual_time});
    session.load_library("KXCORE");
    return kxbench::run_and_print_ratios(argc, argv, [](const kxbench::RatioReporter& reporter) {
        const kxbench::Target lookup{1.3, 1.0};
        for (std::int64_t size : LOOKUP_SIZES)
            if (size <= ARRAY_MOST) {
                print_ratio(reporter, "ArrayListFind", "VectorLowerBound", size, lookup);
                print_ratio(reporter, "ArrayListFind", "MapFind", size);
            }
        for (std::int64_t size : LOOKUP_SIZES)
            print_ratio(reporter, "HashListFind", "UnorderedMapFind", size, lookup);
        for (std::int64_t size : {SMALL, ARRAY_MOST}) {
            print_ratio(reporter, "ArrayListInsert", "VectorInsert", size);
            print_ratio(reporter, "ArrayListInsert", "MapInsert", size);
        }
    });
}
