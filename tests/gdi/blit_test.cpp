// Block transfers: every ternary raster operation against a per-pixel reference, and the
// monochrome and colour conversions.
#include "gdi_fixture.h"

#include <random>

using kxtest::GdiTest;

namespace {

// The ternary operation of an index byte, evaluated from its truth table bit by bit.
COLORREF reference(BYTE index, COLORREF p, COLORREF s, COLORREF d) {
    COLORREF result = 0;
    for (int bit = 0; bit < 24; ++bit) {
        // The three input bits form a row number k from 0 to 7, with the pattern weighing 4, the
        // source 2 and the destination 1; bit k of the index is the result. Index 0xCC has bits 2,
        // 3, 6 and 7 set, just the rows where the source bit is 1, so it copies the source.
        unsigned k = (((p >> bit) & 1) << 2) | (((s >> bit) & 1) << 1) | ((d >> bit) & 1);
        result |= COLORREF((index >> k) & 1) << bit;
    }
    return result;
}

class BlitTest : public GdiTest {
protected:
    // A memory DC holding a new 24-bit bitmap of random colours.
    struct Source {
        HDC dc;
        HBITMAP bitmap;
        // The bitmap the new DC came with, kept so that release can put it back.
        HGDIOBJ original;
    };
    // The caller must pass the result to release. Colours come from the caller's generator, whose
    // fixed seed gives the same picture on every run.
    Source random_source(int w, int h, std::mt19937& random) {
        Source s{CreateCompatibleDC(dc()), CreateBitmap(w, h, 1, 24, nullptr), {}};
        s.original = SelectObject(s.dc, s.bitmap);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                SetPixel(s.dc, x, y, random() & 0xFFFFFF);
        return s;
    }
    // The order matters: GDI does not delete a bitmap that is still selected into a DC, so the
    // original goes back first.
    void release(Source& s) {
        SelectObject(s.dc, s.original);
        DeleteDC(s.dc);
        DeleteObject(s.bitmap);
    }
};

TEST_F(BlitTest, EveryTernaryOperationMatchesItsTruthTable) {
    // Rows of 13 pixels: whole vectors of pixels and a rest; a pattern brush and a solid one, whose
    // operations have runs of their own.
    constexpr int w = 13;
    constexpr int h = 8;
    std::mt19937 random(5);
    Source source = random_source(w, h, random);
    Source pattern = random_source(8, 8, random);
    Source background = random_source(w, h, random);
    const COLORREF solid_colour = RGB(0x5A, 0xC3, 0x0F);
    const HBRUSH brushes[] = {CreatePatternBrush(pattern.bitmap), CreateSolidBrush(solid_colour)};
    make_canvas(w, h);
    for (HBRUSH brush : brushes) {
        const bool solid = brush == brushes[1];
        SelectObject(dc(), brush);
        for (int index = 0; index < 256; ++index) {
            // The previous operation changed the canvas, so the destination is restored each time.
            // The expected value below therefore reads its destination colour from background, not
            // from the canvas.
            BitBlt(dc(), 0, 0, w, h, background.dc, 0, 0, SRCCOPY);
            // The index sits in bits 16 to 23 of the operation code. The low word stays 0 here,
            // although named codes such as SRCCOPY (0x00CC0020) carry a value there.
            DWORD rop = DWORD(index) << 16;
            ASSERT_TRUE(BitBlt(dc(), 0, 0, w, h, source.dc, 0, 0, rop));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // The 8 x 8 pattern repeats from the canvas origin: column 9 takes pattern
                    // column 1.
                    COLORREF p = solid ? solid_colour : GetPixel(pattern.dc, x % 8, y % 8);
                    COLORREF expected =
                        reference(BYTE(index), p, GetPixel(source.dc, x, y), GetPixel(background.dc, x, y));
                    ASSERT_EQ(GetPixel(dc(), x, y), expected)
                        << (solid ? "solid" : "pattern") << " index " << index << " at " << x << "," << y;
                }
        }
    }
    // Takes the last test brush out of the DC before the brushes are deleted.
    SelectObject(dc(), GetStockObject(WHITE_BRUSH));
    for (HBRUSH brush : brushes)
        DeleteObject(brush);
    for (Source* s : {&source, &pattern, &background})
        release(*s);
}

TEST_F(BlitTest, MonochromeOntoColourTakesTheTextAndBackgroundColours) {
    const BYTE bits[] = {0xA0, 0x00}; // one scan line of 8 pixels: white, black, white, then black
    HBITMAP mono = CreateBitmap(8, 1, 1, 1, bits);
    HDC source = CreateCompatibleDC(dc());
    HGDIOBJ original = SelectObject(source, mono);
    make_canvas(8, 1);
    SetTextColor(dc(), RGB(255, 0, 0));
    SetBkColor(dc(), RGB(0, 0, 255));
    BitBlt(dc(), 0, 0, 8, 1, source, 0, 0, SRCCOPY);
    // Set bits take the background colour and clear bits the text colour: 0xA0 is 10100000, so
    // blue appears at pixels 0 and 2.
    EXPECT_EQ(picture({{RGB(255, 0, 0), 'r'}, {RGB(0, 0, 255), 'b'}})[0], "brbrrrrr");
    SelectObject(source, original);
    DeleteDC(source);
    DeleteObject(mono);
}

TEST_F(BlitTest, ColourOntoMonochromeSetsWhiteWhereTheSourceHasItsBackgroundColour) {
    make_canvas(4, 1);
    SetPixel(dc(), 0, 0, RGB(0, 255, 0));
    SetPixel(dc(), 2, 0, RGB(0, 255, 0));
    // The background colour that counts is that of the colour DC being read, not that of the
    // monochrome target.
    SetBkColor(dc(), RGB(0, 255, 0));
    HBITMAP mono = CreateBitmap(4, 1, 1, 1, nullptr);
    HDC target = CreateCompatibleDC(dc());
    HGDIOBJ original = SelectObject(target, mono);
    BitBlt(target, 0, 0, 4, 1, dc(), 0, 0, SRCCOPY);
    BYTE bits[2] = {};
    GetBitmapBits(mono, 2, bits);
    // Only the upper four bits are pixels; the mask drops the rest of the row.
    EXPECT_EQ(bits[0] & 0xF0, 0xA0); // 1 0 1 0
    SelectObject(target, original);
    DeleteDC(target);
    DeleteObject(mono);
}

TEST_F(BlitTest, OverlappingCopyOnOneSurfaceReadsBeforeWriting) {
    make_canvas(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            SetPixel(dc(), x, y, RGB(BYTE(x * 10), BYTE(y * 10), 0));
    // Scroll down and right by one.
    BitBlt(dc(), 1, 1, 3, 3, dc(), 0, 0, SRCCOPY);
    // Each pixel's colour names its old position, so (2, 2) must now hold RGB(10, 10, 0). A copy
    // that read pixels it had already written would spread the colour of (0, 0) down the diagonal.
    for (int y = 1; y < 4; ++y)
        for (int x = 1; x < 4; ++x)
            EXPECT_EQ(GetPixel(dc(), x, y), RGB(BYTE((x - 1) * 10), BYTE((y - 1) * 10), 0)) << x << "," << y;
}

TEST_F(BlitTest, StretchBltScalesAndMirrors) {
    std::mt19937 random(1);
    Source source = random_source(2, 2, random);
    make_canvas(4, 4);
    StretchBlt(dc(), 0, 0, 4, 4, source.dc, 0, 0, 2, 2, SRCCOPY);
    // Every source pixel covers a 2 x 2 block at this scale, so (3, 2) comes from source pixel (1,
    // 1).
    EXPECT_EQ(GetPixel(dc(), 1, 1), GetPixel(source.dc, 0, 0));
    EXPECT_EQ(GetPixel(dc(), 3, 2), GetPixel(source.dc, 1, 1));
    // A negative destination width mirrors left to right.
    StretchBlt(dc(), 2, 0, -2, 2, source.dc, 0, 0, 2, 2, SRCCOPY);
    // Starting at x = 2 with width -2, the copy covers columns 1 and 0, and source column 0 lands
    // in column 1.
    EXPECT_EQ(GetPixel(dc(), 1, 0), GetPixel(source.dc, 0, 0));
    EXPECT_EQ(GetPixel(dc(), 0, 0), GetPixel(source.dc, 1, 0));
    release(source);
}

TEST_F(BlitTest, PatBltRefusesOperationsThatNeedASource) {
    make_canvas(2, 2);
    EXPECT_FALSE(PatBlt(dc(), 0, 0, 2, 2, SRCCOPY));
    EXPECT_TRUE(PatBlt(dc(), 0, 0, 2, 2, BLACKNESS));
    EXPECT_EQ(GetPixel(dc(), 1, 1), RGB(0, 0, 0));
    // Relies on the black left by the call before: inverting only column 0 turns it white.
    EXPECT_TRUE(PatBlt(dc(), 0, 0, 1, 2, DSTINVERT));
    EXPECT_EQ(GetPixel(dc(), 0, 1), RGB(255, 255, 255));
}

} // namespace
