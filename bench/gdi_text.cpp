// Text output through the GDI in glyphs per second: the System font and a TrueType stand-in,
// transparent and opaque; and a line of 40 characters in the System font beside the peer a program
// would otherwise use: FreeType's own glyph bitmaps of the same face, cached, drawn into a buffer.
#include <kxhost.h>

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

// Times TextOut and GetTextExtent on a memory bitmap, and a software peer that draws cached
// FreeType glyphs into its own pixel buffer. The sample runs report glyphs per second; the two
// 40-character runs are compared by time per iteration instead. Fixture holds the session, context
// and fonts for all GDI runs, so each run selects what it needs before its loop.
const char sample[] = "The quick brown fox jumps over the lazy dog, 0123456789 times!!";

class Fixture {
public:
    Fixture() : session_(kxhost::SessionOptions{.clock = kxhost::ClockMode::virtual_time}) {
        dc_ = CreateCompatibleDC(HDC());
        HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        SelectObject(dc_, CreateCompatibleBitmap(screen, 640, 480));
        DeleteDC(screen);
        // A positive height asks for a cell 13 pixels high, leading included; a negative one would
        // give the character height. Width 0 leaves the width to the font mapper.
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

// Font and background mode are set on every call because the context is shared and still holds the
// previous benchmark's choices.
void run(benchmark::State& state, HGDIOBJ font, int mode) {
    HDC dc = fixture().dc();
    SelectObject(dc, font);
    SetBkMode(dc, mode);
    int length = int(std::strlen(sample));
    int y = 0;
    for (auto _ : state) {
        TextOut(dc, 0, y, sample, length);
        // Moves down 16 pixels and wraps: 448 is followed by 464 % 460 = 4. Since y stays a
        // multiple of 4, it never passes 456, which leaves 24 rows below it.
        y = (y + 16) % 460;
    }
    // The rate divides the total by the elapsed time; the sample has 63 characters, so 1000
    // iterations count as 63 000 glyphs.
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

const char line[] = "Dashboard button 3 runs WEEKLY.ZSC today"; // 40 characters
// 40 characters and the terminating zero. This guards the literal 40 passed to TextOut and draw
// when the text is edited.
static_assert(sizeof line == 41);

void BM_SystemFontLine(benchmark::State& state) {
    HDC dc = fixture().dc();
    SelectObject(dc, fixture().system());
    SetBkMode(dc, TRANSPARENT);
    int y = 0;
    for (auto _ : state) {
        TextOut(dc, 0, y, line, 40);
        y = (y + 16) % 460;
    }
}

// The System font's face as the platform renders it: Liberation Sans Bold at 13 pixels per em,
// monochrome, hinted by the version 35 interpreter. Glyph bitmaps are made once and kept.
class FreeTypeLine {
public:
    FreeTypeLine() : pixels_(std::size_t{640} * 480) {
        FT_Init_FreeType(&library_);
        FT_UInt version = TT_INTERPRETER_VERSION_35;
        // Set before a face is opened, so that every cached glyph is hinted by the same
        // interpreter.
        FT_Property_Set(library_, "truetype", "interpreter-version", &version);
        for (const char* folder :
             {"/usr/share/fonts/truetype/liberation", "/usr/share/fonts/truetype/liberation2"}) {
            const std::string path = std::string(folder) + "/LiberationSans-Bold.ttf";
            if (std::filesystem::exists(path) && FT_New_Face(library_, path.c_str(), 0, &face_) == 0)
                break;
        }
        // With no face in either folder the object stays empty and ready() returns false, which
        // the benchmark checks before drawing.
        if (!face_)
            return;
        FT_Set_Pixel_Sizes(face_, 13, 13);
        for (unsigned ch = 32; ch < 128; ++ch) {
            // Mono rendering yields one bit per pixel. A character that fails to load keeps its
            // empty entry, which draws nothing and advances by 0, like the codes below 32.
            if (FT_Load_Char(face_, ch, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
                continue;
            const FT_GlyphSlot slot = face_->glyph;
            Cached& cached = glyphs_[ch];
            cached.left = slot->bitmap_left;
            cached.top = slot->bitmap_top;
            cached.width = int(slot->bitmap.width);
            cached.rows = int(slot->bitmap.rows);
            cached.pitch = slot->bitmap.pitch;
            // The advance is in 64ths of a pixel, and adding 32 rounds it to the nearest whole:
            // 480 (7.5 pixels) gives 512 >> 6 = 8, 479 gives 7.
            cached.advance = int((slot->advance.x + 32) >> 6);
            // The bits are copied because the next FT_Load_Char reuses the face's single glyph
            // slot.
            cached.bits.assign(slot->bitmap.buffer, slot->bitmap.buffer + cached.pitch * cached.rows);
        }
    }
    ~FreeTypeLine() {
        // The face goes before the library that it belongs to.
        if (face_)
            FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    bool ready() const { return face_ != nullptr; }

    // Does no clipping: the caller must choose x and baseline so that every glyph falls inside the
    // 640 x 480 buffer.
    void draw(const char* text, int count, int x, int baseline, std::uint32_t ink) {
        for (int i = 0; i < count; ++i) {
            // The mask keeps the index within the 128 entries; byte 0xC1 draws the glyph of 0x41.
            const Cached& g = glyphs_[static_cast<unsigned char>(text[i]) & 0x7F];
            for (int row = 0; row < g.rows; ++row) {
                // `top` counts rows up from the baseline to the bitmap's first row: with baseline
                // 13 and top 9, drawing starts in row 4.
                std::uint32_t* out = pixels_.data() + std::size_t(baseline - g.top + row) * 640 + x + g.left;
                const unsigned char* bits = g.bits.data() + row * g.pitch;
                // The leftmost pixel is the highest bit of its byte: column 10 tests byte 1 with
                // mask 0x80 >> 2 = 0x20.
                for (int col = 0; col < g.width; ++col)
                    if (bits[col >> 3] & (0x80 >> (col & 7)))
                        out[col] = ink;
            }
            x += g.advance;
        }
    }

private:
    struct Cached {
        int left = 0, top = 0, width = 0, rows = 0, pitch = 0, advance = 0;
        std::vector<unsigned char> bits;
    };
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    std::array<Cached, 128> glyphs_{};
    std::vector<std::uint32_t> pixels_;
};

void BM_FreeTypeLine(benchmark::State& state) {
    // Static, so the glyphs are loaded once, outside the timed loop, even when the library calls
    // this function repeatedly.
    static FreeTypeLine peer;
    if (!peer.ready()) {
        // SkipWithError does not leave the function, hence the return. Without a positive time for
        // this run, ratio() yields nothing and main prints no figure.
        state.SkipWithError("no Liberation Sans Bold");
        return;
    }
    int y = 0;
    for (auto _ : state) {
        // TextOut takes y as the top of the line by default, whereas draw wants the baseline, here
        // 13 pixels lower.
        peer.draw(line, 40, 0, y + 13, 0x000000);
        benchmark::ClobberMemory();
        y = (y + 16) % 460;
    }
}

BENCHMARK(BM_SystemFontTransparent);
BENCHMARK(BM_SystemFontOpaque);
BENCHMARK(BM_SansSerifTransparent);
BENCHMARK(BM_TextExtent);
BENCHMARK(BM_SystemFontLine);
BENCHMARK(BM_FreeTypeLine);

} // namespace

int main(int argc, char** argv) {
    return kxbench::run_and_print_ratios(argc, argv, [](const kxbench::RatioReporter& reporter) {
        kxbench::print_figure("TextOut of 40 characters in the System font / FreeType's cached glyphs",
                              reporter.ratio("BM_SystemFontLine", "BM_FreeTypeLine"), kxbench::Target{2.0});
    });
}
