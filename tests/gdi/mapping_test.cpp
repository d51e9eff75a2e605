// Mapping modes: the extents Windows gives each mode, isotropic adjustment, conversions, and
// drawing in a scaled mode.
#include "gdi_fixture.h"

using kxtest::GdiTest;

namespace {

// The extents come packed as two 16-bit halves; the signed casts bring back negative ones, so
// 0xFE20 reads as -480.
SIZE size_of(DWORD packed) {
    return {std::int16_t(LOWORD(packed)), std::int16_t(HIWORD(packed))};
}

class MappingTest : public GdiTest {};

TEST_F(MappingTest, MetricModesReadBackTheDeviceSizeWithYUp) {
    struct Case {
        int mode;
        // The screen's size in the units of the mode: 208 mm is 2080 tenths of a millimetre, and
        // 208 / 25.4 x 100 gives 819 hundredths of an inch.
        SIZE window;
    };
    // A 640 x 480 screen of 208 x 156 mm.
    const Case cases[] = {
        {MM_LOMETRIC, {2080, 1560}},  {MM_HIMETRIC, {20800, 15600}}, {MM_LOENGLISH, {819, 614}},
        {MM_HIENGLISH, {8189, 6142}}, {MM_TWIPS, {11792, 8844}},     {MM_ISOTROPIC, {2080, 1560}},
    };
    for (const Case& c : cases) {
        SetMapMode(dc(), c.mode);
        SIZE window = size_of(GetWindowExt(dc()));
        SIZE viewport = size_of(GetViewportExt(dc()));
        EXPECT_EQ(window.cx, c.window.cx) << c.mode;
        EXPECT_EQ(window.cy, c.window.cy) << c.mode;
        EXPECT_EQ(viewport.cx, 640) << c.mode;
        EXPECT_EQ(viewport.cy, -480) << c.mode;
    }
    // MM_TEXT brings back the plain one-to-one extents.
    SetMapMode(dc(), MM_TEXT);
    EXPECT_EQ(GetWindowExt(dc()), DWORD(MAKELONG(1, 1)));
}

TEST_F(MappingTest, ExtentsChangeOnlyInTheTwoFreeModes) {
    // The context is still in MM_TEXT, where the call has no effect.
    SetWindowExt(dc(), 10, 10);
    EXPECT_EQ(GetWindowExt(dc()), DWORD(MAKELONG(1, 1)));
    SetMapMode(dc(), MM_ANISOTROPIC);
    SetWindowExt(dc(), 10, 10);
    SetViewportExt(dc(), 20, 40);
    EXPECT_EQ(GetViewportExt(dc()), DWORD(MAKELONG(20, 40)));
    // MM_ANISOTROPIC keeps the extents it had when chosen again.
    SetMapMode(dc(), MM_ANISOTROPIC);
    EXPECT_EQ(GetWindowExt(dc()), DWORD(MAKELONG(10, 10)));
}

TEST_F(MappingTest, IsotropicModeShrinksTheLargerScale) {
    SetMapMode(dc(), MM_ISOTROPIC);
    SetWindowExt(dc(), 100, 100);
    // The scales are 200 / 100 = 2 across and 100 / 100 = 1 down. The larger is lowered to 1,
    // which makes the width 100, and the negative height keeps its sign.
    SetViewportExt(dc(), 200, -100);
    SIZE viewport = size_of(GetViewportExt(dc()));
    EXPECT_EQ(viewport.cx, 100);
    EXPECT_EQ(viewport.cy, -100);
}

TEST_F(MappingTest, ConversionsBothWays) {
    SetMapMode(dc(), MM_ANISOTROPIC);
    SetWindowOrg(dc(), 10, 10);
    SetWindowExt(dc(), 100, 100);
    SetViewportOrg(dc(), 5, 50);
    SetViewportExt(dc(), 50, -50);
    POINT p{30, 20};
    // x is (30 - 10) x 50 / 100 + 5 = 15 and y is (20 - 10) x -50 / 100 + 50 = 45.
    LPtoDP(dc(), &p, 1);
    EXPECT_EQ(p.x, 15);
    EXPECT_EQ(p.y, 45);
    DPtoLP(dc(), &p, 1);
    EXPECT_EQ(p.x, 30);
    EXPECT_EQ(p.y, 20);
}

TEST_F(MappingTest, ShapesDrawnInAScaledModeLandOnScaledPixels) {
    make_canvas(8, 8);
    SetMapMode(dc(), MM_ANISOTROPIC);
    SetWindowExt(dc(), 1, 1);
    SetViewportExt(dc(), 2, 3);
    SelectObject(dc(), GetStockObject(NULL_PEN));
    SelectObject(dc(), GetStockObject(BLACK_BRUSH));
    // Scaled by 2 and 3, the edges land on 2, 3, 6 and 6, which fills columns 2 to 5 and rows 3 to
    // 5.
    RECT r{1, 1, 3, 2};
    FillRect(dc(), &r, HBRUSH(GetStockObject(BLACK_BRUSH).value()));
    EXPECT_EQ(picture(), (std::vector<std::string>{"........", "........", "........", "..####..", "..####..",
                                                   "..####..", "........", "........"}));
}

TEST_F(MappingTest, YUpModeDrawsAboveTheViewportOrigin) {
    make_canvas(10, 10);
    SetMapMode(dc(), MM_ANISOTROPIC);
    SetWindowExt(dc(), 1, 1);
    SetViewportExt(dc(), 1, -1);
    // Device y becomes 10 - y.
    SetViewportOrg(dc(), 0, 10);
    SetPixel(dc(), 2, 1, RGB(0, 0, 0)); // logical y 1 is the bottom row; y 0 lies below the canvas
    EXPECT_EQ(picture()[9], "..#.......");
    EXPECT_EQ(picture()[8], "..........");
}

} // namespace
