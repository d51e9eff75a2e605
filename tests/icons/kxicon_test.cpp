// KxIcon: stock icons and icon resources, their failures, and the loads its destructor frees;
// the library's arrow cursor.
#include "icon_fixture.h"

#include <kxcore.h>

#include <memory>

namespace kxtest {
namespace {

// Wraps the loaded ICONTEST in a KxModule, so that KxIcon can be given a module object where
// LoadIcon takes a handle. The wrapper lives strictly inside the span in which the library is
// loaded.
class KxIconTest : public WithIconModule<CoreTest> {
protected:
    void SetUp() override {
        WithIconModule<CoreTest>::SetUp();
        // The base SetUp must come first, since it loads the library whose handle is wrapped here.
        icon_module = std::make_unique<KxModule>(module.value(), "", 0);
    }
    void TearDown() override {
        // The wrapper goes before the base class frees the library that it refers to.
        icon_module.reset();
        WithIconModule<CoreTest>::TearDown();
    }

    std::unique_ptr<KxModule> icon_module;
    char pattern[8] = "Pattern";
};

TEST_F(KxIconTest, StockIconsAreTheSystemsOwn) {
    for (unsigned short stock = KX_APPLICATION_ICON; stock <= KX_ASTERISK_ICON; ++stock) {
        KxIcon icon(stock, nullptr);
        // Stock numbers follow the system's identifiers at a fixed distance: 1 becomes 32512,
        // which is IDI_APPLICATION, and 5 becomes 32516.
        HICON system = LoadIcon(HINSTANCE(), MAKEINTRESOURCE(WORD(32511 + stock)));
        EXPECT_TRUE(system) << stock;
        EXPECT_EQ(icon.GetIcon(), system) << stock;
        // Gives back the test's own load from LoadIcon; the load made by the KxIcon is left to its
        // destructor.
        FreeResource(HGLOBAL(system.value()));
        EXPECT_EQ(icon.GetSize(), KxSize(32, 32));
    }
    // Failures are reported in message boxes, so an empty list shows that nothing failed on the
    // way.
    EXPECT_TRUE(boxes().empty());
}

// A module in the identifier wins over the one passed to the icon. The last case shows that there
// is no second try: the core module has no "Pattern", and the load fails although the icon's
// module has one.
TEST_F(KxIconTest, IconResourcesComeFromTheIdentifiersModuleElseTheIcons) {
    struct Case {
        KxResID id;
        KxModule* icon_module;
        bool loaded;
        const char* why;
    };
    KxModule* core = KxGetDLLModule1();
    const Case cases[] = {
        {KxResID(pattern, icon_module.get()), nullptr, true, "the identifier's module"},
        {KxResID(pattern, nullptr), icon_module.get(), true, "the icon's module"},
        {KxResID(7, nullptr), icon_module.get(), true, "a number"},
        {KxResID(pattern, core), icon_module.get(), false, "the identifier's module comes first"},
    };
    for (const Case& c : cases) {
        KxIcon icon(c.id, c.icon_module);
        EXPECT_EQ(bool(icon.GetIcon()), c.loaded) << c.why;
        EXPECT_EQ(Draws(icon.GetIcon()), c.loaded) << c.why;
    }
}

TEST_F(KxIconTest, FailuresSayWhatCouldNotBeLoaded) {
    char nope[] = "Nope";
    {
        // The valid stock numbers are 1 to 5, so 0 and 6 are the nearest ones outside on either
        // side.
        KxIcon none(0, nullptr);
        KxIcon beyond(6, nullptr);
        KxIcon missing(KxResID(nope, nullptr), icon_module.get());
        KxIcon number(KxResID(77, nullptr), icon_module.get());
        for (const KxIcon* icon : {&none, &beyond, &missing, &number})
            EXPECT_FALSE(icon->GetIcon());
    }
    using Box = std::pair<std::string, std::string>;
    // One box for each failure, in the order of construction. The four icons are destroyed before
    // this check, so destroying an icon without a handle must not add a box. Names appear as they
    // are, numbers after a '#'.
    EXPECT_EQ(boxes(), (std::vector<Box>{{"KxIcon", "Unable to get stock icon 0."},
                                         {"KxIcon", "Unable to get stock icon 6."},
                                         {"KxIcon", "Unable to load icon Nope"},
                                         {"KxIcon", "Unable to load icon #77"}}));
}

// Both icons load the same resource and share its handle, with one load each. Destroying the first
// leaves the second's load and the handle still draws; destroying the second ends it.
TEST_F(KxIconTest, TheDestructorFreesItsLoadUnlessTheHandleIsNotOwned) {
    auto first = std::make_unique<KxIcon>(KxResID(pattern, nullptr), icon_module.get());
    auto second = std::make_unique<KxIcon>(KxResID(pattern, nullptr), icon_module.get());
    const HICON shared = first->GetIcon();
    ASSERT_TRUE(shared);
    EXPECT_EQ(second->GetIcon(), shared);
    first.reset();
    EXPECT_TRUE(Draws(shared));
    second.reset();
    EXPECT_FALSE(Draws(shared));

    auto borrowed = std::make_unique<KxIcon>(KxResID(pattern, nullptr), icon_module.get());
    // With this flag the destructor leaves the load alone, so the handle outlives the object and
    // the test has to free it below.
    borrowed->SetFlags(KX_DISP_HANDLE_NOT_OWNED);
    const HICON kept = borrowed->GetIcon();
    borrowed.reset();
    EXPECT_TRUE(Draws(kept));
    FreeResource(HGLOBAL(kept.value()));
    EXPECT_FALSE(Draws(kept));
}

TEST_F(KxIconTest, TheLibraryHoldsTheArrowCursor) {
    const HCURSOR arrow = KxLibraryState().hArrowCursor;
    EXPECT_TRUE(arrow);
    // Adds a second load of the arrow, which the FreeResource below takes back.
    EXPECT_EQ(LoadCursor(HINSTANCE(), IDC_ARROW), arrow);
    FreeResource(HGLOBAL(arrow.value()));
    EXPECT_TRUE(Draws(arrow)); // the library's own load stays
}

} // namespace
} // namespace kxtest
