// The library's shared pens and brushes: made at load, copied by clients, released by the last one.
#include "session_fixture.h"

#include <kxcore.h>

namespace {

using SharedResourcesTest = kxtest::CoreTest;

TEST_F(SharedResourcesTest, TheLibraryLoadsWithSevenSharedTools) {
    KxAppRes shared{};
    // Fills the structure with pointers to the library's own tools. The test looks at them but
    // does not delete them.
    KxGetDLLResources(&shared);
    ASSERT_NE(shared.opWhitePen, nullptr);
    EXPECT_EQ(shared.opWhitePen->GetColor(), KxColor(KX_WHITE));
    EXPECT_EQ(shared.opBlackPen->GetColor(), KxColor(KX_BLACK));
    EXPECT_EQ(shared.opClearPen->GetType(), KX_CLEAR_LINE);
    EXPECT_EQ(shared.opWhiteBrush->GetColor(), KxColor(KX_WHITE));
    EXPECT_EQ(shared.opWhiteBrush->GetHatch(), KX_SOLID_HATCH);
    EXPECT_EQ(shared.opBlackBrush->GetColor(), KxColor(KX_BLACK));
    EXPECT_EQ(shared.opClearBrush->GetHandle(), GetStockObject(NULL_BRUSH).value());
    EXPECT_EQ(shared.opDesktopBrush->GetColor().RGB(), GetSysColor(COLOR_BACKGROUND));
    // A pen that cannot be created shows a box, so an empty list means loading raised no such
    // complaint.
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SharedResourcesTest, TheLastClientReleasesThemOnce) {
    VexIncDLLRefCnt();
    VexIncDLLRefCnt();
    // Two clients in and one out leaves one, so the tools must still be there.
    VexDecDLLRefCnt();
    KxAppRes shared{};
    KxGetDLLResources(&shared);
    EXPECT_NE(shared.opBlackPen, nullptr);
    // The last client leaves: the tools are released, and a new copy of the structure has null
    // pointers.
    VexDecDLLRefCnt();
    KxGetDLLResources(&shared);
    EXPECT_EQ(shared.opWhitePen, nullptr);
    EXPECT_EQ(shared.opDesktopBrush, nullptr);
    // One decrement more than there were increments. The count ends at 0 and nothing is reported.
    VexDecDLLRefCnt();
    EXPECT_EQ(KxLibraryState().wRefCnt, 0);
    EXPECT_TRUE(boxes().empty());
}

} // namespace
