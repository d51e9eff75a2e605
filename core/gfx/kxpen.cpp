/*
 * Keeps a GDI pen in step with a stored type, width and colour. Every change goes through
 * SetParms, which deletes the old pen, records the new values and creates another pen from them.
 * Load reads into locals first and then takes the same path, while Save writes just the values,
 * since a handle means nothing in a file.
 */
#include <kx/core/gfx/kxpen.h>

#include <kx/core/object/kxfile.h>
#include <kx/core/object/kxformat.h>

#include <iterator>

namespace {

// Names of the pen types 1 to 6; the Windows style of type t is t - 1.
constexpr const char* type_names[] = {"KX_SOLID_LINE",    "KX_DASHED_LINE",       "KX_DOTTED_LINE",
                                      "KX_DASH_DOT_LINE", "KX_DASH_DOT_DOT_LINE", "KX_CLEAR_LINE"};

// Guards both the style arithmetic in SetParms and the index into type_names.
bool IsPenType(unsigned short type) {
    return type >= KX_SOLID_LINE && type <= KX_CLEAR_LINE;
}

} // namespace

KxPen::KxPen(unsigned short type, unsigned short width, const KxColor& color, KxModule* module)
    : KxDispObject(KX_TYPE_PEN, module) {
    SetParms(type, width, color);
}

KxPen::~KxPen() {
    DeleteHandle();
}

void KxPen::DeleteHandle() {
    if (hHandle && !(bFlags & KX_DISP_HANDLE_NOT_OWNED))
        DeleteObject(HGDIOBJ(hHandle));
    // Zeroing the handle keeps a later call from deleting the same pen twice; a handle that is not
    // owned is merely forgotten.
    hHandle = 0;
}

int KxPen::SetParms(unsigned short type, unsigned short width, const KxColor& color) {
    DeleteHandle();
    // The values are kept even when no pen can be made, so GetParms still reports them but returns
    // 0.
    wPenType = type;
    wPenWidth = width;
    oPenColor = color;
    // KX_DASHED_LINE gives 2 - 1 + 0 = 1, which is PS_DASH. An unknown type skips CreatePen and
    // ends in the failure branch below.
    if (IsPenType(type))
        hHandle = CreatePen(type - KX_SOLID_LINE + PS_SOLID, width, color.RGB()).value();
    if (!hHandle) {
        DispObjectMsg("Unable to create pen of type %d.", type);
        return 0;
    }
    return 1;
}

int KxPen::GetParms(unsigned short& type, unsigned short& width, KxColor& color) const {
    type = wPenType;
    width = wPenWidth;
    color = oPenColor;
    return wPenType != 0 && hHandle != 0;
}

int KxPen::Load(KxFile* file) {
    unsigned short type = 0;
    unsigned short width = 0;
    KxColor color;
    if (!(KxObject::Load(file) && file->LoadWord(type) && file->LoadWord(width) && color.Load(file)))
        return 0;
    // Refusing the type before SetParms leaves the present pen and its values untouched.
    if (!IsPenType(type))
        return 0;
    return SetParms(type, width, color);
}

int KxPen::Save(KxFile* file) {
    return KxObject::Save(file) && file->SaveWord(wPenType) && file->SaveWord(wPenWidth) &&
           oPenColor.Save(file);
}

void KxPen::Display(const char* prefix) {
    // An unknown type is shown as a number; an unsigned short has at most five digits, so it fits
    // with its terminator.
    char number[8];
    const char* name = number;
    if (IsPenType(wPenType))
        name = type_names[wPenType - KX_SOLID_LINE];
    else
        KxFrmtStrN(number, sizeof number, "%d", wPenType);
    DispObjectMsg("%shandle=%04X, wPenType=%s, wPenWidth=%d, oPenColor=(%d,%d,%d)", prefix ? prefix : "",
                  hHandle, name, wPenWidth, oPenColor.GetRed(), oPenColor.GetGreen(), oPenColor.GetBlue());
}
