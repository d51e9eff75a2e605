// Fonts: logical fonts matched to real faces and rendered by FreeType in monochrome with fixed
// settings, so that text is crisp and identical on every machine.
#pragma once

#include <win/gdi.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace kx::platform {

struct Glyph {
    int left = 0; // bitmap position relative to the pen position on the baseline
    int top = 0;  // rows above the baseline
    int width = 0;
    int height = 0;
    int advance = 0;
    std::vector<BYTE> bits; // width * height, 1 where the glyph is inked
};

// A logical font realised at one pixel size.
class RealisedFont {
public:
    virtual ~RealisedFont() = default;
    virtual const TEXTMETRIC& metrics() const = 0;
    virtual const Glyph& glyph(BYTE ch) = 0;
    virtual const std::string& face_name() const = 0;
    int advance(BYTE ch) { return glyph(ch).advance; }
};

// One face that EnumFonts reports, with the cell heights it offers (one for scalable faces).
struct FaceListing {
    const char* name;
    int font_type; // RASTER_FONTTYPE or TRUETYPE_FONTTYPE
    std::vector<int> heights;
};

class FontEngine {
public:
    FontEngine();
    ~FontEngine();
    FontEngine(const FontEngine&) = delete;
    FontEngine& operator=(const FontEngine&) = delete;

    // The font for a description whose height is already in device pixels; null when no face
    // file can be opened.
    RealisedFont* realise(const LOGFONT& font, int logpixelsy);
    // The description Windows would report for a face at a cell height.
    LOGFONT describe(const FaceListing& face, int height) const;
    static const std::vector<FaceListing>& faces();

private:
    struct Library;
    std::unique_ptr<Library> library_;
};

} // namespace kx::platform
