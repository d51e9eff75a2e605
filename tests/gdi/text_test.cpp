// Text: measurement that agrees with output, alignment and the current position, the faces that
// stand in for the Windows ones, and DrawText's formats.
#include "gdi_fixture.h"

#include <cstring>
#include <string>

using kxtest::GdiTest;

namespace {

class TextTest : public GdiTest {
protected:
    // Measures with the font and justification in force at the call; the low word of the result is
    // the width.
    int extent(const char* s) { return LOWORD(GetTextExtent(dc(), s, int(std::strlen(s)))); }
    // The columns that hold any pixel of the text colour.
    std::pair<int, int> inked_columns() const {
        kxhost::Image shot = image();
        // With no pixel found the result is {width, -1}, an impossible range that callers can test
        // for.
        int first = shot.width, last = -1;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x)
                if (shot.at(x, y) == RGB(0, 0, 0))
                    first = std::min(first, x), last = std::max(last, x);
        return {first, last};
    }
};

TEST_F(TextTest, SystemFontIsTheBoldSixteenPixelFont) {
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(dc(), &tm));
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmAscent, 13);
    EXPECT_EQ(tm.tmDescent, 3);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    // In spite of its name the bit is set when the pitch is not fixed.
    EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, TMPF_FIXED_PITCH); // variable pitch
    EXPECT_GE(tm.tmAveCharWidth, 6);
    EXPECT_LE(tm.tmAveCharWidth, 8);
    char face[LF_FACESIZE];
    GetTextFace(dc(), sizeof face, face);
    EXPECT_STREQ(face, "System");
    EXPECT_EQ(HIWORD(GetTextExtent(dc(), "H", 1)), 16);
}

TEST_F(TextTest, WindowsFacesMapToMetricCompatibleFaces) {
    // Fixed pitch for Courier New; MS Sans Serif 8 points is a 13-pixel cell at 96 dots per inch.
    HFONT courier = CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Courier New");
    // The font the context came with, selected back before each of the two fonts is deleted. The
    // second SelectObject can drop its result because this one is still held.
    HGDIOBJ previous = SelectObject(dc(), courier);
    EXPECT_EQ(extent("iiii"), extent("WWWW"));
    SelectObject(dc(), previous);
    DeleteObject(courier);

    HFONT sans = CreateFont(13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    SelectObject(dc(), sans);
    TEXTMETRIC tm{};
    GetTextMetrics(dc(), &tm);
    EXPECT_EQ(tm.tmHeight, 13);
    EXPECT_LT(extent("iiii"), extent("WWWW"));
    SelectObject(dc(), previous);
    DeleteObject(sans);
}

TEST_F(TextTest, TextExtentEqualsTheAdvanceOfTheCurrentPosition) {
    make_canvas(200, 20);
    // From here TextOut starts at the current position and ignores its own coordinates, so the
    // text begins at x 5.
    SetTextAlign(dc(), TA_UPDATECP);
    MoveTo(dc(), 5, 0);
    const char* text = "Hello, world";
    ASSERT_TRUE(TextOut(dc(), 0, 0, text, int(std::strlen(text))));
    EXPECT_EQ(LOWORD(GetCurrentPosition(dc())), 5 + extent(text));
    // Right-aligned text ends at the position and moves it to the text's start; centred text
    // leaves it where it was.
    SetTextAlign(dc(), TA_UPDATECP | TA_RIGHT);
    MoveTo(dc(), 150, 0);
    TextOut(dc(), 0, 0, "ab", 2);
    EXPECT_EQ(LOWORD(GetCurrentPosition(dc())), 150 - extent("ab"));
    SetTextAlign(dc(), TA_UPDATECP | TA_CENTER);
    MoveTo(dc(), 100, 0);
    TextOut(dc(), 0, 0, "ab", 2);
    EXPECT_EQ(LOWORD(GetCurrentPosition(dc())), 100);
}

TEST_F(TextTest, OpaqueTextFillsItsCellTransparentTextDoesNot) {
    make_canvas(60, 20);
    SetBkColor(dc(), RGB(255, 0, 0));
    TextOut(dc(), 2, 2, "Ab", 2);
    // The cell starts at 2,2 and is 16 pixels high, so its last pixel is column 1 + width, row 17;
    // the next column is already canvas.
    EXPECT_EQ(GetPixel(dc(), 2, 2), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc(), 1 + extent("Ab"), 17), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc(), 2 + extent("Ab"), 2), RGB(255, 255, 255));
    make_canvas(60, 20);
    // Without the fill the corner of the cell shows the white canvas, and the ink stays within the
    // width that was measured.
    SetBkMode(dc(), TRANSPARENT);
    TextOut(dc(), 2, 2, "Ab", 2);
    EXPECT_EQ(GetPixel(dc(), 2, 2), RGB(255, 255, 255));
    auto [first, last] = inked_columns();
    EXPECT_GE(first, 2);
    EXPECT_LT(last, 2 + extent("Ab"));
}

TEST_F(TextTest, GlyphsCutByTheClipKeepTheirPixelsInsideIt) {
    make_canvas(60, 20);
    SetBkMode(dc(), TRANSPARENT);
    // An unclipped copy for comparison: clipping must neither move nor reshape the glyphs, just
    // hide what lies outside.
    TextOut(dc(), 2, 2, "Agw", 3);
    const kxhost::Image whole = image();
    make_canvas(60, 20);
    SetBkMode(dc(), TRANSPARENT);
    RECT clip{5, 6, 17, 12}; // through the middle of the glyphs
    ExtTextOut(dc(), 2, 2, ETO_CLIPPED, &clip, "Agw", 3, nullptr);
    const kxhost::Image cut = image();
    int inked = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) {
            const bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
            EXPECT_EQ(cut.at(x, y), inside ? whole.at(x, y) : RGB(255, 255, 255)) << x << "," << y;
            // Counts the ink inside the clip, since two blank pictures would also agree.
            inked += inside && cut.at(x, y) == RGB(0, 0, 0);
        }
    EXPECT_GT(inked, 0);
}

TEST_F(TextTest, JustificationSpreadsExtraPixelsOverTheSpaces) {
    int plain = extent("a b c");
    // Five extra pixels for two spaces do not divide evenly, but the total must still grow by
    // exactly 5.
    SetTextJustification(dc(), 5, 2);
    EXPECT_EQ(extent("a b c"), plain + 5);
    SetTextJustification(dc(), 0, 0);
    EXPECT_EQ(extent("a b c"), plain);
}

TEST_F(TextTest, ExtTextOutClipsAndFillsItsRectangle) {
    make_canvas(60, 20);
    SetBkMode(dc(), TRANSPARENT);
    SetBkColor(dc(), RGB(0, 0, 255));
    RECT box{10, 0, 14, 20};
    // ETO_OPAQUE fills the box even though the background mode is transparent. The box covers
    // columns 10 to 13, and the text, much wider, must leave columns 9 and 14 white.
    ExtTextOut(dc(), 0, 0, ETO_OPAQUE | ETO_CLIPPED, &box, "WWWWW", 5, nullptr);
    kxhost::Image shot = image();
    for (int y = 0; y < 20; ++y)
        for (int x : {9, 14})
            EXPECT_EQ(shot.at(x, y), RGB(255, 255, 255)) << x << "," << y;
    // 60 is the canvas width, which inked_columns returns when it finds no text; the blue fill
    // does not count as ink.
    EXPECT_NE(inked_columns().first, 60);
    EXPECT_GE(inked_columns().first, 10);
    EXPECT_LE(inked_columns().second, 13);
}

TEST_F(TextTest, EnumFontsListsFacesThenSizesDeterministically) {
    struct Seen {
        std::vector<std::string> faces;
        std::vector<int> heights;
    } seen;
    // A lambda without captures can serve as the callback, so the results travel through the
    // LPARAM as a pointer to seen.
    auto collect_face = [](const LOGFONT* lf, const TEXTMETRIC*, int, LPARAM data) {
        reinterpret_cast<Seen*>(data)->faces.push_back(lf->lfFaceName);
        return 1;
    };
    auto collect_size = [](const LOGFONT* lf, const TEXTMETRIC* tm, int type, LPARAM data) {
        EXPECT_EQ(type, RASTER_FONTTYPE);
        EXPECT_EQ(tm->tmHeight, lf->lfHeight);
        reinterpret_cast<Seen*>(data)->heights.push_back(lf->lfHeight);
        return 1;
    };
    // A null face name lists the faces once each; a given name lists its sizes.
    EnumFonts(dc(), nullptr, collect_face, LPARAM(&seen));
    EXPECT_EQ(seen.faces, (std::vector<std::string>{"Arial", "Courier", "Courier New", "MS Sans Serif",
                                                    "MS Serif", "System", "Times New Roman"}));
    // The call returns what the last callback returned, 1 here and 0 for the one that stops.
    EXPECT_EQ(EnumFonts(dc(), "MS Sans Serif", collect_size, LPARAM(&seen)), 1);
    EXPECT_EQ(seen.heights, (std::vector<int>{13, 16, 20, 24, 29, 37}));
    // A callback that answers 0 stops the enumeration.
    int calls = 0;
    EXPECT_EQ(EnumFonts(
                  dc(), nullptr,
                  [](const LOGFONT*, const TEXTMETRIC*, int, LPARAM data) {
                      ++*reinterpret_cast<int*>(data);
                      return 0;
                  },
                  LPARAM(&calls)),
              0);
    EXPECT_EQ(calls, 1);
}

TEST_F(TextTest, DrawTextCalculatesWrapsAndAligns) {
    const char* text = "one two three four";
    RECT calc{0, 0, 1000, 0};
    // DT_CALCRECT draws nothing and writes the size into the rectangle; -1 means the text ends at
    // its null character.
    int height = DrawText(dc(), text, -1, &calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(height, 16);
    EXPECT_EQ(calc.right, extent(text));

    // Just wide enough for the first two words, so the lines are "one two", "three" and "four".
    int width = extent("one two") + 2;
    RECT wrapped{0, 0, width, 0};
    EXPECT_EQ(DrawText(dc(), text, -1, &wrapped, DT_CALCRECT | DT_WORDBREAK),
              3 * 16); // "three" and "four" alone
    EXPECT_LE(wrapped.right, width);

    TEXTMETRIC tm{};
    GetTextMetrics(dc(), &tm);
    RECT tabbed{0, 0, 1000, 0};
    // The "a" is narrower than a tab stop, so "b" starts at the first one.
    DrawText(dc(), "a\tb", -1, &tabbed, DT_CALCRECT | DT_EXPANDTABS);
    EXPECT_EQ(tabbed.right, 8 * tm.tmAveCharWidth + extent("b")); // tab stops every eight average characters

    RECT prefix{0, 0, 1000, 0};
    DrawText(dc(), "&File", -1, &prefix, DT_CALCRECT);
    EXPECT_EQ(prefix.right, extent("File"));
    // The rectangle enters with the width of "File" and grows, as the & now counts as a character.
    DrawText(dc(), "&File", -1, &prefix, DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(prefix.right, extent("&File"));
}

TEST_F(TextTest, DrawTextCentresAndUnderlinesThePrefixedCharacter) {
    make_canvas(100, 20);
    SetBkMode(dc(), TRANSPARENT);
    RECT r{0, 0, 100, 20};
    DrawText(dc(), "&Open", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    auto [first, last] = inked_columns();
    int w = extent("Open");
    // The tolerance of 2 allows for blank columns at the sides of the glyphs.
    EXPECT_NEAR(first, (100 - w) / 2, 2);
    EXPECT_NEAR(last, (100 - w) / 2 + w, 2);
    // The underline runs under the O, on the row below the baseline; without the prefix that
    // row is blank there.
    int left = (100 - w) / 2;
    // The 16-pixel cell starts at row 2; with an ascent of 13 this gives row 16.
    int underline_row = (20 - 16) / 2 + 13 + 1;
    for (int x = left; x < left + extent("O"); ++x)
        EXPECT_EQ(GetPixel(dc(), x, underline_row), RGB(0, 0, 0)) << x;
    make_canvas(100, 20);
    DrawText(dc(), "&Open", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The & is now drawn too, so the O starts further right by its width, within a wider centred
    // text.
    int plain_left = (100 - extent("&Open")) / 2 + extent("&");
    for (int x = plain_left; x < plain_left + extent("O"); ++x)
        EXPECT_EQ(GetPixel(dc(), x, underline_row), RGB(255, 255, 255)) << x;
}

} // namespace
