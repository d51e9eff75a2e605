// Fonts and font lists: styles, pitch, point sizes, faces from the list, stock fonts, enumeration.
#include "session_fixture.h"

#include <kxcore.h>

#include <cstring>
#include <memory>

namespace {

// Supplies a memory device and the list of faces found on it; the tests look up faces in that list
// to build their fonts.
class FontTest : public kxtest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        device_ = std::make_unique<KxMemoryDevice>(nullptr, nullptr, nullptr);
        // Without a face name the list holds the faces; given a name, as in the size test below,
        // it holds that face's sizes.
        faces_ = std::make_unique<KxFontList>(device_.get(), nullptr);
    }
    void TearDown() override {
        // The list was built from the device and goes before it.
        faces_.reset();
        device_.reset();
        CoreTest::TearDown();
    }
    KxMemoryDevice* device() { return device_.get(); }
    KxFontList* faces() { return faces_.get(); }
    // A new font at each call, so style changes in one test object do not reach another.
    std::unique_ptr<KxFont> System() { return std::make_unique<KxFont>("System", nullptr, faces()); }

private:
    std::unique_ptr<KxMemoryDevice> device_;
    std::unique_ptr<KxFontList> faces_;
};

TEST_F(FontTest, TheFaceListIsSortedByNameAndHoldsSystem) {
    ASSERT_GT(faces()->GetCnt(), 1);
    std::string previous;
    bool system = false;
    // Home goes to the first entry and Next to the following one; each returns 0 when there is
    // none, which ends the walk.
    for (int more = faces()->Home(); more; more = faces()->Next()) {
        const std::string name = faces()->GetFontName();
        // Starts against an empty string, which sorts before any name. Equal neighbours are
        // allowed.
        EXPECT_LE(previous, name);
        previous = name;
        system = system || name == "System";
    }
    EXPECT_TRUE(system);
    EXPECT_EQ(faces()->GetType(), KX_TYPE_FONTLIST);
}

TEST_F(FontTest, ASizeListRunsByAscendingHeight) {
    KxFontList sizes(device(), "System");
    ASSERT_GE(sizes.GetCnt(), 1);
    // The lowest value of a short, so the first height passes whatever its sign.
    short previous = -32768;
    for (int more = sizes.Home(); more; more = sizes.Next()) {
        const auto* description = static_cast<const LOGFONT*>(sizes.GetCrntItem());
        EXPECT_LE(previous, description->lfHeight);
        previous = description->lfHeight;
        EXPECT_STREQ(description->lfFaceName, "System");
    }
    // The walk has run to its end here, and the list must still give a usable point size.
    EXPECT_GT(sizes.GetFontPoints(device()), 0);
}

TEST_F(FontTest, AFontStartsFromItsFaceDescriptionPlainlyStyled) {
    const auto* face = static_cast<const LOGFONT*>(faces()->Find("System"));
    ASSERT_NE(face, nullptr);
    auto font = System();
    EXPECT_NE(font->GetHandle(), 0);
    EXPECT_EQ(font->GetLogFont().lfHeight, face->lfHeight);
    EXPECT_EQ(font->GetLogFont().lfCharSet, face->lfCharSet);
    // Height and character set come from the face's description, but the weight is set to normal
    // whatever the face says.
    EXPECT_EQ(font->GetLogFont().lfWeight, FW_NORMAL);
    EXPECT_TRUE(font->IsNormal());
    EXPECT_EQ(font->GetStyleFlags(), KX_FONT_NORMAL);

    // An unknown face leaves the font without a handle and shows a box; the object itself is still
    // constructed.
    KxFont missing("No Such Face", nullptr, faces());
    EXPECT_EQ(missing.GetHandle(), 0);
    EXPECT_EQ(boxes().back(),
              std::make_pair(std::string("KxFont"), std::string("Font No Such Face not loaded.")));
}

TEST_F(FontTest, StyleFlagsFollowWeightAndStyleBytes) {
    auto font = System();
    font->SetBold(1);
    EXPECT_EQ(font->GetStyleFlags(), KX_FONT_BOLD);
    // Light and bold contradict each other, and bold wins.
    font->SetStyleFlags(KX_FONT_LIGHT | KX_FONT_BOLD);
    EXPECT_EQ(font->GetLogFont().lfWeight, FW_BOLD);
    font->SetNormal();
    font->SetUnderline(1);
    EXPECT_FALSE(font->IsNormal());
    EXPECT_EQ(font->GetStyleFlags(), KX_FONT_UNDERLINE);
    // Replaces the whole set of styles: the underline set just before is gone afterwards. Light
    // becomes FW_THIN in the weight.
    font->SetStyleFlags(KX_FONT_LIGHT | KX_FONT_ITALIC);
    EXPECT_EQ(font->GetLogFont().lfWeight, FW_THIN);
    EXPECT_EQ(font->GetStyleFlags(), KX_FONT_LIGHT | KX_FONT_ITALIC);
    EXPECT_EQ(font->SetStyleFlags(KX_FONT_NORMAL), 1);
    EXPECT_TRUE(font->IsNormal());
    EXPECT_NE(font->GetHandle(), 0);
}

TEST_F(FontTest, PitchChangesKeepTheFamily) {
    KxLogFont description{};
    // Pitch and family share one byte, so a pitch change must leave the family bits as they are:
    // FF_SWISS has to survive each setter.
    description.lfPitchAndFamily = FF_SWISS | VARIABLE_PITCH;
    std::strcpy(description.lfFaceName, "System");
    KxFont font(&description, nullptr);
    font.SetFixedPitch(1);
    EXPECT_EQ(font.GetLogFont().lfPitchAndFamily, FF_SWISS | FIXED_PITCH);
    EXPECT_TRUE(font.IsFixedPitch());
    font.SetVariablePitch(1);
    EXPECT_TRUE(font.IsVariablePitch());
    // Switching variable pitch off selects fixed pitch, not the default pitch.
    font.SetVariablePitch(0);
    EXPECT_TRUE(font.IsFixedPitch());
}

TEST_F(FontTest, PointSizesRoundUpToEven) {
    EXPECT_EQ(KxHeightToPoints(16, 96), 12);
    // 16 pixels at 96 per inch are 16 * 72 / 96 = 12 points. 15 pixels are 11.25, which goes up to
    // the next even number, also 12. A resolution of 0 gives 0 instead of a division by zero.
    EXPECT_EQ(KxHeightToPoints(15, 96), 12);
    EXPECT_EQ(KxHeightToPoints(16, 0), 0);
    KxDeviceCaps caps(device());
    // The heights below hold for 96 pixels per inch only: 12 points are 12 * 96 / 72 = 16 pixels.
    ASSERT_EQ(caps.GetDevCap(LOGPIXELSY), 96);
    auto font = System();
    font->SetPointSize(12, device());
    EXPECT_EQ(font->GetLogFont().lfHeight, 16);
    EXPECT_EQ(font->GetPointSize(device()), 12);
}

TEST_F(FontTest, StockFontsTakeTheirDescriptionAndIndexZeroIsCreated) {
    KxFont stock(SYSTEM_FONT, nullptr);
    // A stock font uses the handle Windows shares out and does not create a copy.
    EXPECT_EQ(stock.GetHandle(), GetStockObject(SYSTEM_FONT).value());
    EXPECT_STRNE(stock.GetFontName(), "");
    // Stock object 0 in Windows is a brush, so index 0 cannot name a stock font; a font is created
    // and gets its own handle.
    KxFont created(0, nullptr);
    EXPECT_EQ(created.GetStockFont(), 0);
    EXPECT_NE(created.GetHandle(), 0);
    EXPECT_NE(created.GetHandle(), stock.GetHandle());
}

TEST_F(FontTest, TheDumpShowsTheDescription) {
    auto font = System();
    font->Display(nullptr);
    const std::string text = boxes().back().second;
    // The handle varies, so the text is checked up to it and then searched for the part that
    // follows. A result of 0 from rfind means the text begins this way.
    EXPECT_EQ(text.rfind("caFaceName=System, hHandle=", 0), 0u);
    EXPECT_NE(text.find("\nwWeight=400, bItalic=0, bUnderline=0, bStrikeOut=0,\n"), std::string::npos);
}

TEST_F(FontTest, AModuleWithoutMainWindowHasNoFaceList) {
    KxModule module(session().host_instance().value(), "", 0);
    EXPECT_EQ(module.GetFontList(), nullptr);
}

} // namespace
