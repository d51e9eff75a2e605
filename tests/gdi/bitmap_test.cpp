// The fixed byte layout of device-dependent bitmaps, and device-independent bitmaps in memory.
#include "gdi_fixture.h"

#include <array>
#include <vector>

using kxtest::GdiTest;

namespace {

class BitmapTest : public GdiTest {};

TEST_F(BitmapTest, MonochromeRowsAreMostSignificantBitFirstPaddedToSixteenBits) {
    // 10 pixels wide: two bytes of pixels per row; white is 1.
    const BYTE bits[] = {0x80, 0x40, 0x00, 0x00, 0xFF, 0xC0};
    HBITMAP mono = CreateBitmap(10, 3, 1, 1, bits);
    HDC memory = CreateCompatibleDC(HDC());
    HGDIOBJ original = SelectObject(memory, mono);
    EXPECT_EQ(GetPixel(memory, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(memory, 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(memory, 9, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(memory, 9, 2), RGB(255, 255, 255));
    BYTE back[6] = {};
    EXPECT_EQ(GetBitmapBits(mono, 6, back), 6);
    EXPECT_EQ(std::vector<BYTE>(back, back + 6), std::vector<BYTE>(bits, bits + 6));
    SelectObject(memory, original);
    DeleteDC(memory);
    DeleteObject(mono);
}

TEST_F(BitmapTest, SixteenColourBitmapsStoreFourWholePlanes) {
    // 3 x 2 pixels, one padded word per row and plane: planes 0 to 3 hold bits 0 to 3 of the
    // colour index. Pixel (0, 0) is index 9 (red): planes 0 and 3.
    const BYTE bits[16] = {
        0x80, 0, 0, 0, /* plane 1 */ 0, 0, 0, 0, /* plane 2 */ 0, 0, 0, 0, /* plane 3 */ 0x80, 0, 0, 0};
    HBITMAP colour = CreateBitmap(3, 2, 4, 1, bits);
    BITMAP bm{};
    GetObject(colour, sizeof bm, &bm);
    EXPECT_EQ(bm.bmPlanes, 4);
    EXPECT_EQ(bm.bmWidthBytes, 2);
    HDC memory = CreateCompatibleDC(HDC());
    HGDIOBJ original = SelectObject(memory, colour);
    EXPECT_EQ(GetPixel(memory, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(memory, 1, 0), RGB(0, 0, 0));
    SetPixel(memory, 2, 1, RGB(0, 0, 255)); // index 12: planes 2 and 3
    BYTE back[16] = {};
    EXPECT_EQ(GetBitmapBits(colour, 16, back), 16);
    EXPECT_EQ(back[10], 0x20);
    EXPECT_EQ(back[14], 0x20);
    EXPECT_EQ(back[2] | back[6], 0);
    SelectObject(memory, original);
    DeleteDC(memory);
    DeleteObject(colour);
}

TEST_F(BitmapTest, TrueColourRowsAreBlueGreenRedPaddedToSixteenBits) {
    make_canvas(3, 1);
    SetPixel(dc(), 0, 0, RGB(1, 2, 3));
    std::vector<BYTE> back(10, 0xEE);
    EXPECT_EQ(GetBitmapBits(canvas(), 10, back.data()), 10); // 9 bytes of pixels and one of padding
    EXPECT_EQ(back[0], 3);
    EXPECT_EQ(back[1], 2);
    EXPECT_EQ(back[2], 1);
    EXPECT_EQ(back[9], 0);
    // Copying a bitmap through its bits keeps every pixel.
    BITMAP bm{};
    GetObject(canvas(), sizeof bm, &bm);
    bm.bmBits = back.data();
    HBITMAP copy = CreateBitmapIndirect(&bm);
    EXPECT_EQ(kxhost::capture_bitmap(copy), image());
    DeleteObject(copy);
}

TEST_F(BitmapTest, UnsupportedLayoutsAndSizesAreRefused) {
    EXPECT_FALSE(CreateBitmap(4, 4, 1, 8, nullptr));
    EXPECT_FALSE(CreateBitmap(4, 4, 3, 1, nullptr));
    EXPECT_FALSE(CreateBitmap(-1, 4, 1, 1, nullptr));
    EXPECT_FALSE(CreateBitmap(30000, 30000, 1, 24, nullptr));
}

TEST_F(BitmapTest, AnEmptySizeGivesAOneByOneMonochromeBitmap) {
    for (const auto& [width, height, planes, bits] :
         {std::array<int, 4>{0, 0, 0, 0}, {0, 5, 1, 24}, {7, 0, 4, 1}}) {
        HBITMAP made = CreateBitmap(width, height, UINT(planes), UINT(bits), nullptr);
        ASSERT_TRUE(made);
        BITMAP description{};
        GetObject(made, sizeof description, &description);
        EXPECT_EQ(description.bmWidth, 1);
        EXPECT_EQ(description.bmHeight, 1);
        EXPECT_EQ(description.bmPlanes, 1);
        EXPECT_EQ(description.bmBitsPixel, 1);
        DeleteObject(made);
    }
}

TEST_F(BitmapTest, DibBitsRoundTrip) {
    make_canvas(5, 3);
    SetPixel(dc(), 0, 0, RGB(255, 0, 0));
    SetPixel(dc(), 4, 2, RGB(0, 0, 255));
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biBitCount = 24;
    auto* bmi = reinterpret_cast<BITMAPINFO*>(&info);
    EXPECT_EQ(GetDIBits(dc(), canvas(), 0, 3, nullptr, bmi, DIB_RGB_COLORS), 3);
    std::vector<BYTE> bits(info.header.biSizeImage);
    EXPECT_EQ(GetDIBits(dc(), canvas(), 0, 3, bits.data(), bmi, DIB_RGB_COLORS), 3);
    // Bottom up: the first scan line is the bottom row, whose last pixel is blue.
    EXPECT_EQ(bits[12], 255);
    HDC memory = CreateCompatibleDC(HDC());
    HBITMAP copy = CreateDIBitmap(memory, &info.header, 0, nullptr, nullptr, 0);
    DeleteDC(memory);
    BITMAP bm{};
    GetObject(copy, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1); // compatible with a new memory DC: monochrome
    DeleteObject(copy);

    HBITMAP colour = CreateBitmap(5, 3, 1, 24, nullptr);
    EXPECT_EQ(SetDIBits(dc(), colour, 0, 3, bits.data(), bmi, DIB_RGB_COLORS), 3);
    EXPECT_EQ(kxhost::capture_bitmap(colour), image());
    DeleteObject(colour);
}

TEST_F(BitmapTest, PatternBrushesUseTheTopLeftEightByEightAndMonochromeTakesTextColours) {
    const BYTE bits[16] = {0x7F, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0};
    HBITMAP mono = CreateBitmap(8, 8, 1, 1, bits); // black only at (0, 0)
    HBRUSH brush = CreatePatternBrush(mono);
    DeleteObject(mono); // the brush keeps its own copy
    make_canvas(10, 10);
    SetTextColor(dc(), RGB(255, 0, 0));
    SetBkColor(dc(), RGB(0, 255, 0));
    RECT all{0, 0, 10, 10};
    FillRect(dc(), &all, brush);
    EXPECT_EQ(GetPixel(dc(), 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc(), 8, 8), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc(), 1, 0), RGB(0, 255, 0));
    DeleteObject(brush);
}

} // namespace
