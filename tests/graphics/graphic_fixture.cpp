/*
 * Provides a surface to draw graphics on, a way to read it as rows of characters, and a set of
 * sample graphics. GraphicTest pairs a bitmap with a memory device made over it; what is drawn
 * through the device is read back from the bitmap by Drawn, which passes the capture to PictureOf.
 * Scene builds twelve graphics with IDs 1 to 12 and keeps the pens, brushes, point lists and
 * bitmap they point to, so these live as long as the scene does.
 */
#include "graphic_fixture.h"

#include <kxhost_display.h>

#include <utility>

namespace kxtest {

Picture PictureOf(const kxhost::Image& image) {
    Picture rows;
    for (int y = 0; y < image.height; ++y) {
        std::string row;
        for (int x = 0; x < image.width; ++x) {
            const COLORREF pixel = image.at(x, y);
            // Colours compare exactly, so a blended shade shows as '?'.
            row += pixel == RGB(0, 0, 0)         ? '#'
                   : pixel == RGB(255, 255, 255) ? '.'
                   : pixel == RGB(255, 0, 0)     ? '+'
                                                 : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

namespace {

// Hands the tool to the vector and returns a plain pointer to it. The pointer stays valid as the
// vector grows, because the vector moves its unique_ptrs and not the tools.
template <class Tool, class... Args>
Tool* Keep(std::vector<std::unique_ptr<KxObject>>& tools, Args&&... args) {
    auto tool = std::make_unique<Tool>(std::forward<Args>(args)...);
    Tool* kept = tool.get();
    tools.push_back(std::move(tool));
    return kept;
}

// A checkerboard of 2 x 2 black and white squares, 8 x 8 pixels, in the true-colour layout.
std::vector<unsigned char> Checkerboard() {
    // Three equal bytes per pixel, 192 in all: 0,0 gives (0 + 0) % 2 = 0, black, and 2,0 gives 1,
    // white.
    std::vector<unsigned char> bits;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            bits.insert(bits.end(), 3, ((x / 2 + y / 2) % 2) ? 0xFF : 0x00);
    return bits;
}

} // namespace

Scene::Scene() {
    auto* black = Keep<KxPen>(tools_, KX_SOLID_LINE, 1, KX_BLACK, nullptr);
    auto* red = Keep<KxBrush>(tools_, KxColor(255, 0, 0, 0), KX_SOLID_HATCH, nullptr);
    // The list and the names grow together, so both keep the same order.
    const auto add = [&](KxGraphicObject* graphic, const char* name) {
        list.Append(KxNumKey(graphic->GetID()), graphic);
        names.push_back(name);
    };
    const auto filled = [](auto* graphic) {
        graphic->SetFill(1);
        return graphic;
    };
    add(new KxLineGraphic(1, KxPosition(2, 2), KxSize(12, 8), black), "line");
    add(filled(new KxBoxGraphic(2, KxPosition(18, 2), KxSize(12, 8), black, red)), "box");
    add(filled(new KxCircleGraphic(3, KxPosition(34, 2), KxSize(12, 10), black, red)), "circle");
    // The ellipse has a brush but no SetFill call, unlike the box and the circle.
    add(new KxEllipseGraphic(4, KxPosition(50, 2), KxSize(14, 8), black, red), "ellipse");
    add(new KxArcGraphic(5, KxPosition(66, 2), KxSize(12, 10), KxPosition(78, 2), KxPosition(66, 12), black),
        "arc");
    add(filled(new KxChordGraphic(6, KxPosition(2, 16), KxSize(12, 10), KxPosition(14, 16), KxPosition(2, 26),
                                  black, red)),
        "chord");
    add(filled(new KxPieGraphic(7, KxPosition(18, 16), KxSize(12, 10), KxPosition(30, 21), KxPosition(24, 16),
                                black, red)),
        "pie");
    const short zigzag[] = {0, 0, 11, 4, 0, 9};
    add(new KxPolylineGraphic(8, KxPosition(34, 16), KxSize(12, 10), Keep<KxPolyline>(tools_, zigzag, 3),
                              black),
        "polyline");
    const short triangle[] = {0, 9, 6, 0, 11, 9};
    add(filled(new KxPolygonGraphic(9, KxPosition(50, 16), KxSize(12, 10),
                                    Keep<KxPolyline>(tools_, triangle, 3), black, red)),
        "polygon");
    auto* text = new KxTextGraphic(10, KxPosition(2, 32), KxSize(36, 20), "Kx");
    text->SetBackMode(OPAQUE);
    text->SetForeColor(KxColor(KX_BLACK));
    text->SetBackColor(KxColor(255, 0, 0, 0));
    add(text, "text");
    const auto bits = Checkerboard();
    add(new KxBitmapGraphic(11, KxPosition(44, 34), KxSize(8, 8),
                            Keep<KxBitmap>(tools_, KxSize(8, 8), nullptr, bits.data(), nullptr), 1),
        "bitmap");
    nested_.Append(KxNumKey(1), filled(new KxBoxGraphic(1, KxPosition(1, 1), KxSize(6, 6), black, red)));
    // The negative height makes the line rise, from 0,12 towards 12,2.
    nested_.Append(KxNumKey(2), new KxLineGraphic(2, KxPosition(0, 12), KxSize(12, -10), black));
    // nested_ is a member because the compound is given its address.
    add(new KxCompoundGraphic(12, KxPosition(60, 34), KxSize(14, 14), &nested_), "compound");
}

Scene::~Scene() = default;

void GraphicTest::SetUp() {
    CoreTest::SetUp();
    pen = std::make_unique<KxPen>(KX_SOLID_LINE, 1, KX_BLACK, nullptr);
    brush = std::make_unique<KxBrush>(KxColor(255, 0, 0, 0), KX_SOLID_HATCH, nullptr);
    MakeCanvas(16, 12);
}

void GraphicTest::TearDown() {
    // The device goes first, as it was made with a pointer to the canvas.
    device_.reset();
    canvas_.reset();
    pen.reset();
    brush.reset();
    CoreTest::TearDown();
}

void GraphicTest::MakeCanvas(short width, short height) {
    // The old device must go before the bitmap it points to is replaced.
    device_.reset();
    canvas_ = std::make_unique<KxBitmap>(KxSize(width, height), nullptr, nullptr, nullptr);
    device_ = std::make_unique<KxMemoryDevice>(canvas_.get(), nullptr, nullptr);
}

Picture GraphicTest::Drawn() const {
    return PictureOf(kxhost::capture_bitmap(canvas_->GetHandle()));
}

// Any '#', '+' or '?' counts as a mark, so a stray colour is not taken for blank.
bool GraphicTest::Blank() const {
    for (const std::string& row : Drawn())
        if (row.find_first_not_of('.') != std::string::npos)
            return false;
    return true;
}

} // namespace kxtest
