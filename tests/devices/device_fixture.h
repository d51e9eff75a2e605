// A session with KXCORE and a memory device drawing into a small white bitmap, with a way to read
// what was drawn as a picture of characters.
#pragma once

#include "session_fixture.h"

#include <kxcore.h>

#include <kxhost_display.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kxtest {

// A device that counts the DCs it hands out and gets back, drawing on a memory DC of the screen.
class CountingDevice : public KxDisplayDevice {
public:
    CountingDevice() : KxDisplayDevice(KX_TYPE_DISPLAYDEVICE, nullptr) { wFlags |= KX_DEV_LIVE; }
    HDC GetDeviceDC() override {
        ++obtained;
        return CreateCompatibleDC(HDC());
    }
    void ReleaseDeviceDC(HDC hdc) override {
        ++released;
        DeleteDC(hdc);
    }
    int obtained = 0;
    int released = 0;
};

class DeviceTest : public CoreTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new white canvas and a memory device on it; the device starts top-down.
    void MakeCanvas(short width, short height);
    KxMemoryDevice& device() { return *device_; }
    KxBitmap& canvas() { return *canvas_; }
    kxhost::Image Image() const { return kxhost::capture_bitmap(canvas_->GetHandle()); }

    // The canvas as rows of characters: black '#', white '.', the legend's colours as their
    // characters, anything else '?'.
    std::vector<std::string> Picture(const std::map<COLORREF, char>& legend = {}) const;
    // The texts of the message boxes shown so far.
    std::vector<std::string> BoxTexts() const;

private:
    std::unique_ptr<KxBitmap> canvas_;
    std::unique_ptr<KxMemoryDevice> device_;
};

} // namespace kxtest
