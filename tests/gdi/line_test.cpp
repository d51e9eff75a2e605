// Lines and the binary raster operations.
#include "gdi_fixture.h"

#include <functional>

using kxtest::GdiTest;
using Picture = std::vector<std::string>;

namespace {

class LineTest : public GdiTest {};

// The diagonal from 0,1 to 2,3 sets 0,1 and 1,2 but not 2,3, although the current position still
// moves there.
TEST_F(LineTest, LinesStopBeforeTheirLastPoint) {
    make_canvas(6, 4);
    MoveTo(dc(), 0, 0);
    LineTo(dc(), 5, 0);
    MoveTo(dc(), 0, 1);
    LineTo(dc(), 2, 3);
    EXPECT_EQ(picture(), (Picture{"#####.", "#.....", ".#....", "......"}));
    EXPECT_EQ(GetCurrentPosition(dc()), DWORD(MAKELONG(2, 3)));
}

// Thirty pixels are 18 on, 6 off and 6 on again; columns 30 and 31 lie past the end and stay
// white.
TEST_F(LineTest, DashedLineAlternatesEighteenOnSixOff) {
    make_canvas(32, 1);
    HPEN dash = CreatePen(PS_DASH, 0, RGB(0, 0, 0));
    SelectObject(dc(), dash);
    SetBkMode(dc(), TRANSPARENT);
    MoveTo(dc(), 0, 0);
    LineTo(dc(), 30, 0);
    EXPECT_EQ(picture()[0], "##################......######..");

    // Opaque: the gaps take the background colour.
    make_canvas(32, 1);
    // The dash pen is still selected, since make_canvas exchanges just the bitmap.
    SetBkMode(dc(), OPAQUE);
    SetBkColor(dc(), RGB(255, 0, 0));
    MoveTo(dc(), 0, 0);
    LineTo(dc(), 30, 0);
    EXPECT_EQ(picture({{RGB(0, 0, 0), '#'}, {RGB(255, 0, 0), 'r'}})[0], "##################rrrrrr######..");
    SelectObject(dc(), GetStockObject(BLACK_PEN));
    DeleteObject(dash);
}

TEST_F(LineTest, XorLineDrawnTwiceLeavesThePictureUnchanged) {
    make_canvas(12, 12);
    // Gives every pixel its own colour, so a pixel restored wrongly would show. The largest
    // values, 220, 220 and 121, fit in a byte.
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j)
            SetPixel(dc(), i, j, RGB(BYTE(i * 20), BYTE(j * 20), BYTE(i * j)));
    kxhost::Image before = image();
    HPEN pen = CreatePen(PS_SOLID, 0, RGB(0x5A, 0xC3, 0x0F));
    SelectObject(dc(), pen);
    SetROP2(dc(), R2_XORPEN);
    // The first pass must change the picture, or the comparison after the second would prove
    // nothing; the second restores it because d ^ p ^ p is d.
    for (int pass = 0; pass < 2; ++pass) {
        MoveTo(dc(), 0, 1);
        LineTo(dc(), 11, 9);
        if (pass == 0) {
            EXPECT_NE(image(), before);
        }
    }
    EXPECT_EQ(image(), before);
    SelectObject(dc(), GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

TEST_F(LineTest, EachBinaryRasterOperationOnAKnownBackground) {
    const COLORREF d = RGB(0x0F, 0x33, 0x55);
    const COLORREF p = RGB(0xFF, 0x0F, 0xAA);
    // The expected results work on whole COLORREF values, so ~ also sets the unused top byte; the
    // check below masks it off. For R2_XORPEN the bytes are FF ^ 0F = F0, 0F ^ 33 = 3C and AA ^ 55
    // = FF.
    const std::pair<int, std::function<COLORREF(COLORREF, COLORREF)>> cases[] = {
        {R2_BLACK, [](COLORREF, COLORREF) { return 0u; }},
        {R2_NOTMERGEPEN, [](COLORREF p, COLORREF d) { return ~(p | d); }},
        {R2_MASKNOTPEN, [](COLORREF p, COLORREF d) { return ~p & d; }},
        {R2_NOTCOPYPEN, [](COLORREF p, COLORREF) { return ~p; }},
        {R2_MASKPENNOT, [](COLORREF p, COLORREF d) { return p & ~d; }},
        {R2_NOT, [](COLORREF, COLORREF d) { return ~d; }},
        {R2_XORPEN, [](COLORREF p, COLORREF d) { return p ^ d; }},
        {R2_NOTMASKPEN, [](COLORREF p, COLORREF d) { return ~(p & d); }},
        {R2_MASKPEN, [](COLORREF p, COLORREF d) { return p & d; }},
        {R2_NOTXORPEN, [](COLORREF p, COLORREF d) { return ~(p ^ d); }},
        {R2_NOP, [](COLORREF, COLORREF d) { return d; }},
        {R2_MERGENOTPEN, [](COLORREF p, COLORREF d) { return ~p | d; }},
        {R2_COPYPEN, [](COLORREF p, COLORREF) { return p; }},
        {R2_MERGEPENNOT, [](COLORREF p, COLORREF d) { return p | ~d; }},
        {R2_MERGEPEN, [](COLORREF p, COLORREF d) { return p | d; }},
        {R2_WHITE, [](COLORREF, COLORREF) { return 0xFFFFFFu; }},
    };
    HPEN pen = CreatePen(PS_SOLID, 0, p);
    SelectObject(dc(), pen);
    for (const auto& [mode, expected] : cases) {
        // A fresh background for each mode, so that no result builds on the one before.
        make_canvas(3, 1, 24, d);
        SetROP2(dc(), mode);
        MoveTo(dc(), 0, 0);
        LineTo(dc(), 2, 0);
        EXPECT_EQ(GetPixel(dc(), 1, 0), expected(p, d) & 0xFFFFFF) << "R2 mode " << mode;
        // The end point of the line keeps the background, whatever the mode.
        EXPECT_EQ(GetPixel(dc(), 2, 0), d) << "R2 mode " << mode;
    }
    SelectObject(dc(), GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

// Three pixels wide, the pen covers rows 2 to 4 and reaches one pixel past each end, columns 1 to
// 7. At this width the round ends look square.
TEST_F(LineTest, WidePenIsABandWithRoundEnds) {
    make_canvas(9, 7);
    HPEN wide = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
    SelectObject(dc(), wide);
    MoveTo(dc(), 2, 3);
    LineTo(dc(), 6, 3);
    EXPECT_EQ(picture(), (Picture{".........", ".........", ".#######.", ".#######.", ".#######.",
                                  ".........", "........."}));
    SelectObject(dc(), GetStockObject(BLACK_PEN));
    DeleteObject(wide);
}

TEST_F(LineTest, NullPenDrawsNothing) {
    make_canvas(4, 1);
    SelectObject(dc(), GetStockObject(NULL_PEN));
    MoveTo(dc(), 0, 0);
    // The call succeeds even though the pen leaves no mark.
    EXPECT_TRUE(LineTo(dc(), 4, 0));
    EXPECT_EQ(picture()[0], "....");
}

} // namespace
