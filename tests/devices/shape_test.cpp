// Shapes with their styles, polylines and polygons, rectangles of every kind, images and raster
// operations: each against the Windows call it stands for, drawn directly on another canvas.
#include "device_fixture.h"

#include <functional>

namespace {

// Each comparison draws once through the device and once with plain Windows calls. Both helpers
// begin with a new canvas and device, so the order in which EXPECT_EQ evaluates them does not
// matter and no flag or attribute carries over from one to the other. A reference to device()
// taken before such a call dangles after it.
class ShapeTest : public kxtest::DeviceTest {
protected:
    // What a drawing leaves on a fresh canvas.
    kxhost::Image Drawn(const std::function<void(KxMemoryDevice&)>& draw) {
        MakeCanvas(16, 12);
        draw(device());
        return Image();
    }
    // What direct calls on the canvas's DC leave on a fresh canvas.
    kxhost::Image Direct(const std::function<void(HDC)>& draw) {
        MakeCanvas(16, 12);
        device().SelectDC();
        draw(device().GetDC());
        device().ReleaseDC();
        return Image();
    }
};

TEST_F(ShapeTest, ACircleIsTheEllipseOfTheSquareCentredInTheRectangle) {
    // The side is the shorter one, 4, and the left edge moves in by (11 - 4) / 2 = 3, rounded
    // down, giving x 3 to 7. In the tall case (9 - 4) / 2 = 2 moves the top instead, giving y 2 to
    // 6.
    EXPECT_EQ(Drawn([](KxMemoryDevice& d) { d.PutCircle(KxRectangle(0, 0, 11, 4), KX_STYLE_BOTH); }),
              Direct([](HDC hdc) { Ellipse(hdc, 3, 0, 7, 4); }));
    EXPECT_EQ(Drawn([](KxMemoryDevice& d) { d.PutCircle(KxRectangle(1, 0, 5, 9), KX_STYLE_BOTH); }),
              Direct([](HDC hdc) { Ellipse(hdc, 1, 2, 5, 6); }));
}

TEST_F(ShapeTest, StylesChooseOutlineFillOrBoth) {
    KxBrush black(KX_BLACK_BRUSH, nullptr);
    KxPen red(KX_SOLID_LINE, 1, KxColor(255, 0, 0, 0), nullptr);
    const auto styled = [&](unsigned short style) {
        return Drawn([&](KxMemoryDevice& d) {
            d.SetPen(&red);
            d.SetBrush(&black);
            d.PutEllipse(KxRectangle(1, 1, 11, 9), style);
            d.SetPen(nullptr);
            d.SetBrush(nullptr);
        });
    };
    const auto direct = [&](int pen, int brush) {
        return Direct([&](HDC hdc) {
            // The part a style leaves out is drawn with a null pen or null brush, not with the
            // DC's default one.
            SelectObject(hdc, pen ? HGDIOBJ(red.GetHandle()) : GetStockObject(NULL_PEN));
            SelectObject(hdc, brush ? HGDIOBJ(black.GetHandle()) : GetStockObject(NULL_BRUSH));
            Ellipse(hdc, 1, 1, 11, 9);
            // Stock objects replace the test's own before the DC is released, so that the handles
            // of red and black can be deleted later.
            SelectObject(hdc, GetStockObject(BLACK_PEN));
            SelectObject(hdc, GetStockObject(WHITE_BRUSH));
        });
    };
    EXPECT_EQ(styled(KX_STYLE_OUTLINE), direct(1, 0));
    EXPECT_EQ(styled(KX_STYLE_FILL), direct(0, 1));
    EXPECT_EQ(styled(KX_STYLE_BOTH), direct(1, 1));
}

TEST_F(ShapeTest, YUpShapesAreDrawnWithAdjustedNormalisedRectangles) {
    const auto yup = Drawn([](KxMemoryDevice& d) {
        d.SetFlags(KX_DEV_TOP_DOWN, 0);
        // The user height is 12, so y becomes 12 - y: the chord's 10 and 2 give 2 and 10, the
        // pie's 9 and 5 give 3 and 7, the arc's 4 and 0 give 8 and 12. The end points change the
        // same way, such as the pie's 7 to 5.
        d.PutChord(KxRectangle(1, 10, 13, 2), KxPosition(13, 6), KxPosition(1, 6), KX_STYLE_BOTH);
        d.PutPie(KxRectangle(2, 9, 6, 5), KxPosition(6, 7), KxPosition(2, 9), KX_STYLE_BOTH);
        d.PutArc(KxRectangle(8, 4, 14, 0), KxPosition(14, 2), KxPosition(8, 2));
    });
    EXPECT_EQ(yup, Direct([](HDC hdc) {
                  Chord(hdc, 1, 2, 13, 10, 13, 6, 1, 6);
                  Pie(hdc, 2, 3, 6, 7, 6, 5, 2, 3);
                  Arc(hdc, 8, 8, 14, 12, 14, 10, 8, 10);
              }));
}

TEST_F(ShapeTest, PolylinesAndPolygonsAreOffsetAndNeedTwoPoints) {
    KxPolyline star;
    // The count comes first, then x and y of each point. The offset (2, 1) turns (1, 1) into (3,
    // 2) and (5, 0) into (7, 1), as listed in moved.
    star.SetPoints(5, 1, 1, 9, 9, 9, 1, 1, 9, 5, 0);
    const POINT moved[] = {{3, 2}, {11, 10}, {11, 2}, {3, 10}, {7, 1}};
    EXPECT_EQ(Drawn([&](KxMemoryDevice& d) { d.PutPolygon(KxPosition(2, 1), &star, KX_STYLE_BOTH, 1); }),
              Direct([&](HDC hdc) {
                  SetPolyFillMode(hdc, WINDING);
                  Polygon(hdc, moved, 5);
              }));
    EXPECT_EQ(Drawn([&](KxMemoryDevice& d) { d.PutPolyline(KxPosition(2, 1), &star); }),
              Direct([&](HDC hdc) { Polyline(hdc, moved, 5); }));

    kxtest::CountingDevice counting;
    KxPolyline point;
    point.SetPoint(0, KxPosition(1, 1));
    // A single point is refused before a DC is asked for, which is why obtained stays 0.
    EXPECT_EQ(counting.PutPolyline(KxPosition(0, 0), &point), 0);
    EXPECT_EQ(counting.PutPolygon(KxPosition(0, 0), &point, KX_STYLE_BOTH, 0), 0);
    EXPECT_EQ(counting.obtained, 0);
}

TEST_F(ShapeTest, RectangleKinds) {
    const KxRectangle box(2, 1, 8, 6);
    // The frame is drawn as lines through the corners, so it reaches column 8 and row 6, whereas
    // KX_RECT_DRAW below stops at column 7 and row 5.
    EXPECT_EQ(Drawn([&](KxMemoryDevice& d) { EXPECT_EQ(d.PutRect(box, KX_RECT_FRAME), 1); }),
              Direct([](HDC hdc) {
                  MoveTo(hdc, 2, 1);
                  LineTo(hdc, 8, 1);
                  LineTo(hdc, 8, 6);
                  LineTo(hdc, 2, 6);
                  LineTo(hdc, 2, 1);
              }));
    EXPECT_EQ(Drawn([&](KxMemoryDevice& d) { d.PutRect(box, KX_RECT_DRAW); }),
              Direct([](HDC hdc) { Rectangle(hdc, 2, 1, 8, 6); }));
    EXPECT_EQ(Drawn([&](KxMemoryDevice& d) { d.InvertRect(box); }), Direct([](HDC hdc) {
                  RECT r{2, 1, 8, 6};
                  InvertRect(hdc, &r);
              }));
    EXPECT_EQ(Drawn([&](KxMemoryDevice& d) { d.PutRect(box, KX_RECT_FOCUS); }), Direct([](HDC hdc) {
                  RECT r{2, 1, 8, 6};
                  DrawFocusRect(hdc, &r);
              }));
    // Filling without a brush of the device's own takes white; other kinds draw nothing.
    EXPECT_EQ(Drawn([&](KxMemoryDevice& d) {
                  // The canvas is blackened first, since a white fill would not show on a new one.
                  // The fill is 8 - 2 = 6 wide and 6 - 1 = 5 high.
                  d.PutPattern(KxPosition(0, 0), KxSize(16, 12), nullptr, 14);
                  d.PutRect(box, KX_RECT_FILL);
                  EXPECT_EQ(d.PutRect(box, 9), 1);
              }),
              Direct([](HDC hdc) {
                  PatBlt(hdc, 0, 0, 16, 12, BLACKNESS);
                  PatBlt(hdc, 2, 1, 6, 5, WHITENESS);
              }));
}

TEST_F(ShapeTest, BitmapsPatternsAndBlitsUseTheRasterTable) {
    const unsigned char bits[4] = {0x0F, 0x00, 0xF0, 0x00}; // 8 x 2 monochrome, 1 is white
    KxBitmap mono(KxSize(8, 2), 1, 1, bits, nullptr);
    const auto copied = Drawn([&](KxMemoryDevice& d) {
        d.SetTextColor(KxColor(255, 0, 0, 0));
        d.SetBackColor(KxColor(0, 0, 255, 0));
        EXPECT_EQ(d.PutBitmap(KxPosition(3, 4), KxSize(8, 2), &mono, 1), 1);
    });
    const kxhost::Image direct = Direct([&](HDC hdc) {
        SetTextColor(hdc, RGB(255, 0, 0));
        SetBkColor(hdc, RGB(0, 0, 255));
        HDC memory = CreateCompatibleDC(hdc);
        HGDIOBJ previous = SelectObject(memory, mono.GetHandle());
        // Going from monochrome to colour, Windows paints 0 bits in the text colour and 1 bits in
        // the background colour. 0x0F starts with four 0 bits, so the top row is red for x 3 to 6
        // and blue from x 7.
        BitBlt(hdc, 3, 4, 8, 2, memory, 0, 0, SRCCOPY);
        SelectObject(memory, previous);
        DeleteDC(memory);
    });
    EXPECT_EQ(copied, direct);
    EXPECT_EQ(copied.at(3, 4), RGB(255, 0, 0));
    EXPECT_EQ(copied.at(7, 4), RGB(0, 0, 255));

    KxBrush hatch(KxColor(KX_BLACK), KX_DIAGONAL_CROSS_HATCH, nullptr);
    EXPECT_EQ(Drawn([&](KxMemoryDevice& d) { d.PutPattern(KxPosition(1, 1), KxSize(9, 7), &hatch, 12); }),
              Direct([&](HDC hdc) {
                  SelectObject(hdc, HGDIOBJ(hatch.GetHandle()));
                  PatBlt(hdc, 1, 1, 9, 7, PATINVERT);
                  SelectObject(hdc, GetStockObject(WHITE_BRUSH));
              }));
    EXPECT_EQ(device().GetBrush(), nullptr);
}

TEST_F(ShapeTest, AnInvalidRasterIndexIsReportedAndRunsAsCodeZero) {
    const unsigned char bits[2] = {};
    KxBitmap mono(KxSize(2, 1), 1, 1, bits, nullptr);
    device().PutBitmap(KxPosition(0, 0), KxSize(2, 1), &mono, 16);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0], std::make_pair(std::string("Error"),
                                         std::string("KxDisplayDevice:  Invalid raster op code:  16")));
    KxMemoryDevice empty(nullptr, nullptr, nullptr);
    EXPECT_EQ(empty.PutBitmap(KxPosition(0, 0), KxSize(2, 1), nullptr, 0), 0);
}

TEST_F(ShapeTest, CopiesAndStretchesBetweenDevices) {
    KxBitmap source(KxSize(4, 4), nullptr, nullptr, nullptr);
    KxMemoryDevice from(&source, nullptr, nullptr);
    KxBrush black(KX_BLACK_BRUSH, nullptr);
    from.SetBrush(&black);
    from.PutRect(KxRectangle(0, 0, 2, 2), KX_RECT_FILL);
    from.SetBrush(nullptr);

    EXPECT_EQ(Drawn([&](KxMemoryDevice& d) {
                  // Only the source's top left 2 by 2 pixels are black, and its white rest does
                  // not show on the white canvas. The stretch takes just those 2 by 2 pixels and
                  // makes them 4 by 4.
                  d.CopyBits(&from, KxPosition(5, 5), KxSize(4, 4), KxPosition(0, 0), 0);
                  d.StretchBits(&from, KxPosition(10, 0), KxSize(4, 4), KxPosition(0, 0), KxSize(2, 2), 1);
              }),
              Direct([](HDC hdc) {
                  PatBlt(hdc, 5, 5, 2, 2, BLACKNESS);
                  PatBlt(hdc, 10, 0, 4, 4, BLACKNESS);
              }));
    // The source position is adjusted with the destination's orientation.
    EXPECT_EQ(Drawn([&](KxMemoryDevice& d) {
                  d.SetFlags(KX_DEV_TOP_DOWN, 0);
                  // The source is top-down and 4 rows high, so a y of 12 taken as it stands would
                  // miss it; with the destination's height of 12, both positions become y 0.
                  d.CopyBits(&from, KxPosition(0, 12), KxSize(4, 4), KxPosition(0, 12), 0);
              }),
              Direct([](HDC hdc) { PatBlt(hdc, 0, 0, 2, 2, BLACKNESS); }));
}

TEST_F(ShapeTest, FillFloodsUpToTheBorderColour) {
    EXPECT_EQ(Drawn([](KxMemoryDevice& d) {
                  KxBrush black(KX_BLACK_BRUSH, nullptr);
                  d.PutRect(KxRectangle(2, 2, 10, 8), KX_RECT_FRAME);
                  d.SetBrush(&black);
                  // The frame runs through column 10 and row 8, so with the inside flooded the
                  // black area is 10 - 2 + 1 = 9 wide and 8 - 2 + 1 = 7 high.
                  EXPECT_EQ(d.Fill(KxPosition(5, 5), KxColor(KX_BLACK)), 1);
                  // The brush ends with this callback while the device lives on, so the device has
                  // to let go of it here.
                  d.SetBrush(nullptr);
              }),
              Direct([](HDC hdc) { PatBlt(hdc, 2, 2, 9, 7, BLACKNESS); }));
}

} // namespace
