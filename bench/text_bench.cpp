// The text store against the plain way to edit a block in place: one character inserted and one
// deleted at random places of a 60 KB text per iteration, against memmove of the tail of a buffer,
// with the ratio of their times at the end.
#include <kx/extra/edit/kxtext.h>
#include <kxhost.h>

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t TEXT_SIZE = 60 * 1024;
constexpr std::size_t PLACES = 4096;

std::string Document() {
    std::string text;
    while (text.size() < TEXT_SIZE)
        text += "The quick brown fox jumps over the lazy dog.\r\n";
    text.resize(TEXT_SIZE);
    return text;
}

// Random offsets into the text; each insertion is followed by a deletion, so the length stays.
std::vector<std::uint32_t> Places() {
    std::mt19937 random(1993);
    std::uniform_int_distribution<std::uint32_t> spread(0, TEXT_SIZE - 1);
    std::vector<std::uint32_t> places(PLACES);
    for (std::uint32_t& place : places)
        place = spread(random);
    return places;
}

void BM_TextInsertDelete(benchmark::State& state) {
    const std::string document = Document();
    const auto places = Places();
    KxText text;
    text.SetText(document.data(), 0, TEXT_SIZE, 1);
    std::size_t at = 0;
    for (auto _ : state) {
        text.SetText("x", places[at], 1, 1);
        text.DeleteText(places[(at + 1) % PLACES], 1);
        at = (at + 2) % PLACES;
    }
    benchmark::DoNotOptimize(text.GetBlock());
    state.SetItemsProcessed(state.iterations() * 2);
}

void BM_MemmoveInsertDelete(benchmark::State& state) {
    const std::string document = Document();
    const auto places = Places();
    std::vector<char> buffer(TEXT_SIZE + 1);
    std::memcpy(buffer.data(), document.data(), TEXT_SIZE);
    std::uint32_t length = TEXT_SIZE;
    std::size_t at = 0;
    for (auto _ : state) {
        char* text = buffer.data();
        const std::uint32_t insert = places[at];
        std::memmove(text + insert + 1, text + insert, length - insert);
        text[insert] = 'x';
        ++length;
        const std::uint32_t erase = places[(at + 1) % PLACES];
        std::memmove(text + erase, text + erase + 1, length - erase - 1);
        --length;
        benchmark::ClobberMemory();
        at = (at + 2) % PLACES;
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

BENCHMARK(BM_TextInsertDelete);
BENCHMARK(BM_MemmoveInsertDelete);

} // namespace

int main(int argc, char** argv) {
    kxhost::Session session(kxhost::SessionOptions{.clock = kxhost::ClockMode::virtual_time});
    session.load_library("KXCORE");
    return kxbench::run_and_print_ratios(argc, argv, [](const kxbench::RatioReporter& reporter) {
        if (auto ratio = reporter.ratio("BM_TextInsertDelete", "BM_MemmoveInsertDelete"))
            std::printf("KxText insert and delete / memmove of the tail, 60 KB: %6.2f\n", *ratio);
    });
}
