// Whole drawings compared exactly with reference pictures in data/. A reference is replaced
// only by a person who runs the tests with KX_UPDATE_GOLDEN=1 and then looks at the new
// pictures (see data/README.md); a failing comparison leaves <name>_actual.png and
// <name>_diff.png next to the test executable.
#include "gdi_fixture.h"
#include "golden.h"

#include <cstring>

namespace {

// A drawing that uses every kind of primitive once.
void draw_scene(HDC hdc) {
    // The coordinates assume a canvas of 160 x 120, the size each shape test makes.
    RECT all{0, 0, 160, 120};
    FillRect(hdc, &all, HBRUSH(GetStockObject(LTGRAY_BRUSH).value()));
    HPEN red = CreatePen(PS_SOLID, 1, RGB(192, 0, 0));
    HPEN wide = CreatePen(PS_SOLID, 3, RGB(0, 0, 128));
    HPEN dashed = CreatePen(PS_DASHDOT, 1, RGB(0, 0, 0));
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 128, 0));
    HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));

    // Kept so that the context can let go of the pens and brushes below before they are deleted.
    HGDIOBJ pen = SelectObject(hdc, red);
    HGDIOBJ brush = SelectObject(hdc, yellow);
    Rectangle(hdc, 5, 5, 45, 35);
    Ellipse(hdc, 50, 5, 90, 35);
    RoundRect(hdc, 95, 5, 155, 35, 12, 12);
    SelectObject(hdc, hatch);
    // The box is centred on 25,60, so the radials point right and straight up, and the pie is the
    // upper right quarter.
    Pie(hdc, 5, 40, 45, 80, 45, 60, 25, 40);
    // The ends 90,50 and 50,70 lie opposite each other through the centre 70,60, so the chord cuts
    // off the upper left half.
    Chord(hdc, 50, 40, 90, 80, 90, 50, 50, 70);
    POINT star[] = {{125, 40}, {137, 78}, {105, 54}, {145, 54}, {113, 78}};
    SetPolyFillMode(hdc, WINDING);
    Polygon(hdc, star, 5);
    SelectObject(hdc, wide);
    // Counterclockwise from the right end to the left end, which is the upper half.
    Arc(hdc, 5, 85, 45, 115, 45, 100, 5, 100);
    SelectObject(hdc, dashed);
    // The gaps of the dashed line leave what lies beneath; the text after it is opaque again and
    // gets a white cell.
    SetBkMode(hdc, TRANSPARENT);
    MoveTo(hdc, 50, 90);
    LineTo(hdc, 155, 115);
    SetBkMode(hdc, OPAQUE);
    SetBkColor(hdc, RGB(255, 255, 255));
    TextOut(hdc, 55, 84, "System", 6);

    SelectObject(hdc, pen);
    SelectObject(hdc, brush);
    for (HGDIOBJ object : {HGDIOBJ(red), HGDIOBJ(wide), HGDIOBJ(dashed), HGDIOBJ(hatch), HGDIOBJ(yellow)})
        DeleteObject(object);
}

class GoldenTest : public kxtest::GdiTest {};

TEST_F(GoldenTest, ShapesInTrueColour) {
    make_canvas(160, 120);
    draw_scene(dc());
    expect_matches_golden(image(), "shapes_true_colour");
}

TEST_F(GoldenTest, ShapesInSixteenColours) {
    make_canvas(160, 120, 4);
    draw_scene(dc());
    expect_matches_golden(image(), "shapes_vga");
}

TEST_F(GoldenTest, ShapesInMonochrome) {
    make_canvas(160, 120, 1);
    draw_scene(dc());
    expect_matches_golden(image(), "shapes_monochrome");
}

TEST_F(GoldenTest, TextInEachFace) {
    make_canvas(240, 130);
    SetBkMode(dc(), TRANSPARENT);
    int y = 2;
    // Height 0 asks for the default size, a positive height sets the cell and a negative one the
    // character without internal leading.
    const struct {
        const char* face;
        int height;
        int weight;
        BYTE italic;
        BYTE underline;
    } fonts[] = {
        {"System", 0, FW_BOLD, 0, 0},
        {"MS Sans Serif", 13, FW_NORMAL, 0, 0},
        {"MS Sans Serif", 13, FW_BOLD, 0, 1},
        {"Courier New", -13, FW_NORMAL, 0, 0},
        {"Times New Roman", -19, FW_NORMAL, 1, 0},
        {"Arial", 24, FW_NORMAL, 0, 0},
    };
    for (const auto& f : fonts) {
        HFONT font = CreateFont(f.height, 0, 0, 0, f.weight, f.italic, f.underline, 0, ANSI_CHARSET, 0, 0, 0,
                                0, f.face);
        HGDIOBJ previous = SelectObject(dc(), font);
        // The escaped bytes are accented letters above 127 in the ANSI character set.
        const char* sample = "Quick brown fox: 0123 \xE9\xE8\xE7 &%!";
        TextOut(dc(), 2, y, sample, int(std::strlen(sample)));
        TEXTMETRIC tm{};
        GetTextMetrics(dc(), &tm);
        // Each line moves down by its own font's height, so faces of different sizes do not
        // overlap.
        y += tm.tmHeight + tm.tmExternalLeading;
        SelectObject(dc(), previous);
        DeleteObject(font);
    }
    expect_matches_golden(image(), "text_faces");
}

} // namespace
