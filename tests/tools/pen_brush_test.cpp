// Pens and brushes: creation, failures, stored forms and loading back, dumps.
#include "stream_bytes.h"
#include "session_fixture.h"

#include <kxcore.h>

#include <kxhost_display.h>

namespace {

using kxtest::Bytes;
using kxtest::LoadFrom;
using kxtest::Saved;
using PenBrushTest = kxtest::CoreTest;

// The colour a brush paints a small bitmap with.
COLORREF Painted(const KxBrush& brush) {
    // Made compatible with the display, so colours are kept.
    KxBitmap canvas(KxSize(4, 4), nullptr, nullptr, nullptr);
    KxMemoryDevice device(&canvas, nullptr, nullptr);
    // The fill needs the canvas selected into the device; it is released again before the pixels
    // are read.
    device.SelectDC();
    RECT all{0, 0, 4, 4};
    FillRect(device.GetDC(), &all, HBRUSH(brush.GetHandle()));
    device.ReleaseDC();
    // One pixel is enough for a solid brush, which fills the canvas evenly.
    return kxhost::capture_bitmap(canvas.GetHandle()).at(1, 1);
}

TEST_F(PenBrushTest, PensOfAnUnknownTypeHaveNoHandleAndDoNotLoad) {
    // Construction with an unknown type does not fail outright: a box is shown, the handle stays 0
    // and GetParms returns 0.
    KxPen pen(7, 1, KX_RED, nullptr);
    EXPECT_EQ(pen.GetHandle(), 0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0],
              std::make_pair(std::string("KxPen"), std::string("Unable to create pen of type 7.")));
    unsigned short type, width;
    KxColor color;
    EXPECT_EQ(pen.GetParms(type, width, color), 0);

    // Neither number is a pen type. The type's low byte sits at offset 2, right after the header
    // word, so the loop patches it there.
    for (unsigned short stored : {0, 7}) {
        Bytes bytes = Saved(pen);
        bytes[2] = static_cast<unsigned char>(stored);
        // Starts as a valid pen, so the failed load is down to the stored type and not to the
        // target.
        KxPen loaded(KX_SOLID_LINE, 1, KX_BLACK, nullptr);
        EXPECT_EQ(LoadFrom(loaded, bytes), 0) << stored;
    }
}

TEST_F(PenBrushTest, APenStoresTypeWidthAndColourAndLoadsAsThatPen) {
    KxPen pen(KX_DASHED_LINE, 3, KxColor(1, 2, 3, 0), nullptr);
    const Bytes bytes = Saved(pen);
    // Header word, type, width, then the colour with a header word of its own and its four bytes.
    // Words are stored low byte first.
    EXPECT_EQ(bytes, (Bytes{0x0E, 0xA0, 2, 0, 3, 0, 0x08, 0xA0, 1, 2, 3, 0}));
    KxPen loaded(KX_SOLID_LINE, 1, KX_BLACK, nullptr);
    ASSERT_EQ(LoadFrom(loaded, bytes), 1);
    LOGPEN description{};
    // Asks Windows about the pen behind the handle, which shows that loading made a new pen and
    // did not merely fill in the fields.
    ASSERT_NE(GetObject(HGDIOBJ(loaded.GetHandle()), sizeof description, &description), 0);
    EXPECT_EQ(description.lopnStyle, PS_DASH);
    EXPECT_EQ(description.lopnWidth.x, 3);
    EXPECT_EQ(description.lopnColor, RGB(1, 2, 3));

    // Changing the width keeps the type and colour; the dump below shows all three.
    loaded.SetWidth(5);
    EXPECT_EQ(loaded.GetWidth(), 5);
    EXPECT_EQ(loaded.GetType(), KX_DASHED_LINE);
    loaded.Display("p: ");
    EXPECT_EQ(
        boxes().back().second, "p: handle=" + [&] {
            char h[8];
            // Four hexadecimal digits and the terminator fit the buffer, because a handle is 16
            // bits wide.
            std::snprintf(h, sizeof h, "%04X", loaded.GetHandle());
            return std::string(h);
        }() + ", wPenType=KX_DASHED_LINE, wPenWidth=5, oPenColor=(1,2,3)");
}

TEST_F(PenBrushTest, ASolidColouredBrushSurvivesSavingAndLoading) {
    KxBrush red(KxColor(KX_RED), KX_SOLID_HATCH, nullptr);
    // A solid colour counts as a hatch brush whose hatch is solid.
    EXPECT_EQ(red.GetType(), KX_HATCH_BRUSH);
    EXPECT_EQ(red.GetHatch(), KX_SOLID_HATCH);
    EXPECT_EQ(Painted(red), RGB(255, 0, 0));

    // Begins as a stock brush of another colour, so type, colour and painted result must all come
    // from the stored form.
    KxBrush loaded(KX_BLACK_BRUSH, nullptr);
    ASSERT_EQ(LoadFrom(loaded, Saved(red)), 1);
    EXPECT_EQ(loaded.GetType(), KX_HATCH_BRUSH);
    EXPECT_EQ(loaded.GetColor(), KxColor(KX_RED));
    EXPECT_EQ(Painted(loaded), RGB(255, 0, 0));
}

TEST_F(PenBrushTest, AStoredStockBrushLoadsAsTheStockBrush) {
    KxBrush white(KX_WHITE_BRUSH, nullptr);
    KxBrush loaded(KxColor(KX_BLUE), KX_SOLID_HATCH, nullptr);
    // Kept before loading, since the object forgets its old handle when the stock brush takes its
    // place.
    const WORD replaced = loaded.GetHandle();
    ASSERT_EQ(LoadFrom(loaded, Saved(white)), 1);
    EXPECT_EQ(loaded.GetHandle(), GetStockObject(WHITE_BRUSH).value());
    // The brush it replaced is gone.
    LOGBRUSH description;
    // GetObject returns 0 for a handle that no longer exists, so the load deleted the created
    // brush.
    EXPECT_EQ(GetObject(HGDIOBJ(replaced), sizeof description, &description), 0);
}

TEST_F(PenBrushTest, APatternBrushStoresItsBitmapAndOwnsTheOneItLoads) {
    // Eight rows of eight one-bit pixels, each padded to 16 bits, hence 16 bytes.
    const unsigned char bits[16] = {0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0};
    KxBitmap pattern(KxSize(8, 8), 1, 1, bits, nullptr);
    KxBrush brush(&pattern, nullptr);
    ASSERT_NE(brush.GetHandle(), 0);
    EXPECT_EQ(brush.GetType(), KX_BITMAP_BRUSH);
    KxBrush loaded(nullptr);
    ASSERT_EQ(LoadFrom(loaded, Saved(brush)), 1);
    ASSERT_NE(loaded.GetBitmap(), nullptr);
    // The stored brush contains the bitmap, and loading builds a new one inside the brush. The
    // loaded brush thus does not depend on pattern staying alive.
    EXPECT_NE(loaded.GetBitmap(), &pattern);
    EXPECT_EQ(loaded.GetBitmap()->GetSize(), KxSize(8, 8));
    EXPECT_NE(loaded.GetHandle(), 0);
}

TEST_F(PenBrushTest, BrushesDumpByKind) {
    KxBrush hatched(KxColor(KX_GREEN), KX_VERTICAL_HATCH, nullptr);
    // A brush without a colour, stock number or bitmap is void and has no handle, but it can be
    // dumped.
    KxBrush empty(nullptr);
    empty.Display("e: ");
    EXPECT_EQ(boxes().back().second, "e: Void brush.\nHandle=0000");
    EXPECT_EQ(empty.GetHandle(), 0);
    hatched.Display(nullptr);
    // Just the first 15 characters, up to the line break, are compared; the handle further on
    // differs between runs.
    EXPECT_EQ(boxes().back().second.substr(0, 15), "Stock KxBrush.\n");
    EXPECT_NE(boxes().back().second.find("wBrushType=KX_HATCH_BRUSH"), std::string::npos);
    EXPECT_EQ(boxes().back().first, "KxBrush");
}

} // namespace
