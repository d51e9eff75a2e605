// Text output: runs, control characters and tab stops, measuring, text in rectangles, clearing.
#include "device_fixture.h"

#include <string>

namespace {

// Each test draws on a fresh canvas and checks either the cursor or the pixels. Picture() gives
// one string per row, with '#' for black and '.' for white, so expected rows are built from
// std::string(count, character).
class TextTest : public kxtest::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        // The size 120 by 40 is repeated in Blacken() and in the expected rows, so a change here
        // has to be made there too.
        MakeCanvas(120, 40);
    }
    // Expected cursor positions are built from the device's own measurements, so they hold for
    // whatever font it uses.
    short Width(const char* text) { return device().GetTextSize(text, 0).GetWidth(); }
    // Reads the line height from the selected font rather than from the device's text measuring.
    // GetDC() is used only between SelectDC() and ReleaseDC().
    short LineHeight() {
        device().SelectDC();
        TEXTMETRIC metrics{};
        GetTextMetrics(device().GetDC(), &metrics);
        device().ReleaseDC();
        return static_cast<short>(metrics.tmHeight + metrics.tmExternalLeading);
    }
    // Paints the whole canvas black, so that whatever a later call clears shows up as '.'.
    void Blacken() { device().PutPattern(KxPosition(0, 0), KxSize(120, 40), nullptr, 14); }
    KxPosition Cursor() { return device().GetTextCursor(); }
};

TEST_F(TextTest, TabsAdvanceToTheNextStopFromTheTabOrigin) {
    // If "ab" were 40 pixels or wider, the tab would go to the stop at 80 and the next expectation
    // would not apply.
    ASSERT_LT(Width("ab"), 40);
    device().PutStr("ab\tc");
    EXPECT_EQ(Cursor().GetX(), 40 + Width("c"));

    // Here "ab" ends at 45, so the next stop is 80. Stops counted from where the text starts would
    // lie elsewhere, which shows that they are counted from column 0.
    device().PosStr(KxPosition(static_cast<short>(45 - Width("ab")), 0), "ab\t");
    EXPECT_EQ(Cursor().GetX(), 80);
}

TEST_F(TextTest, ATabClearsTheSpaceItSkips) {
    Blacken();
    device().PosStr(KxPosition(0, 0), "\t");
    const std::vector<std::string> picture = Picture();
    const short height = LineHeight();
    // The 41st character is the pixel at the stop itself. It stays black, so clearing covers
    // columns 0 to 39 and no more; the rows checked below bound it to one line in height.
    EXPECT_EQ(picture[0].substr(0, 41), std::string(40, '.') + "#");
    EXPECT_EQ(picture[height - 1].substr(0, 41), std::string(40, '.') + "#");
    EXPECT_EQ(picture[height].substr(0, 41), std::string(41, '#'));
}

// A line feed goes to column 0 of the next line, "\r\n" counts as one line break, and a lone "\r"
// returns to column 0 on the same line.
TEST_F(TextTest, LineBreaksAndBackspacesMoveTheCursor) {
    const short height = LineHeight();
    device().PutStr("ab\ncd");
    EXPECT_EQ(Cursor(), KxPosition(Width("cd"), height));
    device().PutStr("\r\nx");
    EXPECT_EQ(Cursor(), KxPosition(Width("x"), static_cast<short>(2 * height)));
    device().PutStr("yz\rw");
    EXPECT_EQ(Cursor(), KxPosition(Width("w"), static_cast<short>(2 * height)));
    // Three steps back from the end of a single "w" would pass the left edge, so the cursor stops
    // at 0.
    device().PutStr("\b\b\b");
    EXPECT_EQ(Cursor().GetX(), 0);
    device().PutStr("abc\b");
    // A backspace goes back by the width of a space, whatever letter stands before the cursor.
    EXPECT_EQ(Cursor().GetX(), Width("abc") - Width(" "));
}

TEST_F(TextTest, LineFeedsGoDownwardOnAYUpDevice) {
    // With the flag off, y grows upward, so a line feed subtracts the line height: from 30 to 30 -
    // LineHeight().
    device().SetFlags(KX_DEV_TOP_DOWN, 0);
    device().PosStr(KxPosition(10, 30), "a\nb");
    EXPECT_EQ(Cursor(), KxPosition(Width("b"), static_cast<short>(30 - LineHeight())));
}

TEST_F(TextTest, ALineFeedCanFirstClearToTheEndOfTheLine) {
    Blacken();
    device().GetCharHeight('H');
    device().SetFlags(KX_DEV_CLEAR_LINE_END, 1);
    device().PosStr(KxPosition(60, 0), "\n");
    const std::vector<std::string> picture = Picture();
    // Only the part from the cursor to the right edge is cleared, and only on the line being left;
    // the row just below it stays black.
    EXPECT_EQ(picture[0], std::string(60, '#') + std::string(60, '.'));
    EXPECT_EQ(picture[LineHeight()], std::string(120, '#'));
}

TEST_F(TextTest, LongRunsAreWrittenWhole) {
    // Even at one pixel a letter this runs past the 120-pixel canvas, and the cursor still has to
    // count every letter.
    const std::string text(300, 'i');
    device().PutStr(text.c_str());
    EXPECT_EQ(Cursor().GetX(), Width(text.c_str()));
}

TEST_F(TextTest, FormattedOutputWritesTheFormattedText) {
    device().FrmtPutStr("%d-%s", 42, "x");
    const KxPosition formatted = Cursor();
    device().PosStr(KxPosition(0, 20), "42-x");
    EXPECT_EQ(formatted.GetX(), Cursor().GetX());
}

TEST_F(TextTest, MultiLineTextsMeasureLineByLine) {
    const KxSize one = device().GetTextSize("one", 0);
    // The width is that of the widest line and the height is the sum of the lines. When measuring,
    // a lone "\r" also starts a new line, unlike when writing, so "a\rb\nc" is three lines high.
    EXPECT_EQ(device().GetTextSize("one\r\nthree", 0),
              KxSize(device().GetTextSize("three", 0).GetWidth(), static_cast<short>(2 * one.GetHeight())));
    EXPECT_EQ(device().GetTextSize("a\rb\nc", 0).GetHeight(), 3 * one.GetHeight());

    KxDisplayDevice offline(KX_TYPE_DISPLAYDEVICE, nullptr);
    // Ten characters come to 80 by 15, that is 8 pixels for each character.
    EXPECT_EQ(offline.GetTextSize("0123456789", 0), KxSize(80, 15));
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(TextTest, TextInARectangleIsDrawnAsDrawTextDrawsItSingleLineWhenCentredVertically) {
    KxMemoryDevice& d = device();
    d.PutText(KxRectangle(10, 5, 110, 35), DT_CENTER | DT_VCENTER, "Centre");
    // The picture has to be taken before MakeCanvas replaces the canvas.
    const kxhost::Image drawn = Image();

    MakeCanvas(120, 40);
    device().SelectDC();
    RECT rect{10, 5, 110, 35};
    // DrawText centres vertically only with DT_SINGLELINE. PutText was called without that flag,
    // so equal pictures show that it acts as if the flag were given.
    DrawText(device().GetDC(), "Centre", -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    device().ReleaseDC();
    EXPECT_EQ(drawn, Image());
    // Comparing with an empty bitmap of the same size keeps two blank pictures from passing as
    // equal.
    EXPECT_NE(drawn,
              kxhost::capture_bitmap(KxBitmap(KxSize(120, 40), nullptr, nullptr, nullptr).GetHandle()));
}

TEST_F(TextTest, ClearingFillsWithTheBackgroundAndHomesTheCursor) {
    KxBrush black(KX_BLACK_BRUSH, nullptr);
    device().SetBackground(&black);
    device().PutStr("abc");
    device().Clear();
    EXPECT_EQ(Cursor(), KxPosition(0, 0));
    EXPECT_EQ(Picture()[39], std::string(120, '#'));

    device().SetBackground(nullptr);
    device().Clear(KxRectangle(0, 0, 10, 2));
    // Without a background brush the clearing is white. The black pixel at column 10 shows that it
    // stays inside the rectangle.
    EXPECT_EQ(Picture()[1].substr(0, 11), std::string(10, '.') + "#");

    device().SetFlags(KX_DEV_TOP_DOWN, 0);
    device().Clear();
    // With y growing upward, the home position lies one character height below the top edge at 40,
    // not at 0.
    EXPECT_EQ(Cursor(), KxPosition(0, static_cast<short>(40 - device().GetCharHeight('H'))));
    EXPECT_EQ(Picture()[0], std::string(120, '.'));
}

TEST_F(TextTest, ClearingToTheEndOfThePageStartsBelowAPartLine) {
    Blacken();
    const short height = device().GetCharHeight('H');
    // An empty string only moves the cursor. Column 5 is inside a line, so that line is kept and
    // clearing starts at row 10 + height, across the full width.
    device().PosStr(KxPosition(5, 10), "");
    device().ClearToEndOfPage();
    const std::vector<std::string> picture = Picture();
    EXPECT_EQ(picture[10 + height - 1], std::string(120, '#'));
    EXPECT_EQ(picture[10 + height], std::string(120, '.'));
    EXPECT_EQ(picture[39], std::string(120, '.'));
}

TEST_F(TextTest, SettingAFontMeasuresItsLetterH) {
    KxFont font(SYSTEM_FIXED_FONT, nullptr);
    device().SetFont(&font);
    EXPECT_EQ(device().GetCharHeight('H'), device().GetTextSize("H", 0).GetHeight());
    EXPECT_STRNE(font.GetFontName(), "");
    // The font is local to this test while the device belongs to the fixture and outlives it, so
    // the device has to let go of the font first.
    device().SetFont(nullptr);
}

} // namespace
