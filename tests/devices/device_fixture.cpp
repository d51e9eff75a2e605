/*
 * Gives each test a white 16 by 12 bitmap with a memory device drawing on it, and turns results
 * into text that can be compared. SetUp builds the pair once the session is up, and TearDown drops
 * it before the session ends. The readers use the bitmap's pixels and the recorded message boxes.
 */
#include "device_fixture.h"

namespace kxtest {

void DeviceTest::SetUp() {
    CoreTest::SetUp();
    MakeCanvas(16, 12);
}

void DeviceTest::TearDown() {
    device_.reset();
    canvas_.reset();
    CoreTest::TearDown();
}

void DeviceTest::MakeCanvas(short width, short height) {
    // The device goes first, because replacing canvas_ destroys the bitmap it draws on.
    device_.reset();
    canvas_ = std::make_unique<KxBitmap>(KxSize(width, height), nullptr, nullptr, nullptr);
    device_ = std::make_unique<KxMemoryDevice>(canvas_.get(), nullptr, nullptr);
}

std::vector<std::string> DeviceTest::Picture(const std::map<COLORREF, char>& legend) const {
    const kxhost::Image image = Image();
    std::vector<std::string> rows;
    for (int y = 0; y < image.height; ++y) {
        std::string row;
        for (int x = 0; x < image.width; ++x) {
            const COLORREF pixel = image.at(x, y);
            // The legend is asked first, so it can also rename black or white.
            if (auto found = legend.find(pixel); found != legend.end())
                row += found->second;
            else
                row += pixel == RGB(0, 0, 0) ? '#' : pixel == RGB(255, 255, 255) ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> DeviceTest::BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : boxes())
        texts.push_back(box.second);
    return texts;
}

} // namespace kxtest
