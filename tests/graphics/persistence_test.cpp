// Graphics through files: a list of every kind saved and loaded byte for byte, the records of the
// draw graphic and the shapes, and files the list cannot read.
#include "graphic_fixture.h"
#include "stream_bytes.h"

#include <gtest/gtest.h>

namespace {

using PersistenceTest = kxtest::GraphicTest;
using kxtest::Bytes;

TEST_F(PersistenceTest, AListOfEveryKindLoadsBackByteForByte) {
    kxtest::Scene scene;
    // The bytes serve twice: as the file to load, and as the measure for saving the loaded list
    // again, where a stored field lost in loading would show.
    const Bytes saved = kxtest::Saved(scene.list);
    KxGraphicList loaded;
    ASSERT_EQ(kxtest::LoadFrom(loaded, saved), 1);
    EXPECT_EQ(loaded.GetCnt(), scene.list.GetCnt());
    EXPECT_EQ(kxtest::Saved(loaded), saved);

    MakeCanvas(80, 60);
    scene.list.Draw(&device());
    const kxtest::Picture original = Drawn();
    scene.list.UnDraw(&device());
    ASSERT_TRUE(Blank());
    EXPECT_EQ(loaded.Draw(&device()), 1);
    EXPECT_EQ(Drawn(), original) << "the loaded graphics draw as the saved ones";
    // After loading, each graphic stands under a numeric key equal to its own ID.
    for (int more = loaded.Home(); more; more = loaded.Next())
        EXPECT_EQ(KxKeyNum(loaded.GetCrntKey()),
                  static_cast<KxGraphicObject*>(loaded.GetCrntItem())->GetID());
    // The scene owns the tools of the saved graphics, but those made while loading have no such
    // owner, so they are freed here before the list goes.
    loaded.DestroyParts();
}

TEST_F(PersistenceTest, TheDrawGraphicsRecord) {
    // The two bytes of the ID differ, so the record shows their order, and the negative x shows
    // that the sign survives the way through the file.
    KxDrawGraphic graphic(KX_TYPE_DRAWGRAPHIC, 0x0102, KxPosition(-1, 2), KxSize(3, 4));
    graphic.SetMode(0, 1, 0);
    const Bytes saved = kxtest::Saved(graphic);
    EXPECT_EQ(saved,
              (Bytes{0x47, 0xA0, 0x02, 0x01, 0xFF, 0xFF, 2, 0, 3, 0, 4, 0, 0x02, 0, 0, 0, 0, 0, 0, 0, 0}));
    KxDrawGraphic loaded;
    ASSERT_EQ(kxtest::LoadFrom(loaded, saved), 1);
    EXPECT_EQ(loaded.GetFrame(), 0);
    // A flag set with 1 reads back as -1, so code that uses these getters must compare with 0 and
    // not with 1.
    EXPECT_EQ(loaded.GetFill(), -1);
    EXPECT_EQ(loaded.GetOpaque(), 0);
    EXPECT_EQ(loaded.GetPos(), KxPosition(-1, 2));
    EXPECT_EQ(loaded.GetID(), 0x0102);

    graphic.SetPen(pen.get());
    graphic.SetBrush(brush.get());
    KxDrawGraphic withTools;
    ASSERT_EQ(kxtest::LoadFrom(withTools, kxtest::Saved(graphic)), 1);
    ASSERT_NE(withTools.GetPen(), nullptr);
    ASSERT_NE(withTools.GetBrush(), nullptr);
    EXPECT_EQ(withTools.GetPen()->GetColor(), KxColor(KX_BLACK));
    EXPECT_EQ(withTools.GetBrush()->GetColor(), KxColor(255, 0, 0, 0));
    // Loading made this pen and brush, and the graphic does not free them. SetPen and SetBrush
    // return the tool they replace, which the test then deletes.
    delete withTools.SetPen(nullptr);
    delete withTools.SetBrush(nullptr);
}

TEST_F(PersistenceTest, ShapesKeepTheirOwnFields) {
    KxArcGraphic arc(1, KxPosition(0, 0), KxSize(5, 5), KxPosition(5, 0), KxPosition(0, 5), nullptr);
    KxArcGraphic arcLoaded;
    ASSERT_EQ(kxtest::LoadFrom(arcLoaded, kxtest::Saved(arc)), 1);
    EXPECT_EQ(arcLoaded.GetStart(), KxPosition(5, 0));
    EXPECT_EQ(arcLoaded.GetEnd(), KxPosition(0, 5));

    KxTextGraphic text(2, KxPosition(1, 1), KxSize(9, 9), "abc");
    text.SetForeColor(KxColor(1, 2, 3, 0));
    text.SetBackColor(KxColor(4, 5, 6, 0));
    text.SetBackMode(OPAQUE);
    KxFont font(ANSI_FIXED_FONT, nullptr);
    text.SetFont(&font);
    KxTextGraphic textLoaded;
    const Bytes saved = kxtest::Saved(text);
    ASSERT_EQ(kxtest::LoadFrom(textLoaded, saved), 1);
    EXPECT_STREQ(textLoaded.GetText(), "abc");
    // The font is declared after the text and so is destroyed first; the text must not still point
    // at it then. The bytes in saved were taken while the font was set.
    text.SetFont(nullptr);
    EXPECT_EQ(kxtest::Saved(textLoaded), saved) << "colours and mode; the font is not stored";

    KxTextGraphic empty;
    // The old text is there to be replaced: GetText returning null afterwards shows that loading
    // an empty text clears what was there.
    KxTextGraphic emptyLoaded(3, KxPosition(0, 0), KxSize(1, 1), "old");
    ASSERT_EQ(kxtest::LoadFrom(emptyLoaded, kxtest::Saved(empty)), 1);
    EXPECT_EQ(emptyLoaded.GetText(), nullptr);

    KxPolygonGraphic polygon;
    KxPolygonGraphic polygonLoaded;
    ASSERT_EQ(kxtest::LoadFrom(polygonLoaded, kxtest::Saved(polygon)), 1)
        << "no polyline stores an empty one";
    ASSERT_NE(polygonLoaded.GetPolyline(), nullptr);
    EXPECT_EQ(polygonLoaded.GetPolyline()->GetPointCount(), 0);
    delete polygonLoaded.SetPolyline(nullptr);
}

TEST_F(PersistenceTest, ABitmapGraphicWithoutBitmapStoresAnEmptyOneAndKeepsIt) {
    KxBitmapGraphic picture;
    // Saving changes the graphic: it had no bitmap before, and afterwards it holds an empty one
    // with a null handle, which the test has to delete.
    const Bytes saved = kxtest::Saved(picture);
    ASSERT_NE(picture.GetBitmap(), nullptr);
    EXPECT_EQ(picture.GetBitmap()->GetHandle(), HBITMAP());
    KxBitmap none(nullptr);
    Bytes expected = kxtest::Saved(none);
    expected.insert(expected.end(), {1, 0, 0, 0});
    // Must hold before the next check, which steps back from the end by the expected length and
    // would otherwise start before the first byte.
    ASSERT_GT(saved.size(), expected.size());
    EXPECT_EQ(Bytes(saved.end() - long(expected.size()), saved.end()), expected)
        << "after the base record, an empty bitmap's record and the raster operation";
    delete picture.SetBitmap(nullptr);

    KxBitmapGraphic loaded;
    EXPECT_EQ(kxtest::LoadFrom(loaded, saved), 1) << "an empty bitmap loads as the one-pixel bitmap Windows makes";
    EXPECT_TRUE(boxes().empty());
    delete loaded.SetBitmap(nullptr);
}

TEST_F(PersistenceTest, FilesTheListCannotReadFail) {
    KxGraphicList list;
    list.Append(KxNumKey(1), new KxBoxGraphic(1, KxPosition(0, 0), KxSize(3, 3), nullptr, nullptr));
    list.Append(KxNumKey(2), new KxLineGraphic(2, KxPosition(0, 0), KxSize(3, 3), nullptr));
    Bytes saved = kxtest::Saved(list);

    Bytes unknown = saved;
    unknown[8] = 0x10; // the first graphic's type becomes 16
    KxGraphicList fromUnknown;
    EXPECT_EQ(kxtest::LoadFrom(fromUnknown, unknown), 0);
    // Stops the test here if no message came up, because back() on an empty vector is undefined.
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes().back().second, "MakeEmptyObject:  Unknown object type - Overload MakeEmptyObject.");

    // The first graphic's type starts at byte 8, so a cut at 7 ends before it and a cut at 9 keeps
    // only its first byte. The last cut loses a single byte of the whole file.
    for (std::size_t cut : {std::size_t{7}, std::size_t{9}, std::size_t{20}, saved.size() - 1}) {
        KxGraphicList shortened;
        EXPECT_EQ(kxtest::LoadFrom(shortened, Bytes(saved.begin(), saved.begin() + long(cut))), 0) << cut;
        // The file holds two graphics, so a list that failed to load may keep the first one but
        // must not count both.
        EXPECT_LE(shortened.GetCnt(), 1) << cut;
    }
}

} // namespace
