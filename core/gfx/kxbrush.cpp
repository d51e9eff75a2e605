/*
 * Makes GDI brushes of three kinds: stock, coloured with a hatch or solid, and patterned from a
 * bitmap. Each SetParms form deletes the old handle and then calls the matching Make method, which
 * records the parameters along with the new handle. Those recorded parameters, not the handle, are
 * what Save writes and what Load uses to make the brush again.
 */
#include <kx/core/gfx/kxbrush.h>

#include <kx/core/gfx/kxbitmap.h>
#include <kx/core/object/kxfile.h>
#include <kx/core/object/kxformat.h>

namespace {

constexpr const char* source_name = "brush";

// Names of the brush types 1 to 8.
constexpr const char* type_names[] = {"KX_WHITE_BRUSH", "KX_LIGHT_BRUSH", "KX_MEDIUM_BRUSH",
                                      "KX_DARK_BRUSH",  "KX_BLACK_BRUSH", "KX_CLEAR_BRUSH",
                                      "KX_HATCH_BRUSH", "KX_BITMAP_BRUSH"};
// Names of the hatches 1 to 7.
constexpr const char* hatch_names[] = {
    "KX_HORIZONTAL_HATCH",       "KX_VERTICAL_HATCH",       "KX_DIAGONAL_UP_HATCH", "KX_DIAGONAL_DOWN_HATCH",
    "KX_ORTHOGONAL_CROSS_HATCH", "KX_DIAGONAL_CROSS_HATCH", "KX_SOLID_HATCH"};

// KX_BLACK_BRUSH has no case of its own: it gets its brush from the default, as does a type
// outside the stock range.
int StockBrush(unsigned short type) {
    switch (type) {
    case KX_WHITE_BRUSH:
        return WHITE_BRUSH;
    case KX_LIGHT_BRUSH:
        return LTGRAY_BRUSH;
    case KX_MEDIUM_BRUSH:
        return GRAY_BRUSH;
    case KX_DARK_BRUSH:
        return DKGRAY_BRUSH;
    case KX_CLEAR_BRUSH:
        return NULL_BRUSH;
    default:
        return BLACK_BRUSH;
    }
}

// KX_SOLID_HATCH should not arrive here, because MakeColored handles it separately; the default
// stands for the diagonal cross.
int WindowsHatch(unsigned short hatch) {
    switch (hatch) {
    case KX_HORIZONTAL_HATCH:
        return HS_HORIZONTAL;
    case KX_VERTICAL_HATCH:
        return HS_VERTICAL;
    case KX_DIAGONAL_UP_HATCH:
        return HS_BDIAGONAL;
    case KX_DIAGONAL_DOWN_HATCH:
        return HS_FDIAGONAL;
    case KX_ORTHOGONAL_CROSS_HATCH:
        return HS_CROSS;
    default:
        return HS_DIAGCROSS;
    }
}

// The name of a value 1 to N of a table, else "(Unknown: n)" in `buffer`.
template <std::size_t N>
const char* NameOf(const char* const (&names)[N], unsigned short value, char* buffer, std::size_t size) {
    // Values start at 1, so value 1 is names[0]. With the eight type names, 0 and 9 both fall
    // through, and 9 gives "(Unknown: 9)".
    if (value >= 1 && value <= N)
        return names[value - 1];
    KxFrmtStrN(buffer, size, "(Unknown: %d)", value);
    return buffer;
}

} // namespace

KxBrush::KxBrush(unsigned short type, KxModule* module) : KxDispObject(KX_TYPE_BRUSH, module) {
    SetParms(type);
}

KxBrush::KxBrush(KxColor color, unsigned short hatch, KxModule* module)
    : KxDispObject(KX_TYPE_BRUSH, module) {
    SetParms(color, hatch);
}

KxBrush::KxBrush(KxBitmap* bitmap, KxModule* module) : KxDispObject(KX_TYPE_BRUSH, module) {
    MakePattern(bitmap);
}

KxBrush::KxBrush(KxModule* module) : KxDispObject(KX_TYPE_BRUSH, module) {}

KxBrush::~KxBrush() {
    DeleteHandle();
}

// A handle marked as not owned is forgotten without being deleted. The handle is kept as a plain
// number, with 0 for none.
void KxBrush::DeleteHandle() {
    if (hHandle && !(bFlags & KX_DISP_HANDLE_NOT_OWNED))
        DeleteObject(HGDIOBJ(hHandle));
    hHandle = 0;
}

int KxBrush::SetParms(unsigned short type) {
    // The Make methods overwrite hHandle without looking at it, so the old brush has to be deleted
    // first or its handle would be lost.
    DeleteHandle();
    return MakeStock(type);
}

int KxBrush::SetParms(KxColor color, unsigned short hatch) {
    DeleteHandle();
    return MakeColored(color, hatch);
}

int KxBrush::SetParms(KxBitmap* bitmap) {
    DeleteHandle();
    return MakePattern(bitmap);
}

int KxBrush::MakeStock(unsigned short type) {
    // Covers the types 1 to 6; hatch and bitmap brushes need further parameters and have their own
    // methods. The result is not used, so if Assert returns after a failure, StockBrush falls back
    // to black.
    Assert(type >= KX_WHITE_BRUSH && type <= KX_CLEAR_BRUSH, 118, source_name, "Assertion failure");
    wBrushType = type;
    oBrushColor = KxColor();
    wBrushHatch = 0;
    opBitmap = nullptr;
    hHandle = GetStockObject(StockBrush(type)).value();
    if (!hHandle)
        DispObjectMsg("Unable to get stock brush %d", type);
    return hHandle != 0;
}

int KxBrush::MakeColored(const KxColor& color, unsigned short hatch) {
    AssertType(&color, KX_TYPE_COLOR, 131, source_name, "oColor");
    Assert(hatch >= KX_HORIZONTAL_HATCH && hatch <= KX_SOLID_HATCH, 132, source_name, "Assertion failure");
    wBrushType = KX_HATCH_BRUSH;
    oBrushColor = color;
    wBrushHatch = hatch;
    opBitmap = nullptr;
    // Windows has no hatch style for a solid fill, so that case needs a different creation call.
    hHandle = (hatch == KX_SOLID_HATCH ? CreateSolidBrush(color.RGB())
                                       : CreateHatchBrush(WindowsHatch(hatch), color.RGB()))
                  .value();
    if (!hHandle)
        DispObjectMsg("Unable to create brush of hatch type %d.", hatch);
    return hHandle != 0;
}

// Expects hHandle to be 0 on entry: if the bitmap fails the type check, the handle stays
// untouched, and an old one would pass for the new brush in the test below.
int KxBrush::MakePattern(KxBitmap* bitmap) {
    wBrushType = KX_BITMAP_BRUSH;
    wBrushHatch = 0;
    oBrushColor = KxColor();
    // Only the pointer is kept. Save writes the bitmap through it later, so the caller's bitmap
    // must remain alive until then.
    opBitmap = bitmap;
    if (AssertType(bitmap, KX_TYPE_BITMAP, 152, source_name, "opBitmap"))
        hHandle = CreatePatternBrush(bitmap->GetHandle()).value();
    if (!hHandle)
        DispObjectMsg("Unable to create pattern brush.");
    return hHandle != 0;
}

// The parameters are filled in even when there is no handle; the result tells whether a brush
// exists.
int KxBrush::GetParms(unsigned short& type, KxColor& color, unsigned short& hatch, KxBitmap*& bitmap) const {
    type = wBrushType;
    color = oBrushColor;
    hatch = wBrushHatch;
    bitmap = opBitmap;
    return hHandle != 0;
}

int KxBrush::Load(KxFile* file) {
    unsigned short type = 0;
    KxColor color;
    unsigned short hatch = 0;
    std::uint32_t hasBitmap = 0;
    if (!(KxObject::Load(file) && file->LoadWord(type) && color.Load(file) && file->LoadWord(hatch) &&
          file->LoadPtr(hasBitmap)))
        return 0;
    // Deleted only after the fixed fields have been read, so a record cut short there does not
    // cost the present brush its handle.
    DeleteHandle();
    // The stored pointer value serves just as a flag: nonzero means that the bitmap's own record
    // follows.
    if (type == KX_BITMAP_BRUSH && hasBitmap) {
        auto bitmap = std::make_unique<KxBitmap>(opModule);
        const int loaded = bitmap->Load(file);
        Assert(loaded, 190, source_name, "Assertion failure");
        if (!loaded)
            return 0;
        // The brush takes ownership of the bitmap it loaded, unlike one passed by a caller,
        // because opBitmap will point to it. An earlier loaded bitmap is destroyed by this
        // assignment, after the brush made from it has gone.
        loadedBitmap = std::move(bitmap);
        return MakePattern(loadedBitmap.get());
    }
    if (type == KX_HATCH_BRUSH) {
        // Hatch 0 lies outside the range MakeColored asserts, 1 to 7. The values are restored
        // without making a handle, and the load still succeeds.
        if (hatch == 0) {
            wBrushType = type;
            oBrushColor = color;
            wBrushHatch = 0;
            opBitmap = nullptr;
            return 1;
        }
        return MakeColored(color, hatch);
    }
    // What remains, such as type 0 or a bitmap brush saved without a bitmap, fails and leaves no
    // handle.
    if (type >= KX_WHITE_BRUSH && type <= KX_CLEAR_BRUSH)
        return MakeStock(type);
    return 0;
}

int KxBrush::Save(KxFile* file) {
    // Load reads these fields in the same order. The pointer comes last, so that the bitmap it
    // announces can follow directly.
    if (!(KxObject::Save(file) && file->SaveWord(wBrushType) && oBrushColor.Save(file) &&
          file->SaveWord(wBrushHatch) && file->SavePtr(opBitmap)))
        return 0;
    return opBitmap ? opBitmap->Save(file) : 1;
}

void KxBrush::Display(const char* prefix) {
    if (!prefix)
        prefix = "";
    // Long enough for the longest fallback text, "(Unknown: 65535)", which takes 17 bytes with its
    // terminator.
    char name[24];
    if (wBrushType != KX_VOID_BRUSH) {
        DispObjectMsg("%sStock KxBrush.\nHandle=%04X\nwBrushType=%s", prefix, hHandle,
                      NameOf(type_names, wBrushType, name, sizeof name));
    } else if (wBrushHatch == 0) {
        DispObjectMsg(opBitmap ? "%sBitmap brush.\nHandle=%04X" : "%sVoid brush.\nHandle=%04X", prefix,
                      hHandle);
    } else {
        char color[24];
        KxFrmtStrN(color, sizeof color, "(%d,%d,%d)", oBrushColor.GetRed(), oBrushColor.GetGreen(),
                   oBrushColor.GetBlue());
        DispObjectMsg("%sPattern KxBrush.\nHandle=%04X\noBrushColor=%s\nwBrushHatch=%s", prefix, hHandle,
                      color, NameOf(hatch_names, wBrushHatch, name, sizeof name));
    }
}
