// Dialogs made through the library's dialog functions: windowless items moved out of the template
// and drawn by the dialog's grey raised background.
#include "zel_fixture.h"
#include "zel_ids.h"

#include "golden.h"

#include <kxhost_display.h>
#include <kxhost_input.h>

#include <string>

namespace {

using zeltest::ZelTest;

constexpr COLORREF light_grey = RGB(192, 192, 192);
constexpr COLORREF dark_grey = RGB(128, 128, 128);
constexpr COLORREF white = RGB(255, 255, 255);

using DialogTest = ZelTest;

// Turns a rectangle from the template's dialog units into pixels. The scale depends on the
// dialog's font, so it is asked of the live dialog and not written down as numbers.
RECT mapped(HWND dialog, RECT units) {
    MapDialogRect(dialog, &units);
    return units;
}

TEST_F(DialogTest, AWindowlessCanvasIsNoChildAndIsDrawnByTheBackground) {
    HWND dialog = open("THREE");
    ASSERT_TRUE(dialog);
    const auto kids = children(dialog);
    // The canvas is missing from the children because it was taken out of the template before
    // Windows made the items. The dialog still knows its style and answers for it, while an item
    // that is a window gets 0.
    ASSERT_EQ(kids.size(), 2u);
    EXPECT_EQ(GetDlgCtrlID(kids[0]), IDOK);
    EXPECT_EQ(GetDlgCtrlID(kids[1]), IDC_REAL_STATIC) << "a ZelStatic without 0x8000 stays a window";
    EXPECT_FALSE(GetDlgItem(dialog, IDC_CANVAS));
    EXPECT_EQ(SendMessage(dialog, CPM_GETITEMSTYLE, IDC_CANVAS, 0), WS_CHILD | WS_VISIBLE | 0x0082);
    EXPECT_EQ(SendMessage(dialog, CPM_GETITEMSTYLE, IDOK, 0), 0);

    const kxhost::Image image = client_image(dialog);
    // The rectangle is the canvas's place in the template as left, top, right and bottom, so it is
    // 100 by 36 dialog units.
    const RECT canvas = mapped(dialog, {10, 8, 110, 44});
    // The raised background: white outer edges at the top left, dark grey at the bottom right.
    EXPECT_EQ(image.at(0, 0), white);
    // The second column from the left is still edge, and so is the second row from the bottom,
    // while the point (4, 4) already lies inside.
    EXPECT_EQ(image.at(1, 5), white);
    EXPECT_EQ(image.at(image.width - 1, 5), dark_grey);
    EXPECT_EQ(image.at(5, image.height - 2), dark_grey);
    EXPECT_EQ(image.at(4, 4), light_grey);
    // The sunken canvas: dark top and left, white bottom and right, grey inside.
    EXPECT_EQ(image.at(canvas.left, canvas.top + 3), dark_grey);
    EXPECT_EQ(image.at(canvas.left + 3, canvas.top), dark_grey);
    // Right and bottom lie just outside the rectangle, so the last pixels of the canvas are at
    // right - 1 and bottom - 1.
    EXPECT_EQ(image.at(canvas.right - 1, canvas.top + 3), white);
    EXPECT_EQ(image.at(canvas.left + 3, canvas.bottom - 1), white);
    EXPECT_EQ(image.at((canvas.left + canvas.right) / 2, (canvas.top + canvas.bottom) / 2), light_grey);
    DestroyWindow(dialog);
}

TEST_F(DialogTest, ATemplateOfAnotherClassKeepsItsItemsAsWindows) {
    HWND dialog = open("PLAIN");
    ASSERT_TRUE(dialog);
    // All three items become windows here, the canvas among them, because the template's dialog
    // class is not the one whose items are moved out.
    EXPECT_EQ(children(dialog).size(), 3u);
    EXPECT_TRUE(GetDlgItem(dialog, IDC_CANVAS));
    DestroyWindow(dialog);
    // Nothing was left pending: the next dialog is made.
    HWND next = open("THREE");
    EXPECT_TRUE(next);
    DestroyWindow(next);
}

TEST_F(DialogTest, TheDialogIsAskedForItsBackgroundAndItemColours) {
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    std::vector<std::pair<WORD, WORD>> queries; // kind, state
    // The handler notes each query and returns no value, so the message goes on to its normal
    // handling. It refers to the local brush and vector, so the dialog is destroyed before these
    // end.
    answer = [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == CPM_QUERYATTR) {
            // The high word tells what is being asked about. The low word is 0 for the dialog and
            // the identifier for the canvas.
            queries.emplace_back(HIWORD(lParam), LOWORD(lParam));
            EXPECT_EQ(HWND(wParam), window);
            if (HIWORD(lParam) == CPKIND_CANVAS)
                CPSETCTLBRUSH(window, blue);
        }
        return std::nullopt;
    };
    HWND dialog = open("THREE");
    ASSERT_TRUE(dialog);
    const std::vector<std::pair<WORD, WORD>> expected{{CPKIND_DIALOG, 0}, {CPKIND_CANVAS, IDC_CANVAS}};
    ASSERT_GE(queries.size(), 2u);
    // Only the first two queries are compared, in order, since further painting may have added
    // more.
    EXPECT_EQ(std::vector(queries.begin(), queries.begin() + 2), expected);
    const RECT canvas = mapped(dialog, {10, 8, 110, 44});
    const kxhost::Image image = client_image(dialog);
    EXPECT_EQ(image.at((canvas.left + canvas.right) / 2, (canvas.top + canvas.bottom) / 2), RGB(0, 0, 255));

    // The canvas's brush was fixed at its first paint; the background is asked at every paint.
    queries.clear();
    // TRUE asks for the background to be erased, and UpdateWindow paints at once, so the new
    // queries are there when the next line compares them.
    InvalidateRect(dialog, nullptr, TRUE);
    UpdateWindow(dialog);
    EXPECT_EQ(queries, (std::vector<std::pair<WORD, WORD>>{{CPKIND_DIALOG, 0}}));
    DestroyWindow(dialog);
    // The brush belongs to the test and is deleted only after the dialog that paints with it is
    // gone.
    DeleteObject(blue);
}

TEST_F(DialogTest, AnAcknowledgedControlColourGivesTheBackground) {
    HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
    answer = [&](HWND window, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_CTLCOLOR && HIWORD(lParam) == CTLCOLOR_DLG) {
            // The acknowledgement is made before the brush is returned as the answer to the
            // message, so the dialog can tell this answer from an ordinary one.
            CPACKCTLCOLOR(window);
            return green.value();
        }
        return std::nullopt;
    };
    HWND dialog = open("THREE");
    ASSERT_TRUE(dialog);
    // This point is light grey in an unanswered dialog, so green here means that the returned
    // brush replaced the default background.
    EXPECT_EQ(client_image(dialog).at(4, 4), RGB(0, 128, 0));
    DestroyWindow(dialog);
    DeleteObject(green);
}

TEST_F(DialogTest, MissingOrEmptyTemplatesMakeNoDialog) {
    // Both kinds of failure look the same to the caller: no handle from CREATEDIALOG, and -1 from
    // DIALOGBOX, which never starts its modal loop.
    EXPECT_FALSE(CREATEDIALOG(host(), "NOSUCH", HWND(), nullptr));
    EXPECT_FALSE(CREATEDIALOG(host(), "EMPTY", HWND(), nullptr));
    EXPECT_EQ(DIALOGBOX(host(), "NOSUCH", HWND(), nullptr), -1);
    EXPECT_EQ(DIALOGBOX(host(), "EMPTY", HWND(), nullptr), -1);
    HWND dialog = open("THREE");
    EXPECT_TRUE(dialog) << "failures leave nothing pending";
    DestroyWindow(dialog);
}

TEST_F(DialogTest, TheDialogFreesItsItemsAndTheTableWithIt) {
    HWND dialog = open("STYLED");
    ASSERT_TRUE(dialog);
    // These properties show that the dialog holds item and attribute data while it is open, so
    // there is something to free below.
    EXPECT_TRUE(GetProp(dialog, "FPCANVAS"));
    EXPECT_TRUE(GetProp(dialog, "FPSTATIC"));
    EXPECT_TRUE(GetProp(dialog, "ATTR"));
    DestroyWindow(dialog);
    // The properties cannot be asked for once the window is gone, so the freeing is checked
    // through the table of defaults, where each index must answer 0.
    for (int index = 0; index < CPDEF_COUNT; ++index)
        EXPECT_EQ(CPGETDEFAULT(index), 0u) << index;
}

// ----- The styled dialog on each screen ----------------------------------------------------------

struct Screen {
    // The name ends both the test's name and that of its reference picture, so it must be unique
    // among the screens and hold only characters the test framework accepts in names.
    const char* name;
    int height;
    kxhost::DisplayMode mode;
};

class StyledDialogTest : public ZelTest, public ::testing::WithParamInterface<Screen> {
protected:
    // Starts from the base fixture's options and changes only the height and the display mode, so
    // everything else is as in the other dialog tests.
    kxhost::SessionOptions options() const override {
        auto o = ZelTest::options();
        o.screen_height = GetParam().height;
        o.display = GetParam().mode;
        return o;
    }
};

TEST_P(StyledDialogTest, LooksAsItsReference) {
    // The bitmap statics 301 to 306 show the check-box images of the display type.
    answer = [](HWND window, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        // The low word is the static's identifier, and its distance from the first one selects the
        // image: 303 is 2 past 301 and takes the default at CPDEF_CHECKBOX_IMAGE + 2. Other
        // statics are left alone.
        const WORD id = LOWORD(lParam);
        if (message == CPM_QUERYATTR && HIWORD(lParam) == CPKIND_STATIC && id >= IDC_FIRST_IMAGE &&
            id < IDC_FIRST_IMAGE + 6)
            CPSETCTLBITMAP(window, HBITMAP(WORD(CPGETDEFAULT(CPDEF_CHECKBOX_IMAGE + id - IDC_FIRST_IMAGE))));
        return std::nullopt;
    };
    HWND dialog = open("STYLED");
    ASSERT_TRUE(dialog);
    // One item stays a window. The label has become windowless, so its style comes from the
    // dialog.
    EXPECT_EQ(children(dialog).size(), 1u);
    EXPECT_EQ(SendMessage(dialog, CPM_GETITEMSTYLE, IDC_LABEL, 0), WS_CHILD | WS_VISIBLE | 0xA201);
    // Each screen has its own picture, "styled_vga" for the first, so a change in the drawing has
    // to be checked against all of them.
    expect_matches_golden(client_image(dialog), std::string("styled_") + GetParam().name);
    DestroyWindow(dialog);
}

// The last screen uses the monochrome mode too and differs from the second only in its height of
// 200 lines. The function at the end puts the screen's name into the test's name in place of a
// number.
INSTANTIATE_TEST_SUITE_P(Screens, StyledDialogTest,
                         ::testing::Values(Screen{"vga", 480, kxhost::DisplayMode::vga},
                                           Screen{"monochrome", 480, kxhost::DisplayMode::monochrome},
                                           Screen{"ega", 350, kxhost::DisplayMode::ega},
                                           Screen{"cga", 200, kxhost::DisplayMode::monochrome}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
