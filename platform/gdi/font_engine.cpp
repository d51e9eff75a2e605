/*
 * Turns logical font descriptions into monochrome bitmap fonts through FreeType and keeps them for
 * reuse. A request is matched to a family and a font file, its height is turned into a pixel size
 * and metrics, and the finished font is cached, so an equal request gets the same pointer back.
 * Fonts of different sizes share one open face, so each has its own size object and must activate
 * it before loading a glyph. The engine owns the fonts, and their pointers stay valid until it is
 * destroyed.
 */
#include "gdi/font_engine.h"

#include "kernel/code_page.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <strings.h>

namespace kx::platform {

namespace {

// The order of the values is the order of the rows in file_name's table, so the two must change
// together.
enum class Family { sans, serif, mono };

constexpr int max_pixel_height = 1024;

// Where the faces' files are looked for.
constexpr const char* font_directories[] = {
    "/usr/share/fonts/truetype/liberation",
    "/usr/share/fonts/truetype/liberation2",
};

const char* file_name(Family family, bool bold, bool italic) {
    static constexpr const char* names[3][4] = {
        {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
         "LiberationSans-BoldItalic.ttf"},
        {"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf", "LiberationSerif-Italic.ttf",
         "LiberationSerif-BoldItalic.ttf"},
        {"LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf", "LiberationMono-Italic.ttf",
         "LiberationMono-BoldItalic.ttf"},
    };
    // Bold adds 1 and italic adds 2 to the column: serif, bold and italic gives names[1][3],
    // LiberationSerif-BoldItalic.ttf.
    return names[int(family)][(bold ? 1 : 0) + (italic ? 2 : 0)];
}

// The Windows faces and the free faces that stand in for them.
struct FaceMatch {
    // Compared without regard to case. A realised font reports this spelling, not the one in the
    // request.
    const char* name;
    Family family;
};
constexpr FaceMatch face_matches[] = {
    {"System", Family::sans},      {"MS Sans Serif", Family::sans}, {"Helv", Family::sans},
    {"Arial", Family::sans},       {"Helvetica", Family::sans},     {"MS Shell Dlg", Family::sans},
    {"Small Fonts", Family::sans}, {"Courier New", Family::mono},   {"Courier", Family::mono},
    {"Terminal", Family::mono},    {"Fixedsys", Family::mono},      {"Times New Roman", Family::serif},
    {"Tms Rmn", Family::serif},    {"Times", Family::serif},        {"MS Serif", Family::serif},
};

// Converts font units to pixels, rounded to the nearest: 1854 units at 16 pixels per em, with 2048
// units per em, are 14.48 and give 14. The realise method also calls it with the roles exchanged,
// to get from a cell height back to pixels per em.
int scaled(long units, int ppem, int units_per_em) {
    return int(std::lround(double(units) * ppem / units_per_em));
}

// One face at one size, with its glyph bitmaps kept by character byte. The face is borrowed from
// Library, but the size object is owned and released here, so a font must be destroyed before its
// face is closed.
class FreeTypeFont final : public RealisedFont {
public:
    FreeTypeFont(FT_Face face, FT_Size size, TEXTMETRIC metrics, std::string name)
        : face_(face), size_(size), metrics_(metrics), name_(std::move(name)) {}
    ~FreeTypeFont() override { FT_Done_Size(size_); }

    const TEXTMETRIC& metrics() const override { return metrics_; }
    const std::string& face_name() const override { return name_; }

    // Renders a character the first time it is asked for and returns the kept glyph afterwards.
    // The reference points into the font's own array and stays valid as long as the font.
    const Glyph& glyph(BYTE ch) override {
        Glyph& g = glyphs_[ch];
        if (loaded_[ch])
            return g;
        // Set before the load is tried, so a character that fails is not tried again and stays an
        // empty glyph with advance 0.
        loaded_[ch] = true;
        // Another font on the same face may have left its own size active; without this call the
        // glyph would be rendered at that size.
        FT_Activate_Size(size_);
        if (FT_Load_Char(face_, unicode_of_1252(ch), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
            return g;
        FT_GlyphSlot slot = face_->glyph;
        // The advance is in 64ths of a pixel, and adding 32 rounds it to the nearest whole one:
        // 480 is 7.5 pixels and gives 8.
        g.advance = int((slot->advance.x + 32) >> 6);
        const FT_Bitmap& b = slot->bitmap;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = int(b.width);
        g.height = int(b.rows);
        g.bits.assign(std::size_t(g.width) * std::size_t(g.height), 0);
        // FreeType packs eight monochrome pixels in a byte, leftmost in the highest bit, with rows
        // b.pitch bytes apart. Pixel x = 10 is therefore bit 5 of the row's byte 1. The copy has
        // one byte for each pixel and no padding between rows.
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                g.bits[std::size_t(y * g.width + x)] = (b.buffer[y * b.pitch + x / 8] >> (7 - x % 8)) & 1;
        return g;
    }

    // The widest advance, and the average width: that of the lower-case letters and the space
    // for proportional fonts, the one width of fixed-pitch ones.
    void measure_widths(bool fixed) {
        // Asking for the advances renders characters 32 to 255, so the font's size must be set
        // before this method is called.
        int widest = 0;
        int total = advance(' ');
        for (int ch = 32; ch < 256; ++ch)
            widest = std::max(widest, advance(BYTE(ch)));
        for (int ch = 'a'; ch <= 'z'; ++ch)
            total += advance(BYTE(ch));
        metrics_.tmMaxCharWidth = std::int16_t(widest);
        // The total covers 27 characters, the 26 letters and the space, and adding 13 rounds the
        // average to the nearest: 200 gives 7 and 203 gives 8.
        metrics_.tmAveCharWidth = std::int16_t(fixed ? advance('x') : (total + 13) / 27);
    }

private:
    FT_Face face_;
    FT_Size size_;
    TEXTMETRIC metrics_;
    std::string name_;
    std::array<Glyph, 256> glyphs_{};
    // True once a load has been tried, whether or not it succeeded.
    std::array<bool, 256> loaded_{};
};

// The match covers the whole name but ignores case, so "ARIAL" finds the Arial entry. Null tells
// realise to go by the pitch and family bits instead.
const FaceMatch* match_face(const char* name) {
    for (const FaceMatch& m : face_matches)
        if (strcasecmp(m.name, name) == 0)
            return &m;
    return nullptr;
}

} // namespace

// Owns the FreeType library, the open faces and the finished fonts, which depend on each other in
// that order.
struct FontEngine::Library {
    FT_Library library = nullptr;
    std::map<std::string, FT_Face> faces; // by file name
    std::map<std::tuple<std::string, int, int, int, int>, std::unique_ptr<RealisedFont>> fonts;

    Library() {
        FT_Init_FreeType(&library);
        // The classic TrueType hinting of the bytecode interpreter, fixed so that every machine
        // renders alike.
        FT_UInt version = TT_INTERPRETER_VERSION_35;
        FT_Property_Set(library, "truetype", "interpreter-version", &version);
    }
    ~Library() {
        // The fonts go first because their destructors release size objects that belong to the
        // faces. Closing a face frees its remaining sizes, so the other order would release them
        // twice.
        fonts.clear();
        for (auto& [name, face] : faces)
            FT_Done_Face(face);
        FT_Done_FreeType(library);
    }

    FT_Face face(const char* file) {
        auto found = faces.find(file);
        if (found != faces.end())
            return found->second;
        FT_Face face = nullptr;
        for (const char* directory : font_directories) {
            std::string path = std::string(directory) + "/" + file;
            if (std::filesystem::exists(path) && FT_New_Face(library, path.c_str(), 0, &face) == 0)
                break;
            face = nullptr;
        }
        // A file that was not found is remembered as null too, so the directories are searched
        // once for each name. A font installed later is not noticed by this engine.
        faces.emplace(file, face);
        return face;
    }
};

FontEngine::FontEngine() : library_(std::make_unique<Library>()) {}
FontEngine::~FontEngine() = default;

const std::vector<FaceListing>& FontEngine::faces() {
    // The first height of each entry is the one EnumFonts offers when no face is named, so the
    // order of the heights matters.
    static const std::vector<FaceListing> listing = {
        {"Arial", TRUETYPE_FONTTYPE, {16}},
        {"Courier", RASTER_FONTTYPE, {13, 16, 20}},
        {"Courier New", TRUETYPE_FONTTYPE, {16}},
        {"MS Sans Serif", RASTER_FONTTYPE, {13, 16, 20, 24, 29, 37}},
        {"MS Serif", RASTER_FONTTYPE, {13, 16, 19, 21, 27, 35}},
        {"System", RASTER_FONTTYPE, {16}},
        {"Times New Roman", TRUETYPE_FONTTYPE, {16}},
    };
    return listing;
}

// Works from the tables alone and opens no font file. The positive height means a cell height when
// the result is passed to realise.
LOGFONT FontEngine::describe(const FaceListing& face, int height) const {
    LOGFONT lf{};
    lf.lfHeight = std::int16_t(height);
    const FaceMatch* match = match_face(face.name);
    bool system = strcasecmp(face.name, "System") == 0;
    lf.lfWeight = system ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfOutPrecision = face.font_type == TRUETYPE_FONTTYPE ? OUT_STROKE_PRECIS : OUT_STRING_PRECIS;
    lf.lfClipPrecision = face.font_type == TRUETYPE_FONTTYPE ? CLIP_STROKE_PRECIS : CLIP_STROKE_PRECIS - 1;
    lf.lfQuality = face.font_type == TRUETYPE_FONTTYPE ? PROOF_QUALITY : DRAFT_QUALITY;
    Family family = match ? match->family : Family::sans;
    lf.lfPitchAndFamily = BYTE(family == Family::mono    ? (FIXED_PITCH | FF_MODERN)
                               : family == Family::serif ? (VARIABLE_PITCH | FF_ROMAN)
                                                         : (VARIABLE_PITCH | FF_SWISS));
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", face.name);
    return lf;
}

RealisedFont* FontEngine::realise(const LOGFONT& font, int logpixelsy) {
    // The extra zero byte ends the name even when the description fills its whole field.
    char requested[LF_FACESIZE + 1] = {};
    std::memcpy(requested, font.lfFaceName, LF_FACESIZE);
    const FaceMatch* match = match_face(requested);
    bool system = match && strcasecmp(match->name, "System") == 0;
    // A known name decides the family by itself. For others the low two bits give the pitch and
    // the high four the family, so an unknown name with FF_ROMAN becomes serif and is reported as
    // "Tms Rmn".
    Family family =
        match ? match->family
        : (font.lfPitchAndFamily & 3) == FIXED_PITCH || (font.lfPitchAndFamily & 0xF0) == FF_MODERN
            ? Family::mono
        : (font.lfPitchAndFamily & 0xF0) == FF_ROMAN ? Family::serif
                                                     : Family::sans;
    // FW_MEDIUM is 500, so a weight of 500 is drawn regular and 600 bold. The System face is bold
    // whatever weight is asked for.
    bool bold = system || font.lfWeight > FW_MEDIUM;
    bool italic = font.lfItalic != 0;
    std::string name = match                     ? match->name
                       : family == Family::mono  ? "Courier"
                       : family == Family::serif ? "Tms Rmn"
                                                 : "MS Sans Serif";
    // Fonts are made at most 1024 pixels high; higher requests get that size.
    int height = std::clamp(int(font.lfHeight), -max_pixel_height, max_pixel_height);
    if (height == 0)
        height = system ? 16 : 13 * logpixelsy / 96;

    // The key holds the resolved name and the height after limiting, so requests that come to the
    // same font share it: heights 1024 and 2000 do, and so do unknown names that fall back to the
    // same family.
    auto key = std::make_tuple(name, height, int(font.lfWidth), int(bold) | (int(italic) << 1),
                               int(font.lfUnderline != 0) | (int(font.lfStrikeOut != 0) << 1));
    auto found = library_->fonts.find(key);
    if (found != library_->fonts.end())
        return found->second.get();

    FT_Face face = library_->face(file_name(family, bold, italic));
    if (!face)
        return nullptr;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    int upm = face->units_per_EM;
    int win_ascent = os2 ? os2->usWinAscent : face->ascender;
    // FreeType gives the descender as a negative number below the baseline, while usWinDescent is
    // positive, hence the sign change.
    int win_descent = os2 ? os2->usWinDescent : -face->descender;

    TEXTMETRIC tm{};
    int ppem;
    if (system) {
        // The bold proportional system font of the VGA driver: a 16-pixel cell, 13 above the baseline.
        ppem = height * 13 / 16;
        tm.tmHeight = std::int16_t(height);
        tm.tmAscent = std::int16_t(height * 13 / 16);
    } else if (height < 0) {
        // A negative height asks for the em size, and the cell comes out larger. With 1854 and 434
        // units of 2048, -13 gives ascent 12, descent 3 and a cell of 15.
        ppem = -height;
        tm.tmAscent = std::int16_t(scaled(win_ascent, ppem, upm));
        tm.tmHeight = std::int16_t(tm.tmAscent + scaled(win_descent, ppem, upm));
    } else {
        // A positive height is the whole cell, so the em size is worked back from it. With the
        // same units, 16 gives 16 * 2048 / 2288, or 14, with ascent 13, and the cell stays exactly
        // 16.
        ppem = std::max(1, scaled(height, upm, win_ascent + win_descent));
        tm.tmAscent = std::int16_t(scaled(win_ascent, ppem, upm));
        tm.tmHeight = std::int16_t(height);
    }
    ppem = std::max(ppem, 1);
    // Taken as the difference, not scaled separately, so that ascent and descent add up to the
    // height despite rounding.
    tm.tmDescent = std::int16_t(tm.tmHeight - tm.tmAscent);
    tm.tmInternalLeading = std::int16_t(std::max(0, tm.tmHeight - ppem));
    if (hhea && !system) {
        // Descender is negative here, so subtracting it adds its depth. Only line spacing beyond
        // the cell counts as external leading; a smaller line gives 0.
        long line = hhea->Ascender - hhea->Descender + hhea->Line_Gap;
        tm.tmExternalLeading =
            std::int16_t(std::max(0, scaled(line - (win_ascent + win_descent), ppem, upm)));
    }
    int average = os2 ? scaled(os2->xAvgCharWidth, ppem, upm) : ppem / 2;
    // A requested width stretches the font sideways only: 14 pixels per em with an average of 7
    // and a width of 10 gives 20 across. A width of 0 or less keeps the natural proportions.
    int x_ppem = font.lfWidth > 0 && average > 0 ? std::max(1, ppem * font.lfWidth / average) : ppem;

    FT_Size size = nullptr;
    if (FT_New_Size(face, &size) != 0)
        return nullptr;
    // FT_Set_Pixel_Sizes changes the face's active size. Without activating the new one first, it
    // would resize another font that shares the face.
    FT_Activate_Size(size);
    FT_Set_Pixel_Sizes(face, FT_UInt(x_ppem), FT_UInt(ppem));

    tm.tmWeight = std::int16_t(bold ? FW_BOLD : FW_NORMAL);
    tm.tmItalic = italic;
    tm.tmUnderlined = font.lfUnderline != 0;
    tm.tmStruckOut = font.lfStrikeOut != 0;
    tm.tmFirstChar = 32;
    tm.tmLastChar = 255;
    tm.tmDefaultChar = 0x81;
    tm.tmBreakChar = 32;
    bool fixed = family == Family::mono;
    bool truetype = !system && match &&
                    (strcasecmp(match->name, "Arial") == 0 || strcasecmp(match->name, "Courier New") == 0 ||
                     strcasecmp(match->name, "Times New Roman") == 0);
    // TMPF_FIXED_PITCH means the opposite of its name: the bit is set for variable pitch fonts.
    tm.tmPitchAndFamily = BYTE((fixed ? 0 : TMPF_FIXED_PITCH) | (truetype ? TMPF_TRUETYPE | TMPF_VECTOR : 0) |
                               (fixed                     ? FF_MODERN
                                : family == Family::serif ? FF_ROMAN
                                                          : FF_SWISS));
    tm.tmCharSet = ANSI_CHARSET;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = std::int16_t(logpixelsy);

    auto realised = std::make_unique<FreeTypeFont>(face, size, tm, name);
    // Runs on the finished font because it needs rendered glyphs, and fills in the two width
    // metrics still zero in tm.
    realised->measure_widths(fixed);
    // Taken before the move empties the unique_ptr. The map then owns the font, which itself stays
    // at the same address.
    RealisedFont* result = realised.get();
    library_->fonts.emplace(key, std::move(realised));
    return result;
}

} // namespace kx::platform
