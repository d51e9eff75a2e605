// The pixels that filled shapes cover, worked out by hand for small cases.
#include "gdi_fixture.h"

using kxtest::GdiTest;
using Picture = std::vector<std::string>;

namespace {

class ShapeTest : public GdiTest {
protected:
    // The objects replaced are not kept, so pass stock objects, which need not be deselected or
    // deleted.
    void use(HGDIOBJ pen, HGDIOBJ brush) {
        SelectObject(dc(), pen);
        SelectObject(dc(), brush);
    }
    // GRAY_BRUSH paints 128 in each channel, shown as 'g'.
    const std::map<COLORREF, char> legend{{RGB(0, 0, 0), '#'}, {RGB(128, 128, 128), 'g'}};
};

TEST_F(ShapeTest, OnePixelRectangleIsOnePixel) {
    make_canvas(4, 4);
    use(GetStockObject(BLACK_PEN), GetStockObject(WHITE_BRUSH));
    // The box from 1 to 2 holds a single pixel, which the border takes; the white brush has
    // nothing left to fill.
    ASSERT_TRUE(Rectangle(dc(), 1, 1, 2, 2));
    EXPECT_EQ(picture(), (Picture{"....", ".#..", "....", "...."}));
}

TEST_F(ShapeTest, RectangleExcludesRightAndBottomEdges) {
    make_canvas(6, 5);
    use(GetStockObject(BLACK_PEN), GetStockObject(GRAY_BRUSH));
    // Right 5 and bottom 4 are outside: the border runs along columns 0 and 4 and rows 0 and 3.
    Rectangle(dc(), 0, 0, 5, 4);
    EXPECT_EQ(picture(legend), (Picture{"#####.", "#ggg#.", "#ggg#.", "#####.", "......"}));
}

TEST_F(ShapeTest, NullPenShapesCoverOnePixelLessRightAndBelow) {
    make_canvas(6, 5);
    use(GetStockObject(NULL_PEN), GetStockObject(BLACK_BRUSH));
    // Without a pen the box of 5 x 4 pixels loses its last column and row, leaving 4 x 3.
    Rectangle(dc(), 0, 0, 5, 4);
    EXPECT_EQ(picture(), (Picture{"####..", "####..", "####..", "......", "......"}));

    make_canvas(6, 5);
    // The same loss applies to the ellipse, which comes out as in a box of 4 x 3.
    Ellipse(dc(), 0, 0, 5, 4);
    EXPECT_EQ(picture(), (Picture{".##...", "####..", ".##...", "......", "......"}));
}

TEST_F(ShapeTest, EllipseInFiveByFourBox) {
    make_canvas(6, 5);
    use(GetStockObject(BLACK_PEN), GetStockObject(GRAY_BRUSH));
    Ellipse(dc(), 0, 0, 5, 4);
    EXPECT_EQ(picture(legend), (Picture{".###..", "#ggg#.", "#ggg#.", ".###..", "......"}));
}

TEST_F(ShapeTest, FillRectCoversLeftTopInclusiveRightBottomExclusive) {
    make_canvas(4, 3);
    RECT r{1, 1, 3, 2};
    FillRect(dc(), &r, HBRUSH(GetStockObject(BLACK_BRUSH).value()));
    EXPECT_EQ(picture(), (Picture{"....", ".##.", "...."}));
}

TEST_F(ShapeTest, FrameRectDrawsOneUnitBorder) {
    make_canvas(5, 4);
    RECT r{0, 0, 4, 3};
    FrameRect(dc(), &r, HBRUSH(GetStockObject(BLACK_BRUSH).value()));
    EXPECT_EQ(picture(), (Picture{"####.", "#..#.", "####.", "....."}));
}

TEST_F(ShapeTest, PolygonFillsPixelCentresInside) {
    make_canvas(4, 4);
    use(GetStockObject(NULL_PEN), GetStockObject(BLACK_BRUSH));
    // The long side runs along x + y = 4. Pixel 2,0 has its centre at 2.5,0.5, a sum of 3, and is
    // filled; the centre of 3,0 lies exactly on the side and is left out.
    POINT triangle[] = {{0, 0}, {4, 0}, {0, 4}};
    Polygon(dc(), triangle, 3);
    EXPECT_EQ(picture(), (Picture{"###.", "##..", "#...", "...."}));
}

TEST_F(ShapeTest, PolygonFillModes) {
    // A five-pointed star drawn in one stroke: its centre is inside by the winding rule only.
    POINT star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    for (int mode : {ALTERNATE, WINDING}) {
        make_canvas(21, 20);
        use(GetStockObject(NULL_PEN), GetStockObject(BLACK_BRUSH));
        SetPolyFillMode(dc(), mode);
        Polygon(dc(), star, 5);
        // The outline winds twice round the centre: an even count, which ALTERNATE leaves out, but
        // not zero, so WINDING fills it.
        EXPECT_EQ(GetPixel(dc(), 10, 10), mode == WINDING ? RGB(0, 0, 0) : RGB(255, 255, 255)) << mode;
        EXPECT_EQ(GetPixel(dc(), 10, 3), RGB(0, 0, 0)) << mode; // a point of the star
    }
}

TEST_F(ShapeTest, RoundRectRoundsOnlyTheCorners) {
    make_canvas(10, 8);
    use(GetStockObject(BLACK_PEN), GetStockObject(BLACK_BRUSH));
    // The 4 x 4 corner ellipse takes one pixel off each corner of the 9 x 7 box.
    RoundRect(dc(), 0, 0, 9, 7, 4, 4);
    EXPECT_EQ(picture(), (Picture{".#######..", "#########.", "#########.", "#########.", "#########.",
                                  "#########.", ".#######..", ".........."}));
}

TEST_F(ShapeTest, PieAndChordKeepTheirSideOfTheRadials) {
    // The upper half, counterclockwise from the right-hand radial to the left-hand one.
    make_canvas(11, 11);
    use(GetStockObject(NULL_PEN), GetStockObject(BLACK_BRUSH));
    Pie(dc(), 0, 0, 11, 11, 11, 5, 0, 5);
    EXPECT_EQ(GetPixel(dc(), 5, 2), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc(), 5, 8), RGB(255, 255, 255));

    make_canvas(11, 11);
    // Counterclockwise from the top to the left: the chord cuts off the upper left part.
    Chord(dc(), 0, 0, 11, 11, 5, 0, 0, 5);
    // The chord runs close to x + y = 5, so 2,1 is cut off and filled while 5,5 and 8,8 lie beyond
    // it.
    EXPECT_EQ(GetPixel(dc(), 2, 1), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc(), 5, 5), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc(), 8, 8), RGB(255, 255, 255));
}

TEST_F(ShapeTest, InvertAndFocusRectanglesUndoThemselves) {
    make_canvas(8, 8);
    RECT inside{1, 1, 7, 6};
    FillRect(dc(), &inside, HBRUSH(GetStockObject(GRAY_BRUSH).value()));
    kxhost::Image before = image();
    // One column and row short of the canvas, so that pixel 7,7 shows where inverting stops.
    RECT r{0, 0, 7, 7};
    InvertRect(dc(), &r);
    EXPECT_EQ(GetPixel(dc(), 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc(), 7, 7), RGB(255, 255, 255));
    InvertRect(dc(), &r);
    EXPECT_EQ(image(), before);

    DrawFocusRect(dc(), &r);
    // The dots fall where x + y is even, so in row 1 neither end of the frame, columns 0 and 6, is
    // inverted.
    EXPECT_EQ(picture(legend)[0], "#.#.#.#.");
    EXPECT_EQ(picture(legend)[1], ".gggggg.");
    DrawFocusRect(dc(), &r);
    EXPECT_EQ(image(), before);
}

TEST_F(ShapeTest, FloodFillStopsAtTheBorderColour) {
    make_canvas(6, 5);
    // The null brush leaves the inside white for FloodFill to fill with the grey brush.
    use(GetStockObject(BLACK_PEN), GetStockObject(NULL_BRUSH));
    Rectangle(dc(), 0, 0, 5, 4);
    SelectObject(dc(), GetStockObject(GRAY_BRUSH));
    ASSERT_TRUE(FloodFill(dc(), 2, 2, RGB(0, 0, 0)));
    EXPECT_EQ(picture(legend), (Picture{"#####.", "#ggg#.", "#ggg#.", "#####.", "......"}));
    EXPECT_FALSE(FloodFill(dc(), 0, 0, RGB(0, 0, 0))); // starting on the border
}

TEST_F(ShapeTest, HatchBrushesFollowTheBrushOrigin) {
    make_canvas(8, 8);
    HBRUSH hatch = CreateHatchBrush(HS_VERTICAL, RGB(0, 0, 0));
    SetBkMode(dc(), TRANSPARENT);
    RECT all{0, 0, 8, 8};
    FillRect(dc(), &all, hatch);
    EXPECT_EQ(picture()[0], ".......#");
    make_canvas(8, 8);
    // The hatch line sits in column 7 of its 8-pixel pattern; moved by 3 it falls on (7 + 3) mod 8
    // = 2.
    SetBrushOrg(dc(), 3, 0);
    FillRect(dc(), &all, hatch);
    EXPECT_EQ(picture()[5], "..#.....");
    DeleteObject(hatch);
}

TEST_F(ShapeTest, HugeShapesCostOnlyTheirVisiblePart) {
    make_canvas(16, 16);
    use(GetStockObject(BLACK_PEN), GetStockObject(GRAY_BRUSH));
    // Centred on 0,0 with a radius of 32000, close to the 16-bit limit, so the whole canvas lies
    // inside.
    Ellipse(dc(), -32000, -32000, 32000, 32000);
    EXPECT_EQ(GetPixel(dc(), 8, 8), RGB(128, 128, 128));
    // Its long side runs along x + y = 1000, far outside the canvas, which is again all inside.
    POINT wedge[] = {{-32000, -32000}, {32000, -31000}, {-31000, 32000}};
    Polygon(dc(), wedge, 3);
    HPEN wide = CreatePen(PS_SOLID, 9, RGB(0, 0, 0));
    SelectObject(dc(), wide);
    MoveTo(dc(), -32000, -32000);
    LineTo(dc(), 32000, 32000);
    EXPECT_EQ(GetPixel(dc(), 8, 8), RGB(0, 0, 0));
    SelectObject(dc(), GetStockObject(BLACK_PEN));
    DeleteObject(wide);
    // Scaled up a thousand times, a line and a stretched copy reach far beyond 16 bits.
    SetMapMode(dc(), MM_ANISOTROPIC);
    SetWindowExt(dc(), 1, 1);
    SetViewportExt(dc(), 1000, 1000);
    // No pixel is checked from here on; the calls have to cope with coordinates such as -30000 x
    // 1000 = -30,000,000 and return.
    MoveTo(dc(), -30000, 0);
    LineTo(dc(), 30000, 0);
    StretchBlt(dc(), -30000, -30000, 30000, 30000, dc(), 0, 0, 1, 1, SRCCOPY);
    HFONT giant = CreateFont(30000, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    SelectObject(dc(), giant);
    TextOut(dc(), 0, 0, "W", 1);
    SelectObject(dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(giant);
}

} // namespace
