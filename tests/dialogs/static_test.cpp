// The STATIC class: its answers for every kind, the colours of rectangles and frames, icons named
// by their text (the three bytes of 0xFF and a number kept as the text), and the parent's colours.
#include "dialog_fixture.h"

#include <string>

namespace dlgtest {
namespace {

// The control's default edges, 10 to 70 and 10 to 40, make it 60 by 30 pixels, so the pixel tests
// can take (59, 29) as its last pixel and (30, 15) as its middle.
class StaticTest : public ControlTest {
protected:
    HWND control(DWORD style, const char* text = "Text", RECT r = {10, 10, 70, 40}) {
        return make("Static", style, 9, r, text);
    }
    COLORREF pixel_of(HWND window, int x, int y) const {
        POINT p{x, y};
        ClientToScreen(window, &p);
        return pixel(p.x, p.y);
    }
    // The length comes from GetWindowText and not from a search for a zero, because a number kept
    // as text may hold one: 0xFF 0x00 0x01 would otherwise come back as a single character.
    std::string text_of(HWND window) const {
        char text[16] = {};
        int length = GetWindowText(window, text, sizeof text);
        return std::string(text, std::size_t(length));
    }
};

TEST_F(StaticTest, EveryKindIsAStaticThatTheMousePassesThrough) {
    // The kinds are consecutive numbers from 0 to 12, so a counting loop reaches them. SS_ICON
    // needs a text that names an icon, as its text is not shown as words.
    for (DWORD kind = SS_LEFT; kind <= SS_LEFTNOWORDWRAP; ++kind) {
        HWND s = control(kind, kind == SS_ICON ? "ASTERISK" : "Text");
        RECT r;
        GetWindowRect(s, &r);
        EXPECT_EQ(SendMessage(s, WM_GETDLGCODE, 0, 0), DLGC_STATIC) << kind;
        // WM_NCHITTEST takes screen coordinates, hence the point is built from the window
        // rectangle, one pixel inside the corner.
        EXPECT_EQ(SendMessage(s, WM_NCHITTEST, 0, MAKELPARAM(r.left + 1, r.top + 1)), HTTRANSPARENT) << kind;
        EXPECT_EQ(SendMessage(s, STM_GETICON, 0, 0) != 0, kind == SS_ICON) << kind;
        DestroyWindow(s);
    }
    HWND s = control(SS_LEFT);
    // The log is emptied so that the count below covers this click alone.
    clear_log();
    RECT r;
    GetWindowRect(s, &r);
    kxhost::click_at(r.left + 2, r.top + 2);
    EXPECT_EQ(logged(parent, WM_LBUTTONDOWN).size(), 1u) << "the click reaches the window beneath";
}

TEST_F(StaticTest, RectanglesAndFramesTakeTheSystemColours) {
    struct Case {
        DWORD kind;
        int colour;
        bool filled;
    };
    const Case cases[] = {{SS_BLACKRECT, COLOR_WINDOWFRAME, true}, {SS_GRAYRECT, COLOR_BACKGROUND, true},
                          {SS_WHITERECT, COLOR_WINDOW, true},      {SS_BLACKFRAME, COLOR_WINDOWFRAME, false},
                          {SS_GRAYFRAME, COLOR_BACKGROUND, false}, {SS_WHITEFRAME, COLOR_WINDOW, false}};
    for (const Case& c : cases) {
        HWND s = control(c.kind, "");
        // The two opposite corners lie on the outline, so a rectangle and a frame must both show
        // the colour there. The middle tells them apart, since a frame leaves RGB(0, 128, 0)
        // showing through.
        EXPECT_EQ(pixel_of(s, 0, 0), GetSysColor(c.colour)) << c.kind;
        EXPECT_EQ(pixel_of(s, 59, 29), GetSysColor(c.colour)) << c.kind;
        EXPECT_EQ(pixel_of(s, 30, 15), c.filled ? GetSysColor(c.colour) : RGB(0, 128, 0)) << c.kind;
        DestroyWindow(s);
    }
}

TEST_F(StaticTest, AnIconStaticLoadsItsIconByNameOrNumberAndTakesItsSize) {
    HWND by_name = control(SS_ICON, "ASTERISK");
    // The number is stored low byte first, so 0x01 0x00 is 1. Its zero byte does not end the text,
    // which is three bytes long.
    HWND by_number = control(SS_ICON, "\xFF\x01\x00");
    for (HWND s : {by_name, by_number}) {
        RECT r;
        GetClientRect(s, &r);
        EXPECT_EQ(r.right, GetSystemMetrics(SM_CXICON));
        EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYICON));
    }
    // The answer is a wider integer than the handle, so WORD takes the handle from its low half
    // before the comparison.
    EXPECT_EQ(HICON(WORD(SendMessage(by_name, STM_GETICON, 0, 0))), LoadIcon(program, "ASTERISK"));
    EXPECT_EQ(HICON(WORD(SendMessage(by_number, STM_GETICON, 0, 0))), LoadIcon(program, MAKEINTRESOURCE(1)));
    EXPECT_EQ(text_of(by_number), std::string("\xFF\x01\x00", 3)) << "the number's zero byte stays";
    EXPECT_EQ(GetWindowTextLength(by_number), 3);
    SetWindowText(by_number, "\xFF\x00\x01"); // 256: the low byte is zero
    EXPECT_EQ(text_of(by_number), std::string("\xFF\x00\x01", 3));
    EXPECT_EQ(SendMessage(by_number, STM_GETICON, 0, 0), 0) << "no icon 256";

    // The hex escape ends at the t, which is no hex digit, so the text is the byte 0xFF followed
    // by four letters.
    HWND label = control(SS_LEFT, "\xFFtext");
    EXPECT_EQ(text_of(label), "\xFFtext") << "other statics keep 0xFF as a character";
    EXPECT_EQ(SendMessage(label, STM_SETICON, LoadIcon(program, "ASTERISK").value(), 0), 0);
}

TEST_F(StaticTest, STM_SETICONShowsAnotherIconAndGivesTheOneBefore) {
    HWND s = control(SS_ICON, "ASTERISK");
    HICON asterisk = LoadIcon(program, "ASTERISK"), question = LoadIcon(program, MAKEINTRESOURCE(1));
    // The message answers with the icon it replaces, so asterisk comes back here and question is
    // what STM_GETICON finds afterwards.
    EXPECT_EQ(HICON(WORD(SendMessage(s, STM_SETICON, question.value(), 0))), asterisk);
    EXPECT_EQ(HICON(WORD(SendMessage(s, STM_GETICON, 0, 0))), question);
}

TEST_F(StaticTest, ATextStaticPaintsOnTheParentsBrush) {
    // A static variable can be read by the lambda without a capture.
    static HBRUSH blue;
    blue = CreateSolidBrush(RGB(0, 0, 255));
    answers[parent.value()] = [](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        return message == WM_CTLCOLOR && HIWORD(lParam) == CTLCOLOR_STATIC
                   ? std::optional<LRESULT>(blue.value())
                   : std::nullopt;
    };
    HWND s = control(SS_CENTER, "");
    EXPECT_EQ(pixel_of(s, 30, 15), RGB(0, 0, 255));
    // The window goes before the brush, because a repaint would ask the parent for the brush
    // again.
    DestroyWindow(s);
    DeleteObject(blue);
}

} // namespace
} // namespace dlgtest
