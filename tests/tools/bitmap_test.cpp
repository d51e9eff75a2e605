// Bitmaps: resources, custom and compatible bitmaps, duplication, renderable forms, stored forms.
#include "stream_bytes.h"
#include "session_fixture.h"

#include <kxcore.h>

#include <kxhost_display.h>

#include <cstring>

namespace {

using kxtest::Bytes;
using kxtest::LoadFrom;
using kxtest::Saved;

// At namespace scope, so the library is registered before a test runs and LoadLibrary can find it
// by name.
const kxhost::ImageRegistration tool_resources{
    kxhost::ModuleImage{.name = "TOOLRES", .kind = kxhost::ModuleKind::library}};

// Gives each test a freshly loaded resource library and a KxModule over it, from which bitmaps are
// loaded by number.
class BitmapTest : public kxtest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        library_ = LoadLibrary("TOOLRES");
        // LoadLibrary reports failure with a value below 32 rather than with a null handle.
        ASSERT_GE(library_.value(), 32);
        module_ = std::make_unique<KxModule>(library_.value(), "", 0);
    }
    void TearDown() override {
        // The module wraps the library's handle, so it goes before the library is freed.
        module_.reset();
        FreeLibrary(library_);
        CoreTest::TearDown();
    }
    KxModule* module() { return module_.get(); }

private:
    HINSTANCE library_;
    std::unique_ptr<KxModule> module_;
};

// Reads the pixels through the Windows handle, so comparisons see the real bitmap and not the
// fields of the object.
kxhost::Image Pixels(const KxBitmap& bitmap) {
    return kxhost::capture_bitmap(bitmap.GetHandle());
}

TEST_F(BitmapTest, AResourceBitmapLoadsWithItsColoursAndStoresOnlyItsIdentifier) {
    KxBitmap marks(KxResID(1, nullptr), module());
    ASSERT_NE(marks.GetHandle(), HBITMAP());
    EXPECT_EQ(marks.GetSize(), KxSize(4, 2));
    const kxhost::Image image = Pixels(marks);
    // A 4 x 2 bitmap gives eight entries, the four coloured ones first and then four black ones.
    EXPECT_EQ(image.pixels, (std::vector<COLORREF>{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                                   RGB(255, 255, 255), 0, 0, 0, 0}));
    // Header word, then the identifier: number 1, no name.
    EXPECT_EQ(Saved(marks), (Bytes{0x0A, 0xA0, 0x07, 0xA0, 1, 0, 0, 0}));

    // Needs the module: the stored form has no pixels, so loading has to fetch the bitmap from the
    // resource again.
    KxBitmap loaded(module());
    ASSERT_EQ(LoadFrom(loaded, Saved(marks)), 1);
    EXPECT_EQ(Pixels(loaded), image);
}

TEST_F(BitmapTest, AMissingResourceIsReported) {
    KxBitmap missing(KxResID(99, nullptr), module());
    EXPECT_EQ(missing.GetHandle(), HBITMAP());
    EXPECT_EQ(boxes().back(),
              std::make_pair(std::string("KxBitmap"), std::string("Unable to load bitmap #99")));
    // The failed object can still be asked for its size and byte count; both are zero.
    EXPECT_EQ(missing.GetSize(), KxSize(0, 0));
    EXPECT_EQ(missing.GetByteCnt(), 0u);
}

TEST_F(BitmapTest, BitsRoundTripThroughTheStoredForm) {
    const unsigned char bits[4] = {0xF0, 0x00, 0x0F, 0x00}; // 8 x 2, rows padded to 16 bits
    KxBitmap mono(KxSize(8, 2), 1, 1, bits, nullptr);
    // Eight one-bit pixels take one byte, padded to two, and two rows make four.
    EXPECT_EQ(mono.GetByteCnt(), 4u);
    const Bytes stored = Saved(mono);
    // Header, identifier, size, planes, bits per pixel, byte count, bits.
    EXPECT_EQ(stored, (Bytes{0x0A, 0xA0, 0x07, 0xA0, 0, 0, 0, 0, 0x03, 0xA0, 8,    0,    2,
                             0,    1,    0,    1,    0, 4, 0, 0, 0,    0xF0, 0x00, 0x0F, 0x00}));
    // No module is needed here, since the bits themselves are in the stored form.
    KxBitmap loaded(nullptr);
    ASSERT_EQ(LoadFrom(loaded, stored), 1);
    unsigned char back[4] = {};
    EXPECT_EQ(loaded.GetBits(back), 4);
    EXPECT_EQ(std::memcmp(back, bits, 4), 0);

    Bytes cut = stored;
    // The byte count still says 4 but two bytes of bits remain, so the load must fail rather than
    // accept half a bitmap.
    cut.resize(cut.size() - 2);
    KxBitmap truncated(nullptr);
    EXPECT_EQ(LoadFrom(truncated, cut), 0);
    Bytes oversized = stored;
    // The count is four bytes, low byte first, at offsets 18 to 21. Changing the highest turns 4
    // into 0x7F000004, which has to be refused too.
    oversized[21] = 0x7F; // a byte count far beyond the file
    EXPECT_EQ(LoadFrom(truncated, oversized), 0);
}

TEST_F(BitmapTest, ACompatibleBitmapStartsWhite) {
    KxBitmap white(KxSize(3, 2), nullptr, nullptr, nullptr);
    // Created without planes, depth or bits, so it takes the form of the display. All six pixels
    // of the 3 x 2 bitmap are white.
    EXPECT_EQ(Pixels(white).pixels, std::vector<COLORREF>(6, RGB(255, 255, 255)));
    EXPECT_EQ(white.GetPlanes() * white.GetPixBits(), 24);
}

TEST_F(BitmapTest, CopiesAndTheBitmapFormatHoldDuplicates) {
    KxBitmap marks(KxResID(1, nullptr), module());
    KxBitmap copy(marks);
    // The copy has a Windows bitmap of its own with equal pixels, so destroying one object leaves
    // the other's handle alone. The resource identifier is copied along.
    EXPECT_NE(copy.GetHandle(), marks.GetHandle());
    EXPECT_EQ(Pixels(copy), Pixels(marks));
    EXPECT_EQ(copy.GetResID().GetResNum(), 1);

    KxBitmap assigned(nullptr);
    assigned = marks;
    EXPECT_EQ(Pixels(assigned), Pixels(marks));

    WORD handle = 0;
    // Writes a handle, not pixels: two bytes, the size of a WORD. It is a duplicate, different
    // from the handle marks keeps.
    ASSERT_EQ(marks.GetData(&handle, sizeof handle, KxFormat(CF_BITMAP)), 2u);
    EXPECT_NE(handle, marks.GetHandle().value());
    KxBitmap taken(nullptr);
    EXPECT_EQ(taken.SetData(&handle, sizeof handle, KX_FMT_DEFAULT), 2u);
    EXPECT_EQ(Pixels(taken), Pixels(marks));
    EXPECT_TRUE(taken.HasFlags(KX_DATA_MODIFIED));
    // The duplicate handed out by GetData is the caller's to delete.
    DeleteObject(HBITMAP(handle));
    // One byte is too short for a handle, so nothing is taken. The call still drops the bitmap
    // held before, and the object ends up empty.
    EXPECT_EQ(taken.SetData(&handle, 1, KX_FMT_DEFAULT), 0u);
    EXPECT_EQ(taken.GetHandle(), HBITMAP());
}

TEST_F(BitmapTest, OtherFormatsGiveTheTextBitmap) {
    KxBitmap marks(KxResID(1, nullptr), module());
    char text[4];
    // Returns the full length of 9 although four bytes fit. What was copied has no terminator,
    // hence the explicit length in the next check.
    EXPECT_EQ(marks.GetData(text, sizeof text, KX_FMT_TEXT), 9u);
    EXPECT_EQ(std::string(text, 4), "(bit");
    EXPECT_EQ(marks.GetLen(KX_FMT_TEXT), 9u);
    EXPECT_EQ(marks.GetLen(KxFormat(CF_BITMAP)), 2u);
    EXPECT_TRUE(marks.IsRenderable(KX_FMT_FILE));
    EXPECT_FALSE(marks.IsRenderable(KX_FMT_TEXT));
    WORD handle = 0;
    // A handle needs two bytes. With room for one, nothing is given and the result is 0.
    EXPECT_EQ(marks.GetData(&handle, 1, KX_FMT_DEFAULT), 0u);
}

TEST_F(BitmapTest, ClearingZeroesTheBits) {
    KxBitmap marks(KxResID(1, nullptr), module());
    EXPECT_EQ(marks.Clear(1), 1);
    // Zero bits are black in this bitmap, unlike a newly made compatible bitmap, which is white.
    EXPECT_EQ(Pixels(marks).pixels, std::vector<COLORREF>(8, 0));
}

TEST_F(BitmapTest, TheDumpShowsTheDescription) {
    const unsigned char bits[4] = {};
    KxBitmap mono(KxSize(8, 2), 1, 1, bits, nullptr);
    mono.Display("b: ");
    char expected[128];
    // The handle differs from run to run, so the expected text is built around it. The width of 8
    // one-bit pixels shows up as 2 bytes because rows are padded to 16 bits.
    std::snprintf(expected, sizeof expected,
                  "b: handle=%04X\nwType=0\nwWidth=8\nwHeight=2\nwWidthBytes=2\nbPlanes=1\nbBitsPixel=1",
                  mono.GetHandle().value());
    EXPECT_EQ(boxes().back().second, expected);
}

} // namespace
