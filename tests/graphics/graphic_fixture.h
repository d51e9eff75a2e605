// A session with KXCORE and a memory device on a small white canvas, the tools the graphics draw
// with, and what was drawn as rows of characters.
#pragma once

#include "session_fixture.h"

#include <kxextra.h>
#include <kxhost_display.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kxtest {

using Picture = std::vector<std::string>;

// Black '#', white '.', the red of the fixture's brush '+', anything else '?'.
Picture PictureOf(const kxhost::Image& image);

// One graphic of every kind that draws and erases itself, in a list, placed apart on an 80 x 60
// surface, with the tools they use, which the scene owns.
class Scene {
public:
    Scene();
    ~Scene();

    KxGraphicList list;
    std::vector<std::string> names; // the class of each graphic, in list order

private:
    std::vector<std::unique_ptr<KxObject>> tools_;
    KxGraphicList nested_;
};

class GraphicTest : public CoreTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void MakeCanvas(short width, short height);
    KxMemoryDevice& device() { return *device_; }
    Picture Drawn() const;
    // True when no pixel of the canvas is other than white.
    bool Blank() const;

    std::unique_ptr<KxPen> pen;     // black, one pixel
    std::unique_ptr<KxBrush> brush; // red

private:
    std::unique_ptr<KxBitmap> canvas_;
    std::unique_ptr<KxMemoryDevice> device_;
};

} // namespace kxtest
