// The library's load: exports, classes, the defaults table, attribute blocks and display types.
#include "zel_fixture.h"

#include <kxhost_input.h>

#include <string>

namespace {

using zeltest::ZelTest;

using SetupTest = ZelTest;

TEST_F(SetupTest, EveryEntryPointIsFoundByNameAndByOrdinal) {
    const std::pair<WORD, const char*> exports[] = {
        {1, "WEP"},
        {2, "CPDLGPROC"},
        {3, "CPCHECKBOXWNDFN"},
        {4, "CPRADIOBUTTONWNDFN"},
        {5, "CPSTATICWNDFN"},
        {6, "CPCANVASWNDFN"},
        {7, "CPBUTTONWNDFN"},
        {8, "CPSETCTLFONT"},
        {9, "CPSETCTLBITMAP"},
        {10, "CPSETCTLBRUSH"},
        {14, "CPMETERWNDFN"},
        {15, "CPACKCTLCOLOR"},
        {16, "CPGETACKCTLCOLOR"},
        {17, "CPSPINWNDFN"},
        {18, "CPSETDEFAULT"},
        {19, "CPGETDEFAULT"},
        {20, "CPREGISTERDEFAULTS"},
        {21, "CPRELEASEDEFAULTS"},
        {22, "CPGETDISPLAYTYPE"},
        {23, "DIALOGBOX"},
        {24, "DIALOGBOXPARAM"},
        {25, "CREATEDIALOG"},
        {26, "CREATEDIALOGPARAM"},
    };
    // A name and its ordinal must lead to the same address; the numbers 11 to 13 are not in the
    // table.
    for (auto [ordinal, name] : exports) {
        FARPROC by_name = GetProcAddress(zelctl, name);
        EXPECT_TRUE(by_name) << name;
        EXPECT_EQ(by_name, GetProcAddress(zelctl, MAKEINTRESOURCE(ordinal))) << name;
    }
    // Ties two of the ordinals to the functions this test links, which the loop above cannot show.
    EXPECT_EQ(GetProcAddress(zelctl, MAKEINTRESOURCE(23)), reinterpret_cast<FARPROC>(&DIALOGBOX));
    EXPECT_EQ(GetProcAddress(zelctl, MAKEINTRESOURCE(25)), reinterpret_cast<FARPROC>(&CREATEDIALOG));
}

TEST_F(SetupTest, TheTenClassesAreGlobalWithTheirStylesBytesAndBrushes) {
    const UINT redrawn = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    const WORD grey = GetStockObject(LTGRAY_BRUSH).value();
    struct Expected {
        const char* name;
        // Null where the procedure is not compared, as for ZelToolBar.
        WNDPROC procedure;
        // CS_GLOBALCLASS is left out here and added in the comparison.
        UINT style;
        int extra;
        // The handle of the background brush; 0 when the class has none.
        WORD brush;
    };
    const Expected classes[] = {
        {"ZelDialog", &CPDLGPROC, redrawn, DLGWINDOWEXTRA, grey},
        {"BorDlgZelDialog", &CPDLGPROC, redrawn, DLGWINDOWEXTRA, grey},
        {"ZelCanvas", &CPCANVASWNDFN, CS_DBLCLKS, 0, 0},
        {"ZelCheckBox", &CPCHECKBOXWNDFN, redrawn, 10, 0},
        {"ZelRadioButton", &CPRADIOBUTTONWNDFN, redrawn, 10, 0},
        {"ZelStatic", &CPSTATICWNDFN, CS_DBLCLKS, 2, 0},
        {"ZelButton", &CPBUTTONWNDFN, redrawn, 8, grey},
        {"ZelToolBar", nullptr, redrawn, 2, grey},
        {"ZelMeter", &CPMETERWNDFN, CS_DBLCLKS, 8, 0},
        {"ZelSpin", &CPSPINWNDFN, CS_DBLCLKS, 6, 0},
    };
    for (const Expected& e : classes) {
        WNDCLASS wc{};
        // Found from another module's instance: the classes are global.
        ASSERT_TRUE(GetClassInfo(host(), e.name, &wc)) << e.name;
        EXPECT_EQ(wc.style, CS_GLOBALCLASS | e.style) << e.name;
        EXPECT_EQ(wc.cbWndExtra, e.extra) << e.name;
        EXPECT_EQ(wc.cbClsExtra, 0) << e.name;
        EXPECT_EQ(wc.hbrBackground.value(), e.brush) << e.name;
        EXPECT_EQ(wc.hInstance, zelctl) << e.name;
        // The system's arrow is a shared object, so loading it again gives the same handle to
        // compare with.
        EXPECT_EQ(wc.hCursor, LoadCursor(HINSTANCE(), IDC_ARROW)) << e.name;
        if (e.procedure) {
            EXPECT_EQ(wc.lpfnWndProc, e.procedure) << e.name;
        }
    }
}

// Uses are counted, and CPREGISTERDEFAULTS returns the count before the call: 0 for the one that
// fills the table, 1 for the next. Only the release that brings the count back to 0 empties it.
TEST_F(SetupTest, TheFirstUseFillsTheTableAndTheLastEmptiesIt) {
    EXPECT_EQ(CPGETDEFAULT(CPDEF_DIALOG_BRUSH), 0u) << "not filled at load";
    EXPECT_EQ(CPREGISTERDEFAULTS(), 0);
    EXPECT_EQ(CPREGISTERDEFAULTS(), 1);
    EXPECT_EQ(CPGETDEFAULT(CPDEF_LIGHT_EDGE), RGB(255, 255, 255));
    EXPECT_EQ(CPGETDEFAULT(CPDEF_DARK_EDGE), RGB(128, 128, 128));
    EXPECT_EQ(CPGETDEFAULT(CPDEF_METER_BAR), RGB(0, 0, 128));
    EXPECT_EQ(CPGETDEFAULT(CPDEF_TOOLBAR_INSIDE), GetStockObject(BLACK_BRUSH).value());
    EXPECT_EQ(CPGETDEFAULT(CPDEF_ICON), LoadIcon(zelctl, MAKEINTRESOURCE(36)).value());
    BITMAP picture{};
    ASSERT_TRUE(GetObject(HGDIOBJ(WORD(CPGETDEFAULT(CPDEF_STATIC_PICTURE))), sizeof picture, &picture));
    EXPECT_EQ(picture.bmWidth, 64);
    EXPECT_EQ(picture.bmHeight, 64);
    // Kept now, because the table will be empty when the test asks whether the bitmap still
    // exists.
    const HGDIOBJ button_image(WORD(CPGETDEFAULT(CPDEF_BUTTON_IMAGE)));

    CPRELEASEDEFAULTS();
    // One of two uses is left, so the table stays filled.
    EXPECT_NE(CPGETDEFAULT(CPDEF_BUTTON_IMAGE), 0u);
    CPRELEASEDEFAULTS();
    for (int index = 0; index < CPDEF_COUNT; ++index)
        EXPECT_EQ(CPGETDEFAULT(index), 0u) << index;
    EXPECT_FALSE(GetObject(button_image, sizeof picture, &picture)) << "the table's bitmap is deleted";
    CPRELEASEDEFAULTS(); // one too many changes nothing
    // 0 again: the surplus release did not take the count below zero, where the next use would
    // fail to count as the first.
    EXPECT_EQ(CPREGISTERDEFAULTS(), 0);
    CPRELEASEDEFAULTS();
}

// Storing a brush in an object entry hands it to the table, which deletes it when another replaces
// it or the last use ends. The test therefore never deletes first or second itself.
TEST_F(SetupTest, ReplacingAnObjectEntryDeletesTheOldObjectAndAColourEntryNothing) {
    CPREGISTERDEFAULTS();
    HBRUSH first = CreateSolidBrush(RGB(1, 2, 3)), second = CreateSolidBrush(RGB(4, 5, 6));
    LOGBRUSH info{};
    CPSETDEFAULT(CPDEF_CHECKBOX_BRUSH, first.value());
    // Without a check for the same handle, replacing would delete the very brush being stored.
    CPSETDEFAULT(CPDEF_CHECKBOX_BRUSH, first.value());
    EXPECT_TRUE(GetObject(first, sizeof info, &info)) << "storing the same object again keeps it";
    CPSETDEFAULT(CPDEF_CHECKBOX_BRUSH, second.value());
    EXPECT_FALSE(GetObject(first, sizeof info, &info));
    EXPECT_EQ(CPGETDEFAULT(CPDEF_CHECKBOX_BRUSH), second.value());

    // A colour whose value happens to be a live handle is no object of the table's.
    HBRUSH lookalike = CreateSolidBrush(RGB(7, 8, 9));
    CPSETDEFAULT(CPDEF_CHECKBOX_TEXT, lookalike.value());
    CPSETDEFAULT(CPDEF_CHECKBOX_TEXT, RGB(255, 0, 0));
    EXPECT_TRUE(GetObject(lookalike, sizeof info, &info));
    EXPECT_EQ(CPGETDEFAULT(CPDEF_CHECKBOX_TEXT), RGB(255, 0, 0));
    CPSETDEFAULT(CPDEF_COUNT, 1); // outside the table: ignored
    EXPECT_EQ(CPGETDEFAULT(CPDEF_COUNT), 0u);

    CPRELEASEDEFAULTS();
    EXPECT_FALSE(GetObject(second, sizeof info, &info)) << "the table owned it";
    // Still the test's own, as a colour entry takes no ownership.
    DeleteObject(lookalike);
}

// A plain Static has no attribute words, so each of the five calls returns false for it; a
// ZelCanvas gets them at creation.
TEST_F(SetupTest, AttributeWordsLiveFromCreationToDestructionAndAreReadOnce) {
    HWND plain = CreateWindow("Static", "", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), host(), nullptr);
    EXPECT_FALSE(CPSETCTLBRUSH(plain, HBRUSH()));
    EXPECT_FALSE(CPSETCTLFONT(plain, HFONT(), CP_NO_COLOR));
    EXPECT_FALSE(CPSETCTLBITMAP(plain, HBITMAP()));
    EXPECT_FALSE(CPACKCTLCOLOR(plain));
    EXPECT_FALSE(CPGETACKCTLCOLOR(plain));
    DestroyWindow(plain);

    HWND canvas = CreateWindow("ZelCanvas", "", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), host(), nullptr);
    // Nothing here calls CPREGISTERDEFAULTS: creating the canvas counts as a use of the table and
    // destroying it as the release, after which every entry is 0.
    EXPECT_NE(CPGETDEFAULT(CPDEF_CANVAS_BRUSH), 0u) << "the window keeps the table filled";
    EXPECT_TRUE(CPACKCTLCOLOR(canvas));
    // Reading the acknowledgement clears it: true once after CPACKCTLCOLOR, then false.
    EXPECT_TRUE(CPGETACKCTLCOLOR(canvas));
    EXPECT_FALSE(CPGETACKCTLCOLOR(canvas));
    EXPECT_TRUE(CPSETCTLBRUSH(canvas, HBRUSH(GetStockObject(WHITE_BRUSH).value())));
    DestroyWindow(canvas);
    for (int index = 0; index < CPDEF_COUNT; ++index)
        EXPECT_EQ(CPGETDEFAULT(index), 0u) << index;
}

// ----- Display types -----------------------------------------------------------------------------

struct Screen {
    // Becomes the suffix of the test's name, so letters, digits and underscores only.
    const char* name;
    int height;
    kxhost::DisplayMode mode;
    // What CPGETDISPLAYTYPE returns; 1, 2 and 3 pick the image sets from 0, 1000 and 2000, and 0
    // has no images.
    int type;
    int image_height; // of check-box image 0; 0: none
};

class DisplayTypeTest : public ZelTest, public ::testing::WithParamInterface<Screen> {
protected:
    // Keeps the other options of ZelTest and replaces just the height and mode of the screen.
    kxhost::SessionOptions options() const override {
        auto o = ZelTest::options();
        o.screen_height = GetParam().height;
        o.display = GetParam().mode;
        return o;
    }
};

TEST_P(DisplayTypeTest, ChoosesTheTypeAndItsImagesFromTheScreen) {
    const Screen& s = GetParam();
    EXPECT_EQ(CPGETDISPLAYTYPE(), s.type);
    CPREGISTERDEFAULTS();
    // Entries are wide enough for a colour; a handle is in the low word.
    const HBITMAP image(WORD(CPGETDEFAULT(CPDEF_CHECKBOX_IMAGE)));
    if (s.image_height == 0) {
        // First and last index of the three image ranges 7 to 12, 16 to 19 and 25 to 32.
        for (int index : {7, 12, 16, 19, 25, 32})
            EXPECT_EQ(CPGETDEFAULT(index), 0u) << index;
    } else {
        BITMAP info{};
        ASSERT_TRUE(GetObject(image, sizeof info, &info));
        EXPECT_EQ(info.bmWidth, 13);
        EXPECT_EQ(info.bmHeight, s.image_height);
        // The images of the set: 2007's bits are those of the resource of the EGA set.
        HBITMAP resource = LoadBitmap(zelctl, MAKEINTRESOURCE(WORD((s.type - 1) * 1000 + 7)));
        // The buffers start as zeros, so an image smaller than 64 bytes leaves equal tails: at 1
        // bit, 13 pixels take 2 bytes a row and 13 rows take 26. Of a larger image the first 64
        // bytes are compared.
        std::vector<BYTE> table_bits(64), resource_bits(64);
        GetBitmapBits(image, 64, table_bits.data());
        GetBitmapBits(resource, 64, resource_bits.data());
        EXPECT_EQ(table_bits, resource_bits);
        // The loaded copy is the test's to delete; the image belongs to the table.
        DeleteObject(resource);
    }
    EXPECT_NE(CPGETDEFAULT(CPDEF_BUTTON_IMAGE), 0u) << "the push-button images are the same on every screen";
    CPRELEASEDEFAULTS();
}

// Mode alone does not settle the type: monochrome gives 2 at 480 lines and 0 at 200.
INSTANTIATE_TEST_SUITE_P(Screens, DisplayTypeTest,
                         ::testing::Values(Screen{"vga", 480, kxhost::DisplayMode::vga, 1, 13},
                                           Screen{"true_colour", 480, kxhost::DisplayMode::true_colour, 1,
                                                  13},
                                           Screen{"monochrome", 480, kxhost::DisplayMode::monochrome, 2, 13},
                                           Screen{"ega", 350, kxhost::DisplayMode::ega, 3, 10},
                                           Screen{"cga", 200, kxhost::DisplayMode::monochrome, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
