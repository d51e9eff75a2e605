// Solid fills, copies and the common ternary operations on a 640 x 480 surface of 32-bit pixels through
// the GDI, side by side with memset and memcpy of the same bytes; prints how many times slower the GDI
// is, beside the target.
#include <kxhost.h>

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Times GDI raster operations on one shared pair of bitmaps, and memset and memcpy on ordinary
// buffers of the same size. Every benchmark handles `bytes` bytes per iteration, so times per
// iteration can be divided directly. The Fixture owns the session and the drawing objects and is
// built at the first call of fixture(). Main then looks the runs up by their registered names and
// prints each ratio.
constexpr int width = 640;
constexpr int height = 480;
// 640 x 480 x 4 = 1 228 800 bytes; the cast comes first so that the whole product is computed in
// std::size_t.
constexpr std::size_t bytes = std::size_t(width) * height * 4;

struct Canvas {
    HDC dc;
    HBITMAP bitmap;
};

class Fixture {
public:
    Fixture() : session_(kxhost::SessionOptions{.clock = kxhost::ClockMode::virtual_time}) {
        HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr); // true colour: 32-bit pixels
        for (Canvas* c : {&target_, &source_}) {
            c->dc = CreateCompatibleDC(HDC());
            // Made from the screen's context, not the new memory one: a fresh memory context holds
            // a monochrome bitmap, and a bitmap compatible with it would be monochrome too.
            c->bitmap = CreateCompatibleBitmap(screen, width, height);
            SelectObject(c->dc, c->bitmap);
        }
        DeleteDC(screen);
        brush_ = CreateSolidBrush(RGB(12, 34, 56));
        // The brush stays selected, so every later operation with a pattern uses it without naming
        // it.
        SelectObject(target_.dc, brush_);
    }
    const Canvas& target() const { return target_; }
    const Canvas& source() const { return source_; }

private:
    kxhost::Session session_;
    Canvas target_{};
    Canvas source_{};
    HBRUSH brush_{};
};

// The function-local static delays the session until a benchmark first needs it, after main has
// started, and all benchmarks then share the one instance.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_PatBltSolid(benchmark::State& state) {
    HDC dc = fixture().target().dc;
    for (auto _ : state)
        PatBlt(dc, 0, 0, width, height, PATCOPY);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}

void BM_Memset(benchmark::State& state) {
    std::vector<unsigned char> buffer(bytes);
    int value = 0;
    for (auto _ : state) {
        // The value changes on each pass; memset uses only its low byte, so 256 writes zeros
        // again.
        std::memset(buffer.data(), ++value, bytes);
        // Makes the compiler assume the buffer is read, so it cannot drop the memset as a dead
        // store.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}

void BM_BitBltCopy(benchmark::State& state) {
    HDC to = fixture().target().dc;
    HDC from = fixture().source().dc;
    for (auto _ : state)
        BitBlt(to, 0, 0, width, height, from, 0, 0, SRCCOPY);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}

void BM_Memcpy(benchmark::State& state) {
    std::vector<unsigned char> from(bytes, 1);
    std::vector<unsigned char> to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}

// A blit with a ternary operation that reads the destination: from the source, or (PatBlt) with the
// solid brush alone.
void Blit(benchmark::State& state, DWORD rop) {
    HDC to = fixture().target().dc;
    HDC from = fixture().source().dc;
    for (auto _ : state)
        BitBlt(to, 0, 0, width, height, from, 0, 0, rop);
    // Counts the destination once, whatever else the operation reads, as the memcpy run does; the
    // two throughputs are therefore comparable.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}

void PatternBlit(benchmark::State& state, DWORD rop) {
    HDC to = fixture().target().dc;
    for (auto _ : state)
        PatBlt(to, 0, 0, width, height, rop);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}

BENCHMARK(BM_PatBltSolid);
BENCHMARK(BM_Memset);
BENCHMARK(BM_BitBltCopy);
BENCHMARK(BM_Memcpy);
// The captured name becomes part of the run's name, here "Blit/SRCINVERT" without a "BM_" prefix,
// and main relies on that form.
BENCHMARK_CAPTURE(Blit, SRCINVERT, SRCINVERT);
BENCHMARK_CAPTURE(Blit, SRCAND, SRCAND);
BENCHMARK_CAPTURE(Blit, SRCPAINT, SRCPAINT);
// MERGECOPY combines the source with the brush, so it depends on the one the Fixture left selected
// in the target.
BENCHMARK_CAPTURE(Blit, MERGECOPY, MERGECOPY);
BENCHMARK_CAPTURE(PatternBlit, PATINVERT, PATINVERT);
BENCHMARK_CAPTURE(PatternBlit, DSTINVERT, DSTINVERT);

} // namespace

int main(int argc, char** argv) {
    return kxbench::run_and_print_ratios(argc, argv, [](const kxbench::RatioReporter& reporter) {
        // No goal is given, so only the limit is printed; a ratio of exactly 2.0 still counts as
        // met.
        const kxbench::Target target{2.0};
        auto print = [&](const std::string& what, const std::string& gdi, const std::string& baseline) {
            kxbench::print_figure(what + " / " + baseline, reporter.ratio(gdi, baseline), target);
        };
        print("solid fill", "BM_PatBltSolid", "BM_Memset");
        print("SRCCOPY blit", "BM_BitBltCopy", "BM_Memcpy");
        for (const char* rop : {"SRCINVERT", "SRCAND", "SRCPAINT", "MERGECOPY"})
            print(std::string(rop) + " blit", std::string("Blit/") + rop, "BM_Memcpy");
        // These use no source bitmap, yet memcpy is their peer: they read the destination as well
        // as write it, which memset does not.
        for (const char* rop : {"PATINVERT", "DSTINVERT"})
            print(std::string(rop) + " pattern blit", std::string("PatternBlit/") + rop, "BM_Memcpy");
    });
}
