// The shapes on a memory device, checked by pixels: what each draws with its flags, the tools the
// draw set-up puts on the device and takes off again, and the shapes' own particulars.
#include "graphic_fixture.h"

#include <gtest/gtest.h>

namespace {

using ShapeTest = kxtest::GraphicTest;
using kxtest::Picture;

TEST_F(ShapeTest, ABoxIsOutlinedFilledOrFilledAloneAsItsFlagsSay) {
    KxBoxGraphic box(1, KxPosition(2, 1), KxSize(6, 4), pen.get(), brush.get());
    EXPECT_EQ(box.Draw(&device()), 1);
    // A corner at 2,1 and a size of 6 x 4 put the outline on columns 2 to 7 and rows 1 to 4.
    EXPECT_EQ(Drawn()[1], "..######........");
    EXPECT_EQ(Drawn()[2], "..#....#........") << "a brush of its own, but not filled";
    box.SetFill(1);
    box.Draw(&device());
    EXPECT_EQ(Drawn()[2], "..#++++#........");
    box.UnDraw(&device());
    EXPECT_TRUE(Blank());

    // Without the outline the fill covers columns 2 to 6 and rows 1 to 3, that is 5 x 3 pixels
    // instead of 6 x 4. Only the first six rows are compared.
    box.SetFrame(0);
    box.Draw(&device());
    const Picture drawn = Drawn();
    EXPECT_EQ((Picture(drawn.begin(), drawn.begin() + 6)), (Picture{
                                                               "................",
                                                               "..+++++.........",
                                                               "..+++++.........",
                                                               "..+++++.........",
                                                               "................",
                                                               "................",
                                                           }))
        << "without outline a pixel less to the right and below";
}

TEST_F(ShapeTest, AnOutlineWithoutPenOfItsOwnTakesTheDevicesPen) {
    KxPen red(KX_SOLID_LINE, 1, KxColor(255, 0, 0, 0), nullptr);
    device().SetPen(&red);
    KxEllipseGraphic ellipse(1, KxPosition(1, 1), KxSize(8, 6), nullptr, nullptr);
    ellipse.Draw(&device());
    EXPECT_EQ(Drawn()[1], "...++++.........");
    EXPECT_EQ(device().GetPen(), &red);
    // The pen is a local of this test while the device belongs to the fixture, so it is taken off
    // before it is destroyed.
    device().SetPen(nullptr);
}

TEST_F(ShapeTest, ALineRunsFromItsCornerByItsSizeAndIsNeverHitWithANegativeWidth) {
    // The line runs from 6,1 to 6-4,1+8, which is 2,9. The end point itself is not drawn, so the
    // last pixel is at 3,8.
    KxLineGraphic line(1, KxPosition(6, 1), KxSize(-4, 8), pen.get());
    EXPECT_EQ(line.Draw(&device()), 1);
    EXPECT_EQ(Drawn(), (Picture{
                           "................",
                           "......#.........",
                           "......#.........",
                           ".....#..........",
                           ".....#..........",
                           "....#...........",
                           "....#...........",
                           "...#............",
                           "...#............",
                           "................",
                           "................",
                           "................",
                       }));
    // Drawing moves the device's cursor to the end point, although no pixel is set there.
    EXPECT_EQ(device().GetTextCursor(), KxPosition(2, 9));
    // The point 4,5 is a drawn pixel of the line, but a width of -4 leaves the half-open range of
    // x empty.
    EXPECT_EQ(line.IsHit(KxPosition(4, 5)), 0);
    line.UnDraw(&device());
    EXPECT_TRUE(Blank());
}

// Which tools the set-up puts on the device, for drawing and for erasing, with and without tools of
// the graphic's own; the reset puts the device's back.
TEST_F(ShapeTest, TheDrawSetUpChoosesTheToolsAndTheResetPutsTheDevicesBack) {
    const KxAppRes& shared = KxLibraryResources();
    // The device gets tools of its own, so that each source a tool can come from, whether graphic,
    // device or shared resources, has a pointer that the checks can tell apart.
    KxPen devicePen(KX_SOLID_LINE, 1, KX_BLACK, nullptr);
    KxBrush deviceBrush(KX_BLACK_BRUSH, nullptr);
    KxBrush background(KX_WHITE_BRUSH, nullptr);
    device().SetPen(&devicePen);
    device().SetBrush(&deviceBrush);
    device().SetBackground(&background);
    device().SetBackMode(TRANSPARENT);
    // Each of the six bits is one yes or no, which gives all 64 combinations. The value 22 means
    // erasing with outline, fill and an own pen: it expects the white pen, the background brush
    // and OPAQUE.
    for (int bits = 0; bits < 64; ++bits) {
        const int draw = bits & 1, frame = bits >> 1 & 1, fill = bits >> 2 & 1, opaque = bits >> 3 & 1;
        const bool ownPen = bits >> 4 & 1, ownBrush = bits >> 5 & 1;
        KxBoxGraphic box(1, KxPosition(0, 0), KxSize(4, 4), ownPen ? pen.get() : nullptr,
                         ownBrush ? brush.get() : nullptr);
        box.SetMode(frame, fill, opaque);
        EXPECT_EQ(box.DrawSetup(&device(), draw), 1);
        // The order of the conditions is the rule: no outline means the clear pen even when
        // erasing, erasing means the white pen even with an own pen, and only then does the
        // graphic's pen go before the device's.
        KxPen* expectedPen = !frame   ? shared.opClearPen
                             : !draw  ? shared.opWhitePen
                             : ownPen ? pen.get()
                                      : &devicePen;
        // Filling follows the same order, except that erasing takes the device's background brush
        // and not a fixed white one.
        KxBrush* expectedBrush = !fill      ? shared.opClearBrush
                                 : !draw    ? &background
                                 : ownBrush ? brush.get()
                                            : &deviceBrush;
        EXPECT_EQ(device().GetPen(), expectedPen) << bits;
        EXPECT_EQ(device().GetBrush(), expectedBrush) << bits;
        // The condition groups as (!draw || opaque), so erasing is OPAQUE whatever the graphic's
        // flag says.
        EXPECT_EQ(device().GetBackMode(), !draw || opaque ? OPAQUE : TRANSPARENT) << bits;
        EXPECT_EQ(device().GetDCRefCnt(), 1);
        // DrawReset takes no device, so the graphic itself remembers it and the tools to put back
        // from DrawSetup. The DC is held from one call to the other, hence the count of 1 between
        // them.
        box.DrawReset();
        EXPECT_EQ(device().GetPen(), &devicePen) << bits;
        EXPECT_EQ(device().GetBrush(), &deviceBrush) << bits;
        EXPECT_EQ(device().GetBackMode(), TRANSPARENT) << bits;
        EXPECT_EQ(device().GetDCRefCnt(), 0);
    }
    device().SetPen(nullptr);
    device().SetBrush(nullptr);
    device().SetBackground(nullptr);
}

TEST_F(ShapeTest, ResetTakesOffAClearPenEvenWhenTheDeviceHadNone) {
    KxLineGraphic line(1, KxPosition(0, 0), KxSize(4, 4), nullptr);
    line.SetFrame(0);
    line.DrawSetup(&device(), 1);
    EXPECT_EQ(device().GetPen(), KxLibraryResources().opClearPen);
    line.DrawReset();
    // A reset that skipped a null previous pen would leave the shared clear pen on the device, and
    // later outlines would then be invisible.
    EXPECT_EQ(device().GetPen(), nullptr);
}

TEST_F(ShapeTest, RadialPointsStayWhereTheyAreWhenTheChordMoves) {
    KxChordGraphic chord(1, KxPosition(1, 1), KxSize(10, 10), KxPosition(11, 1), KxPosition(1, 11), pen.get(),
                         brush.get());
    chord.SetFill(1);
    chord.Draw(&device());
    const Picture there = Drawn();
    EXPECT_EQ(there[2], "..##++++##......");
    // Erasing works at the graphic's current position, so it has to come before SetPos, or the old
    // pixels would stay on the canvas.
    chord.UnDraw(&device());
    EXPECT_TRUE(Blank());
    chord.SetPos(KxPosition(3, 1));
    // SetPos moves only the rectangle. Start and end are points on the surface and not offsets
    // from the corner, so the same chord is cut differently after the move.
    EXPECT_EQ(chord.GetStart(), KxPosition(11, 1));
    EXPECT_EQ(chord.GetEnd(), KxPosition(1, 11));
    chord.Draw(&device());
    EXPECT_NE(Drawn(), there);
}

TEST_F(ShapeTest, PolylinesDrawInTheDCsCoordinatesAlsoOnAYUpDevice) {
    // The numbers are x and y pairs relative to the graphic's position. At 4,2 the line runs from
    // 4,2 to 10,8, and as the end point is left out the last pixel is at 9,7.
    const short points[] = {0, 0, 6, 6};
    KxPolyline polyline(points, 2);
    KxPolylineGraphic graphic(1, KxPosition(4, 2), KxSize(8, 8), &polyline, pen.get());
    EXPECT_EQ(graphic.Draw(&device()), 1);
    const Picture topDown = Drawn();
    EXPECT_EQ(topDown[2], "....#...........");
    EXPECT_EQ(topDown[7], ".........#......");
    EXPECT_EQ(topDown[8], "................");
    graphic.UnDraw(&device());
    EXPECT_TRUE(Blank());

    device().SetFlags(KX_DEV_TOP_DOWN, 0);
    graphic.Draw(&device());
    EXPECT_EQ(Drawn(), topDown);
}

// A device that counts the DCs it is asked for.
class CountingDevice : public KxMemoryDevice {
public:
    using KxMemoryDevice::KxMemoryDevice;
    // Counts before passing the request on, so a DC that could not be had is counted as well.
    HDC GetDeviceDC() override {
        ++obtained;
        return KxMemoryDevice::GetDeviceDC();
    }
    int obtained = 0;
};

TEST_F(ShapeTest, PointShapesWithoutTwoPointsDrawNothingAndSayNo) {
    CountingDevice counting(nullptr, nullptr, nullptr);
    const short one[] = {1, 1};
    KxPolyline single(one, 1);
    KxPolylineGraphic polyline(1, KxPosition(0, 0), KxSize(4, 4), &single, pen.get());
    KxPolygonGraphic polygon(2, KxPosition(0, 0), KxSize(4, 4), nullptr, pen.get(), brush.get());
    EXPECT_EQ(polyline.Draw(&counting), 0);
    EXPECT_EQ(polyline.UnDraw(&counting), 0);
    EXPECT_EQ(polygon.Draw(&counting), 0);
    // The shapes refuse before they ask for a DC, so there is nothing to release. This is also why
    // the device needs no bitmap here.
    EXPECT_EQ(counting.obtained, 0);
}

TEST_F(ShapeTest, TextInTheDevicesColoursOrInItsOwnAndErasedByItsRectangle) {
    KxTextGraphic text(1, KxPosition(1, 0), KxSize(15, 12), "I");
    device().SetTextColor(KxColor(255, 0, 0, 0));
    EXPECT_EQ(text.Draw(&device()), 1);
    const Picture own = Drawn();
    EXPECT_NE(own[6].find('+'), std::string::npos) << "the device's red";
    EXPECT_EQ(own[6].find('#'), std::string::npos);
    EXPECT_EQ(text.UnDraw(&device()), 1);
    EXPECT_TRUE(Blank());

    // The device's mode is made to differ from the text's, so that the checks after drawing can
    // tell whether it was put back.
    device().SetBackMode(TRANSPARENT);
    text.SetBackMode(OPAQUE);
    // The setter returns the colour it replaces, here the black the text started with.
    EXPECT_EQ(text.SetForeColor(KxColor(KX_WHITE)), KxColor(KX_BLACK));
    text.SetBackColor(KxColor(KX_BLACK));
    text.Draw(&device());
    EXPECT_EQ(Drawn()[0].substr(1, 3), "###") << "white on an opaque black background";
    EXPECT_EQ(device().GetTextColor(), KxColor(255, 0, 0, 0));
    EXPECT_EQ(device().GetBackColor(), KxColor(KX_WHITE));
    EXPECT_EQ(device().GetBackMode(), TRANSPARENT);

    KxBrush black(KX_BLACK_BRUSH, nullptr);
    // A black background makes the erased area visible: the rectangle at 1,0 of 15 x 12 covers
    // everything but column 0.
    device().SetBackground(&black);
    text.UnDraw(&device());
    EXPECT_EQ(Drawn(), Picture(12, ".###############")) << "the whole rectangle, also past the text";
    device().SetBackground(nullptr);

    const char* buffer = text.GetText();
    EXPECT_EQ(text.SetText("J"), 1);
    EXPECT_EQ(text.GetText(), buffer) << "a text of the same length goes into the same buffer";
    EXPECT_STREQ(text.GetText(), "J");
    EXPECT_EQ(text.SetText(nullptr), 1);
    EXPECT_EQ(text.Draw(&device()), 0) << "no text";
}

TEST_F(ShapeTest, ABitmapIsCopiedAndErasedWhite) {
    std::vector<unsigned char> bits(4 * 4 * 3, 0x00); // black
    KxBitmap black(KxSize(4, 4), nullptr, bits.data(), nullptr);
    // The graphic is smaller than its 4 x 4 bitmap, so only three columns and two rows are copied,
    // to columns 2 to 4 and rows 2 and 3.
    KxBitmapGraphic picture(1, KxPosition(2, 2), KxSize(3, 2), &black, 1);
    EXPECT_EQ(picture.Draw(&device()), 1);
    EXPECT_EQ(Drawn()[1], "................");
    EXPECT_EQ(Drawn()[2], "..###...........");
    EXPECT_EQ(Drawn()[3], "..###...........");
    EXPECT_EQ(Drawn()[4], "................");
    EXPECT_EQ(picture.UnDraw(&device()), 1);
    EXPECT_TRUE(Blank());
    // A missing bitmap counts as success, unlike a missing text or polyline, for which Draw
    // returns 0. This matters in a list, where a 0 stops the drawing.
    EXPECT_EQ(KxBitmapGraphic().Draw(&device()), 1) << "nothing to draw still succeeds";
}

TEST_F(ShapeTest, DisplaysShowTheShapesFieldsThenTheFlagsThenTheBase) {
    KxDrawGraphic().Display("d: ");
    KxChordGraphic(3, KxPosition(1, 2), KxSize(3, 4), KxPosition(5, 6), KxPosition(7, 8), nullptr, nullptr)
        .Display(nullptr);
    KxTextGraphic(4, KxPosition(9, 9), KxSize(1, 1), "t").Display("");
    const auto shown = boxes();
    // Stops the test before the indexing below if a message box is missing. The prefix may be a
    // text, null or empty, and the last two both add nothing.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].second, "d: blFrame=-1, blFill=0, blOpaque=0, wID=0, coX=0, coY=0, coW=0, coH=0");
    EXPECT_EQ(shown[1].second,
              "coStartX=5, coStartY=6, coEndX=7, coEndY=8, blFrame=-1, blFill=0, blOpaque=0, "
              "wID=3, coX=1, coY=2, coW=3, coH=4");
    // The text graphic shows neither its text nor the three flags, only the fields of the base.
    EXPECT_EQ(shown[2].second, "wID=4, coX=9, coY=9, coW=1, coH=1");
}

} // namespace
