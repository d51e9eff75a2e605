// Logical fonts, their metrics and the enumeration of faces and sizes.
#include "entry_points.h"
#include "gdi/gdi_state.h"
#include "gdi/text_layout.h"

#include <cstring>
#include <strings.h>

using namespace kx::platform;

// Only a copy of the description is stored here: no face is looked up or opened, so an unknown
// face name still gives a font object. A null description gives a null handle.
HFONT kx::api::CreateFontIndirect(const LOGFONT* font) {
    if (!font)
        return HFONT();
    FontObject object{*font};
    // The caller's name may fill the whole field with no terminator. Ending it in the copy lets
    // later code read it as a C string.
    object.description.lfFaceName[LF_FACESIZE - 1] = '\0';
    return HFONT(add_object(GdiObject{object}).value());
}

HFONT kx::api::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                          BYTE underline, BYTE strike_out, BYTE charset, BYTE out_precision,
                          BYTE clip_precision, BYTE quality, BYTE pitch_and_family, LPCSTR face) {
    // The casts keep the low 16 bits, so a height of 70000 becomes 4464. The empty braces at the
    // end zero the whole face name, which is what ends the string after the copy below and leaves
    // an empty name when face is null.
    LOGFONT lf{std::int16_t(height),
               std::int16_t(width),
               std::int16_t(escapement),
               std::int16_t(orientation),
               std::int16_t(weight),
               italic,
               underline,
               strike_out,
               charset,
               out_precision,
               clip_precision,
               quality,
               pitch_and_family,
               {}};
    if (face)
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return ::CreateFontIndirect(&lf);
}

BOOL kx::api::GetTextMetrics(HDC hdc, TEXTMETRIC* metrics) {
    DeviceContext* dc = find_dc(hdc);
    RealisedFont* font = dc ? dc_font(*dc) : nullptr;
    if (!font || !metrics)
        return FALSE;
    const Mapping& m = dc->state.mapping;
    // The changes below go into a copy, because font->metrics() refers to values that the font
    // object itself keeps in device pixels.
    TEXTMETRIC tm = font->metrics();
    auto h = [&](std::int16_t v) { return std::int16_t(m.height_to_logical(v)); };
    auto w = [&](std::int16_t v) { return std::int16_t(m.width_to_logical(v)); };
    tm.tmHeight = h(tm.tmHeight);
    tm.tmAscent = h(tm.tmAscent);
    tm.tmDescent = h(tm.tmDescent);
    tm.tmInternalLeading = h(tm.tmInternalLeading);
    tm.tmExternalLeading = h(tm.tmExternalLeading);
    tm.tmAveCharWidth = w(tm.tmAveCharWidth);
    tm.tmMaxCharWidth = w(tm.tmMaxCharWidth);
    *metrics = tm;
    return TRUE;
}

int kx::api::GetTextFace(HDC hdc, int size, LPSTR face) {
    DeviceContext* dc = find_dc(hdc);
    RealisedFont* font = dc ? dc_font(*dc) : nullptr;
    if (!font || !face || size <= 0)
        return 0;
    // A name that does not fit is cut to size - 1 characters and still terminated. With size 5,
    // "Arial" becomes "Aria" and the result is 4, the length without the terminator.
    std::snprintf(face, std::size_t(size), "%s", font->face_name().c_str());
    return int(std::strlen(face));
}

BOOL kx::api::GetCharWidth(HDC hdc, UINT first, UINT last, int* widths) {
    DeviceContext* dc = find_dc(hdc);
    RealisedFont* font = dc ? dc_font(*dc) : nullptr;
    // The limit of 255 keeps the cast to BYTE below from wrapping. The caller's array must hold
    // last - first + 1 entries.
    if (!font || !widths || first > last || last > 255)
        return FALSE;
    for (UINT ch = first; ch <= last; ++ch)
        widths[ch - first] = dc->state.mapping.width_to_logical(font->advance(BYTE(ch)));
    return TRUE;
}

int kx::api::EnumFonts(HDC hdc, LPCSTR face, FONTENUMPROC callback, LPARAM data) {
    if (!find_dc(hdc) || !callback)
        return 0;
    GdiState& g = gdi();
    int result = 0;
    for (const FaceListing& listing : FontEngine::faces()) {
        if (face && strcasecmp(face, listing.name) != 0)
            continue;
        // Every size of the one face asked for; the first size of each face otherwise.
        std::size_t sizes = face ? listing.heights.size() : 1;
        // Asking for "Courier" offers heights 13, 16 and 20 in turn, while a null face offers one
        // height for each listed face.
        for (std::size_t i = 0; i < sizes; ++i) {
            LOGFONT lf = g.fonts.describe(listing, listing.heights[i]);
            // The listed heights are device pixels already, so the DC's mapping plays no part. A
            // font that cannot be realised is skipped and the enumeration goes on.
            RealisedFont* font = g.fonts.realise(lf, g.screen.logpixels_y);
            if (!font)
                continue;
            lf.lfWidth = font->metrics().tmAveCharWidth;
            result = callback(&lf, &font->metrics(), listing.font_type, data);
            // A zero from the callback ends the whole enumeration. Otherwise the caller gets the
            // last callback's value, or 0 if no callback was made.
            if (result == 0)
                return 0;
        }
    }
    return result;
}
