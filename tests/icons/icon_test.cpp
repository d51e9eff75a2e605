// LoadIcon, LoadCursor and DrawIcon on the resources of a module and on USER's stock icons and
// cursors.
#include "icon_fixture.h"

#include <set>

namespace kxtest {
namespace {

using IconTest = WithIconModule<SessionTest>;

constexpr COLORREF dark_blue = RGB(0, 0, 128);
constexpr COLORREF grey = RGB(128, 128, 128);

// The inverted entry is 255 minus each channel of dark blue: 255 - 0, 255 - 0 and 255 - 128 = 127.
const std::map<COLORREF, char> colours = {
    {RGB(0, 0, 0), 'K'},       {RGB(255, 255, 255), 'W'}, {RGB(255, 0, 0), 'R'}, {RGB(0, 255, 0), 'G'},
    {RGB(0, 0, 255), 'B'},     {RGB(255, 255, 0), 'Y'},   {dark_blue, 'b'},      {grey, 'D'},
    {RGB(255, 255, 127), 'i'}, // dark blue inverted
};

// In the top half the four stripes show the ways mask and image combine over dark blue: background
// kept, opaque red, background inverted, opaque green. The bottom half is plain blue. Background
// and inverted stripe differ only because the screen is not black or white there.
TEST_F(IconTest, DrawsTheImageThroughItsMask) {
    const std::string top =
        std::string(8, 'b') + std::string(8, 'R') + std::string(8, 'i') + std::string(8, 'G');
    std::vector<std::string> expected(16, top);
    // resize keeps the 16 striped rows and appends 16 blue ones; the push_back then adds row 32,
    // which lies below the icon.
    expected.resize(32, std::string(32, 'B'));
    expected.push_back(std::string(33, 'b'));
    // Rows 0 to 31 get their 33rd character here; row 32 was already built 33 wide.
    for (std::size_t y = 0; y < 32; ++y)
        expected[y] += 'b'; // nothing beyond the icon's 32 x 32
    EXPECT_EQ(DrawnIcon(LoadIcon(module, "Pattern"), {0, 0, 33, 33}, dark_blue, colours), expected);
}

TEST_F(IconTest, DrawsCursorsThroughTheirMaskToo) {
    const std::vector<std::string> expected = {
        "DDDDDDDD",
        "DDDKWDDD",
        "DDDKKWDD",
        "DDDKKKWD",
    };
    HCURSOR pointer = LoadCursor(module, "Pointer");
    ASSERT_TRUE(pointer);
    auto drawn = DrawnIcon(pointer, {0, 0, 32, 32}, grey, colours);
    // Cuts the capture down to rows 4 to 7 and columns 0 to 7, so the first expected row is screen
    // row 4 and the black pixel of the second is at (3, 5).
    drawn.erase(drawn.begin(), drawn.begin() + 4);
    drawn.resize(4);
    for (auto& row : drawn)
        row.resize(8);
    EXPECT_EQ(drawn, expected);
}

// Loads are counted per resource: "Pattern" and "PATTERN" find the same one whatever the case, so
// two loads are open when the frees begin. The first free leaves one and the icon still draws; the
// second discards it.
TEST_F(IconTest, LoadingAgainSharesTheHandleUntilTheLastFree) {
    HICON icon = LoadIcon(module, "Pattern");
    ASSERT_TRUE(icon);
    EXPECT_EQ(LoadIcon(module, "PATTERN"), icon);
    EXPECT_NE(LoadIcon(module, MAKEINTRESOURCE(7)), icon); // another resource of the same file
    // A name of '#' and decimal digits means the same resource as the number itself.
    EXPECT_EQ(LoadIcon(module, "#7"), LoadIcon(module, MAKEINTRESOURCE(7)));

    // The icon handle doubles as the global handle of the icon's directory resource, which is why
    // FreeResource and LockResource can take it.
    const HGLOBAL directory(icon.value());
    // FreeResource gives FALSE for a free that succeeds, with a load left over as well as on the
    // last one.
    EXPECT_FALSE(FreeResource(directory));
    EXPECT_TRUE(Draws(icon)); // one load is left
    EXPECT_FALSE(FreeResource(directory));
    EXPECT_FALSE(Draws(icon));
    EXPECT_EQ(LockResource(directory), nullptr); // the directory went with the last free

    // The resource has to load afresh after its last free. The new handle is not compared with the
    // old one, as its value may or may not be the same.
    HICON again = LoadIcon(module, "Pattern");
    EXPECT_TRUE(Draws(again));
}

// A failed load gives a null handle. The cases cover a wrong name, a wrong resource type, damaged
// data, a null name and a wrong module; a null instance means the stock resources, where module
// names such as "Pattern" do not exist.
TEST_F(IconTest, RefusesWhatItCannotLoad) {
    struct Case {
        HINSTANCE instance;
        LPCSTR name;
        const char* why;
    };
    const Case icons[] = {
        {module, "Nope", "no such icon"},
        {module, "Pointer", "a cursor is no icon"},
        {module, "Broken", "its image is damaged"},
        {module, nullptr, "no name"},
        {HINSTANCE(WORD(0x7777)), "Pattern", "no such module"},
        {HINSTANCE(), "Pattern", "no stock icon of that name"},
        {HINSTANCE(), MAKEINTRESOURCE(32517), "no stock icon of that number"},
    };
    for (const Case& c : icons)
        EXPECT_FALSE(LoadIcon(c.instance, c.name)) << c.why;
    EXPECT_FALSE(LoadCursor(module, "Pattern")) << "an icon is no cursor";
    EXPECT_FALSE(LoadCursor(HINSTANCE(), MAKEINTRESOURCE(32646)));
    EXPECT_FALSE(Draws(HICON(WORD(0x7777))));

    // The failed load of the damaged icon let its directory go again.
    HGLOBAL broken = LoadResource(module, FindResource(module, "Broken", RT_GROUP_ICON));
    // The directory itself still loads, as only the image behind it is damaged. This is now its
    // sole load, so one free must discard it; had the failed LoadIcon kept a load, LockResource
    // would still give a pointer below.
    ASSERT_TRUE(broken);
    FreeResource(broken);
    EXPECT_EQ(LockResource(broken), nullptr);
}

TEST_F(IconTest, StockIconsAndCursorsAreUsersResources) {
    const LPCSTR icon_names[] = {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK};
    const LPCSTR cursor_names[] = {IDC_ARROW, IDC_IBEAM,    IDC_WAIT,     IDC_CROSS,  IDC_UPARROW, IDC_SIZE,
                                   IDC_ICON,  IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS};
    // Icons and cursors go into one set, so a cursor that shared its handle with an icon would
    // show too.
    std::set<HICON> handles;
    for (LPCSTR name : icon_names) {
        HICON icon = LoadIcon(HINSTANCE(), name);
        EXPECT_TRUE(Draws(icon)) << INTRESOURCE_ID(name);
        EXPECT_EQ(LoadIcon(HINSTANCE(), name), icon);
        handles.insert(icon);
    }
    for (LPCSTR name : cursor_names) {
        HCURSOR cursor = LoadCursor(HINSTANCE(), name);
        EXPECT_TRUE(Draws(cursor)) << INTRESOURCE_ID(name);
        EXPECT_EQ(LoadCursor(HINSTANCE(), name), cursor);
        handles.insert(cursor);
    }
    // 5 icons and 11 cursors must leave 16 different handles; two names with one handle would make
    // the set smaller.
    EXPECT_EQ(handles.size(), std::size(icon_names) + std::size(cursor_names));
    // A null handle would count as one more distinct value above, so it is ruled out separately.
    EXPECT_FALSE(handles.contains(HICON()));
}

// Samples a few telling pixels instead of comparing whole pictures. The background is grey, so 'D'
// means that the mask lets the screen show through, while black, white and dark blue come from the
// picture.
TEST_F(IconTest, StockPicturesLookAsOnWindows) {
    struct Pixel {
        int x, y;
        char colour;
        const char* what;
    };
    const Pixel application[] = {
        {0, 0, 'D', "outside the window"},
        {1, 15, 'K', "frame"},
        {5, 5, 'b', "caption"},
        {15, 20, 'W', "client area"},
        {15, 30, 'D', "below the window"},
    };
    auto drawn = DrawnIcon(LoadIcon(HINSTANCE(), IDI_APPLICATION), {0, 0, 32, 32}, grey, colours);
    for (const Pixel& p : application)
        EXPECT_EQ(drawn[std::size_t(p.y)][std::size_t(p.x)], p.colour) << "application icon: " << p.what;

    const Pixel arrow[] = {
        {0, 0, 'K', "tip"},
        {1, 2, 'W', "inside"},
        {5, 0, 'D', "beside the tip"},
        {8, 18, 'K', "tail"},
    };
    drawn = DrawnIcon(LoadCursor(HINSTANCE(), IDC_ARROW), {0, 0, 32, 32}, grey, colours);
    for (const Pixel& p : arrow)
        EXPECT_EQ(drawn[std::size_t(p.y)][std::size_t(p.x)], p.colour) << "arrow: " << p.what;
}

// The session starts without a cursor, so the first SetCursor gives null. Each later call gives
// the cursor set before it, and setting null takes the cursor away but still returns the last one.
TEST_F(IconTest, SetCursorGivesThePreviousCursor) {
    HCURSOR arrow = LoadCursor(HINSTANCE(), IDC_ARROW);
    HCURSOR wait = LoadCursor(HINSTANCE(), IDC_WAIT);
    EXPECT_FALSE(GetCursor());
    EXPECT_FALSE(SetCursor(arrow));
    EXPECT_EQ(SetCursor(wait), arrow);
    EXPECT_EQ(GetCursor(), wait);
    EXPECT_EQ(SetCursor(HCURSOR()), wait);
    EXPECT_FALSE(GetCursor());
}

// The image drawn for each display: the sizes icon offers 16 x 16 red, 32 x 32 black and white
// (black), 32 x 32 in 16 colours (yellow) and 48 x 48 blue.
struct DisplayCase {
    kxhost::DisplayMode mode;
    char colour;
};

// Overrides the display with the test's parameter and leaves the other session options as IconTest
// gives them.
class IconDisplayTest : public IconTest, public ::testing::WithParamInterface<DisplayCase> {
protected:
    kxhost::SessionOptions options() const override {
        kxhost::SessionOptions o = IconTest::options();
        o.display = GetParam().mode;
        return o;
    }
};

// The capture is one pixel wider and higher than the system size of 32 x 32. A 16 x 16 image would
// leave white within the first 32 columns, and a 48 x 48 one would colour column 32 and row 32.
TEST_P(IconDisplayTest, ChoosesTheSystemSizeInTheColoursOfTheDisplay) {
    auto drawn = DrawnIcon(LoadIcon(module, "Sizes"), {0, 0, 33, 33}, RGB(255, 255, 255), colours);
    const std::string row = std::string(32, GetParam().colour) + 'W';
    EXPECT_EQ(drawn[0], row);
    EXPECT_EQ(drawn[31], row);
    EXPECT_EQ(drawn[32], std::string(33, 'W'));
}

// The three colour displays, true colour included, get the 16 colour image; the monochrome one
// gets the black and white image of the same size.
INSTANTIATE_TEST_SUITE_P(Displays, IconDisplayTest,
                         ::testing::Values(DisplayCase{kxhost::DisplayMode::true_colour, 'Y'},
                                           DisplayCase{kxhost::DisplayMode::vga, 'Y'},
                                           DisplayCase{kxhost::DisplayMode::ega, 'Y'},
                                           DisplayCase{kxhost::DisplayMode::monochrome, 'K'}));

} // namespace
} // namespace kxtest
