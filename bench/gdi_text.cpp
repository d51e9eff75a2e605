// Text output through the GDI in glyphs per second: the System font and a TrueType stand-in,
// transparent and opaque.
#include <kxhost.h>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

const char sample[] = "The quick brown fox jumps over the lazy dog, 0123456789 times!!";

class Fixture {
public:
    Fixture() : session_(kxhost::SessionOptions{.clock = kxhost::ClockMode::virtual_time}) {
        dc_ = CreateCompatibleDC(HDC());
        HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        SelectObject(dc_, CreateCompatibleBitmap(screen, 640, 480));
        DeleteDC(screen);
        sans_ = CreateFont(13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    }
    HDC dc() const { return dc_; }
    HFONT sans() const { return sans_; }
    HGDIOBJ system() const { return GetStockObject(SYSTEM_FONT); }

private:
    kxhost::Session session_;
    HDC dc_{};
    HFONT sans_{};
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void run(benchmark::State& state, HGDIOBJ font, int mode) {
    HDC dc = fixture().dc();
    SelectObject(dc, font);
    SetBkMode(dc, mode);
    int length = int(std::strlen(sample));
    int y = 0;
    for (auto _ : state) {
        TextOut(dc, 0, y, sample, length);
        y = (y + 16) % 460;
    }
    state.counters["glyphs"] =
        benchmark::Counter(double(state.iterations()) * length, benchmark::Counter::kIsRate);
}

void BM_SystemFontTransparent(benchmark::State& state) {
    run(state, fixture().system(), TRANSPARENT);
}
void BM_SystemFontOpaque(benchmark::State& state) {
    run(state, fixture().system(), OPAQUE);
}
void BM_SansSerifTransparent(benchmark::State& state) {
    run(state, fixture().sans(), TRANSPARENT);
}
void BM_TextExtent(benchmark::State& state) {
    HDC dc = fixture().dc();
    SelectObject(dc, fixture().system());
    int length = int(std::strlen(sample));
    for (auto _ : state)
        benchmark::DoNotOptimize(GetTextExtent(dc, sample, length));
    state.counters["glyphs"] =
        benchmark::Counter(double(state.iterations()) * length, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_SystemFontTransparent);
BENCHMARK(BM_SystemFontOpaque);
BENCHMARK(BM_SansSerifTransparent);
BENCHMARK(BM_TextExtent);

} // namespace

BENCHMARK_MAIN();
