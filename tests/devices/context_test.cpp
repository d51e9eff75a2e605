// Devices on the screen and on an information context, memory devices' rectangles and sources,
// and device capabilities.
#include "device_fixture.h"

namespace {

// A display device that draws on the screen, as windows do, or only asks an information context.
class ScreenDevice : public KxDisplayDevice {
public:
    explicit ScreenDevice(bool information)
        : KxDisplayDevice(KX_TYPE_DISPLAYDEVICE, nullptr), ic_(information) {
        wFlags |= KX_DEV_LIVE;
        // In Y-up orientation y becomes the user height minus y, so this 480 decides where
        // drawings land; it agrees with the 640 by 480 display that the capability test reads.
        oUserRect = KxRectangle(0, 0, 640, 480);
    }
    HDC GetDeviceDC() override {
        return ic_ ? CreateIC("DISPLAY", nullptr, nullptr, nullptr)
                   : CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    }
    void ReleaseDeviceDC(HDC hdc) override { DeleteDC(hdc); }

private:
    bool ic_;
};

using ContextTest = kxtest::DeviceTest;

TEST_F(ContextTest, AScreenDeviceDrawsOnTheScreenInYUpCoordinates) {
    ScreenDevice screen(false);
    screen.SetFlags(KX_DEV_TOP_DOWN, 0);
    KxBrush black(KX_BLACK_BRUSH, nullptr);
    screen.SetBrush(&black);
    // With a user height of 480, y 20 becomes 460 and y 0 becomes 480. The right and bottom edges
    // are left out, so the fill covers x 10 to 29 and y 460 to 479; the checks take two opposite
    // corners of it, one pixel just above and one just to the right.
    screen.PutRect(KxRectangle(10, 20, 30, 0), KX_RECT_FILL);
    screen.SetBrush(nullptr);
    const kxhost::Image shot = kxhost::capture_screen();
    EXPECT_EQ(shot.at(10, 460), RGB(0, 0, 0));
    EXPECT_EQ(shot.at(29, 479), RGB(0, 0, 0));
    EXPECT_NE(shot.at(10, 459), RGB(0, 0, 0));
    EXPECT_NE(shot.at(30, 470), RGB(0, 0, 0));
}

TEST_F(ContextTest, CapabilitiesComeFromTheDevicesDC) {
    ScreenDevice information(true);
    KxDeviceCaps caps(&information);
    EXPECT_EQ(caps.GetDevCap(HORZRES), 640);
    EXPECT_EQ(caps.GetDevCap(VERTRES), 480);
    EXPECT_EQ(caps.IsBitmap(), 1);
    EXPECT_EQ(caps.IsBandable(), 0);
    KxDeviceCaps memory(&device());
    EXPECT_EQ(memory.GetDevCap(LOGPIXELSY), 96);
    caps.Display("c: ");
    EXPECT_EQ(boxes().back(), std::make_pair(std::string("KxDeviceCaps"), std::string("c: ")));
}

TEST_F(ContextTest, CapabilitiesOfNoDeviceAreReported) {
    // Two boxes come up, and an IDNO for each lets the run go on to a result of 0.
    session().queue_message_box_answers({IDNO, IDNO});
    KxDeviceCaps caps(nullptr);
    EXPECT_EQ(caps.GetDevCap(HORZRES), 0);
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[0].second, "Null pointer:  opDispDev\n at line 24 in file devcaps.\n\nAbort?");
    EXPECT_EQ(boxes()[0].first, "KxDeviceCaps Error");
    // rfind from position 0 tests for a prefix, so whatever follows the first line of the text is
    // left open.
    EXPECT_EQ(boxes()[1].second.rfind("Null pointer:  opDev\n", 0), 0u);
}

TEST_F(ContextTest, MemoryDevicesTakeTheirRectangleFromBitmapDeviceOrScreen) {
    EXPECT_EQ(device().GetUserRect(), KxRectangle(0, 0, 16, 12));
    EXPECT_TRUE(device().IsLive());
    KxMemoryDevice compatible(nullptr, &device(), nullptr);
    EXPECT_EQ(compatible.GetUserRect(), KxRectangle(0, 0, 16, 12));
    EXPECT_EQ(compatible.GetCompatible(), &device());
    KxMemoryDevice screenSized(nullptr, nullptr, nullptr);
    EXPECT_EQ(screenSized.GetUserRect(), KxRectangle(0, 0, 640, 480));
    EXPECT_EQ(screenSized.GetType(), KX_TYPE_MEMORYDEVICE);

    // A DC of the compatible device's kind, held only while the memory device is selected.
    compatible.SelectDC();
    EXPECT_NE(compatible.GetDC(), HDC());
    // The device named as compatible has no DC selected, even while the other one holds its own.
    EXPECT_EQ(device().GetDC(), HDC());
    compatible.ReleaseDC();
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(ContextTest, ADeviceOfAModuleStartsWithItsDeviceFlags) {
    KxApplication app(session().host_instance().value(), 0, "", SW_SHOWNORMAL, 0);
    KxMemoryDevice memory(nullptr, nullptr, &app);
    EXPECT_EQ(memory.GetFlags(), KX_DEV_TOP_DOWN | KX_DEV_LIVE);
    EXPECT_EQ(memory.GetApp(), &app);
    // SetApp returns the module it replaces, here the one given to the constructor.
    EXPECT_EQ(memory.SetApp(nullptr), &app);
}

} // namespace
