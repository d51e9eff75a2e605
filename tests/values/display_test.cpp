// The debugging dumps of the value, data and list classes: caption and text of the message box.
#include "session_fixture.h"

#include <kx/core/object/kxcolor.h>
#include <kx/core/object/kxfile.h>
#include <kx/core/object/kxlimits.h>
#include <kx/core/object/kxposition.h>
#include <kx/core/object/kxrectangle.h>
#include <kx/core/object/kxresid.h>
#include <kx/core/object/kxsize.h>
#include <kx/core/object/kxsllist.h>
#include <kx/core/object/kxstring.h>

#include <functional>

namespace {

class DisplayTest : public kxtest::CoreTest {};

// One dump and the box it should bring up. The call is wrapped in a function so that it runs
// inside the loop, after the boxes have been cleared.
struct DisplayCase {
    std::function<void()> display;
    const char* caption;
    const char* text;
};

TEST_F(DisplayTest, EveryClassShowsItsOwnMembers) {
    // Static so that the lambdas can use it without a capture.
    static char name[] = "MAINICON";
    // A prefix goes in front of the text as it is; both a null pointer and an empty string mean no
    // prefix. In the rectangle rows the height is positive whichever edge is larger: 100 and 20
    // give 80, 0 and 10 give 10.
    const DisplayCase cases[] = {
        {[] { KxPosition(10, -2).Display("p: "); }, "KxPosition", "p: X=10, Y=-2"},
        {[] { KxSize(3, 4).Display(nullptr); }, "KxSize", "Width=3, Height=4"},
        {[] { KxRectangle(0, 100, 50, 20).Display(""); }, "KxRectangle",
         "Left=0, Top=100, Right=50, Bottom=20, Width=50, Height=80"},
        // The dump shows the plain differences, without the default-extent rule.
        {[] { KxRectangle(0, 0, KX_DEFAULT_EXTENT, 10).Display(""); }, "KxRectangle",
         "Left=0, Top=0, Right=-32768, Bottom=10, Width=-32768, Height=10"},
        {[] { KxLimits(-70000, 5).Display(""); }, "KxLimits", "Low=-70000, High=5"},
        {[] { KxColor(1, 2, 3, 4).Display(""); }, "KxColor",
         "RedValue=1, GreenValue=2, \nBlueValue=3, ExtraValue=4"},
        {[] { KxResID(7, nullptr).Display(""); }, "KxResID", "wResID=7"},
        {[] { KxResID(name, nullptr).Display(""); }, "KxResID", "cpResID=MAINICON"},
        {[] { KxString("text", 0).Display("s="); }, "144", "s=text"},
        {[] { KxString().Display("s="); }, "144", "s="},
        {[] { KxSingleLinkedList(KX_LIST_SORTED).Display(""); }, "KxSingleLinkedList",
         "wLen=0, wCnt=0, wSize=0, wFlags=0100"},
        {[] { KxFile("REPORT.DAT", 0).Display(""); }, "KxFile", "caName=REPORT.DAT, wMode=0000"},
    };
    for (const auto& c : cases) {
        // Drops the previous case's box, so the first one in the list belongs to this case.
        session().clear_message_boxes();
        c.display();
        // Stops the test when nothing was shown, because front on an empty list is undefined. The
        // expected text in the message tells which case it was.
        ASSERT_FALSE(session().message_boxes().empty()) << c.text;
        const auto& box = session().message_boxes().front();
        EXPECT_EQ(box.caption, c.caption);
        EXPECT_EQ(box.text, c.text);
    }
}

} // namespace
