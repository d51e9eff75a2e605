// Solid fills and copies of a 640 x 480 surface of 32-bit pixels through the GDI, side by side
// with memset and memcpy of the same bytes; prints how many times slower the GDI is.
#include <kxhost.h>

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <memory>
#include <vector>

namespace {

constexpr int width = 640;
constexpr int height = 480;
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
            c->bitmap = CreateCompatibleBitmap(screen, width, height);
            SelectObject(c->dc, c->bitmap);
        }
        DeleteDC(screen);
        brush_ = CreateSolidBrush(RGB(12, 34, 56));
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
        std::memset(buffer.data(), ++value, bytes);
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

void BM_BitBltXor(benchmark::State& state) {
    HDC to = fixture().target().dc;
    HDC from = fixture().source().dc;
    for (auto _ : state)
        BitBlt(to, 0, 0, width, height, from, 0, 0, SRCINVERT);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}

BENCHMARK(BM_PatBltSolid);
BENCHMARK(BM_Memset);
BENCHMARK(BM_BitBltCopy);
BENCHMARK(BM_Memcpy);
BENCHMARK(BM_BitBltXor);

} // namespace

int main(int argc, char** argv) {
    return kxbench::run_and_print_ratios(argc, argv, [](const kxbench::RatioReporter& reporter) {
        auto print = [&](const char* what, const char* gdi, const char* baseline) {
            if (auto ratio = reporter.ratio(gdi, baseline))
                std::cout << what << ": " << *ratio << " times the time of " << baseline << "\n";
        };
        print("solid fill (target 2)", "BM_PatBltSolid", "BM_Memset");
        print("SRCCOPY blit (target 2)", "BM_BitBltCopy", "BM_Memcpy");
        print("SRCINVERT blit", "BM_BitBltXor", "BM_Memcpy");
    });
}
