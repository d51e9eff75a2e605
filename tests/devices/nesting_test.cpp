// DC nesting: one DC for nested selections, the nesting errors, installed DCs and the dumps.
#include "device_fixture.h"

namespace {

using kxtest::CountingDevice;
using NestingTest = kxtest::DeviceTest;

TEST_F(NestingTest, NestedSelectionsObtainAndReleaseOneDC) {
    CountingDevice device;
    device.SelectDC();
    const HDC first = device.GetDC();
    device.SelectDC();
    EXPECT_EQ(device.GetDC(), first);
    EXPECT_EQ(device.GetDCRefCnt(), 2);
    device.ReleaseDC();
    // The inner release only lowers the count from 2 to 1; the DC goes back when the count reaches
    // 0.
    EXPECT_EQ(device.released, 0);
    device.ReleaseDC();
    EXPECT_EQ(device.obtained, 1);
    EXPECT_EQ(device.released, 1);
    EXPECT_EQ(device.GetDC(), HDC());
    EXPECT_TRUE(BoxTexts().empty());

    device.ReleaseDC();
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"ReleaseDC - Nesting error 1.", "ReleaseDC - Nesting error 2."}));
    EXPECT_EQ(boxes().front().first, "KxDisplayDevice");
}

TEST_F(NestingTest, ADeviceWithoutDCSourceReportsAndDrawsNothing) {
    KxDisplayDevice bare(KX_TYPE_DISPLAYDEVICE, nullptr);
    bare.SelectDC();
    // The selection counts even though no DC came, so the caller still has to pair it with a
    // release.
    EXPECT_EQ(bare.GetDCRefCnt(), 1);
    bare.ReleaseDC();
    EXPECT_EQ(bare.GetDCRefCnt(), 0);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"SelectDC - Unable to get device context.",
                                                    "ReleaseDC - Nesting error 2."}));
    EXPECT_EQ(bare.PutRect(KxRectangle(0, 0, 4, 4), KX_RECT_DRAW), 0);
    EXPECT_EQ(bare.GetDCRefCnt(), 0);
}

TEST_F(NestingTest, AnInstalledDCIsInitialisedByItsOwnerAndGivenBackByTheOutermostRelease) {
    CountingDevice device;
    const HDC installed = CreateCompatibleDC(HDC());
    device.SetDC(installed);
    // Installing a DC counts as the first selection, so SelectDC takes the count to 2 without
    // asking GetDeviceDC, and the second release passes the installed DC to ReleaseDeviceDC.
    EXPECT_EQ(device.GetDCRefCnt(), 1);
    device.SelectDC();
    EXPECT_EQ(device.GetDCRefCnt(), 2);
    device.ReleaseDC();
    device.ReleaseDC();
    EXPECT_EQ(device.obtained, 0);
    EXPECT_EQ(device.released, 1);

    device.SetDC(installed);
    // A null DC takes the installed one out and sets the count back to 0, with no nesting report.
    device.SetDC(HDC());
    EXPECT_EQ(device.GetDCRefCnt(), 0);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(NestingTest, DumpsShowTheMembers) {
    CountingDevice device;
    device.SelectDC();
    char expected[64];
    std::snprintf(expected, sizeof expected, "d: hDC = %04X, wDCRefCnt = 1", device.GetDC().value());
    // The qualified name picks KxDevice's own dump, not the one reached by the plain call below;
    // its count of 1 needs the selection still open.
    device.KxDevice::Display("d: ");
    device.ReleaseDC();
    // CountingDevice sets no user rectangle, hence the zero sizes; a null prefix adds nothing to
    // the text.
    device.Display(nullptr);
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{expected, "wFlags=0013, GetUserWidth()=0, GetUserHeight()=0"}));
}

} // namespace
