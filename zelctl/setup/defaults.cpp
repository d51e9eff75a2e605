// The defaults table: colours, brushes, bitmaps and fonts shared by every control of every
// application, filled by the first user and emptied by the last.
#include "setup/defaults.h"

#include "setup/library_state.h"

#include <kx/zelctl/cpexports.h>

namespace zel {
namespace {

bool in_table(int index) {
    return 0 <= index && index < CPDEF_COUNT;
}

// The entries that hold GDI objects of the table's own; the others hold colours or the icon.
bool holds_object(int index) {
    // A value listed here is never passed to DeleteObject. A new entry that holds a colour must be
    // added, or its number would be deleted as if it were a handle.
    switch (index) {
    case CPDEF_LIGHT_EDGE:
    case CPDEF_DARK_EDGE:
    case CPDEF_CHECKBOX_TEXT:
    case CPDEF_RADIO_TEXT:
    case CPDEF_METER_BACKGROUND:
    case CPDEF_METER_BAR:
    case CPDEF_ICON:
    case CPDEF_STATIC_TEXT:
    case CPDEF_HIGHLIGHT:
        return false;
    }
    return in_table(index);
}

DWORD stock(int object) {
    return GetStockObject(object).value();
}

DWORD bitmap(int id) {
    return LoadBitmap(library().instance, MAKEINTRESOURCE(WORD(id))).value();
}

// The check-box, radio-button and spin images of one display type (none for type 0).
void fill_images(std::array<DWORD, CPDEF_COUNT>& table, int display_type) {
    if (display_type == 0)
        return;
    // Resource ids are the table index plus 1000 for each type after the first: index 7 loads
    // bitmap 7, 1007 or 2007 for types 1, 2 and 3.
    const int set = (display_type - 1) * 1000;
    for (int index : {7, 8, 9, 10, 11, 12, 16, 17, 18, 19, 25, 26, 27, 28, 29, 30, 31, 32})
        table[std::size_t(index)] = bitmap(set + index);
}

// Overwrites entries without deleting what they held, so it expects an empty table.
void fill(std::array<DWORD, CPDEF_COUNT>& table) {
    table[CPDEF_LIGHT_EDGE] = RGB(255, 255, 255);
    table[CPDEF_DARK_EDGE] = RGB(128, 128, 128);
    table[CPDEF_BUTTON_FACE] = stock(LTGRAY_BRUSH);
    for (int index = CPDEF_BUTTON_IMAGE; index < CPDEF_CHECKBOX_IMAGE; ++index)
        table[std::size_t(index)] = bitmap(index);
    fill_images(table, CPGETDISPLAYTYPE());
    table[CPDEF_CHECKBOX_TEXT] = RGB(0, 0, 0);
    table[CPDEF_CHECKBOX_BRUSH] = stock(LTGRAY_BRUSH);
    table[CPDEF_RADIO_TEXT] = RGB(0, 0, 0);
    table[CPDEF_RADIO_BRUSH] = stock(LTGRAY_BRUSH);
    table[CPDEF_METER_BACKGROUND] = RGB(192, 192, 192);
    table[CPDEF_METER_BAR] = RGB(0, 0, 128);
    table[CPDEF_CANVAS_BRUSH] = stock(LTGRAY_BRUSH);
    table[CPDEF_STATIC_BRUSH] = stock(LTGRAY_BRUSH);
    table[CPDEF_STATIC_PICTURE] = bitmap(CPDEF_STATIC_PICTURE);
    table[CPDEF_ICON] = LoadIcon(library().instance, MAKEINTRESOURCE(CPDEF_ICON)).value();
    table[CPDEF_STATIC_TEXT] = RGB(0, 0, 0);
    table[CPDEF_HIGHLIGHT] = RGB(255, 255, 255);
    table[CPDEF_TOOLBAR_BORDER] = stock(LTGRAY_BRUSH);
    table[CPDEF_TOOLBAR_INSIDE] = stock(BLACK_BRUSH);
    table[CPDEF_DIALOG_BRUSH] = stock(LTGRAY_BRUSH);
}

} // namespace

void empty_defaults() {
    auto& table = library().defaults;
    for (int index = 0; index < CPDEF_COUNT; ++index)
        if (holds_object(index) && table[std::size_t(index)])
            DeleteObject(HGDIOBJ(WORD(table[std::size_t(index)])));
    // Clearing the entries keeps a later CPSETDEFAULT or a second emptying from deleting the same
    // handles again.
    table.fill(0);
}

} // namespace zel

using zel::library;

// For an object entry the table takes over the handle: it is deleted when another value replaces
// it or when the table is emptied. With an index outside the table nothing is stored, and the
// value stays with the caller.
void CPSETDEFAULT(int index, DWORD value) {
    if (!zel::in_table(index))
        return;
    DWORD& entry = library().defaults[std::size_t(index)];
    // The same object stored again stays.
    if (zel::holds_object(index) && entry && entry != value)
        DeleteObject(HGDIOBJ(WORD(entry)));
    entry = value;
}

// A returned handle still belongs to the table. 0 means either an empty entry or an index out of
// range.
DWORD CPGETDEFAULT(int index) {
    return zel::in_table(index) ? library().defaults[std::size_t(index)] : 0;
}

int CPREGISTERDEFAULTS() {
    const int previous = library().use_count++;
    // Only the first user fills the table; later ones leave it alone, so values stored by
    // CPSETDEFAULT in between survive.
    if (previous == 0)
        zel::fill(library().defaults);
    return previous;
}

void CPRELEASEDEFAULTS() {
    // A surplus release must not take the count to -1, since the next registration would then see
    // a previous count other than 0 and skip the fill.
    if (library().use_count == 0)
        return;
    if (--library().use_count == 0)
        zel::empty_defaults();
}

int CPGETDISPLAYTYPE() {
    const int lines = GetSystemMetrics(SM_CYSCREEN);
    // Tested before the limit of 480, which 350 lines would also fall under and so give type 0.
    if (lines == 350)
        return 3;
    if (lines < 480)
        return 0;
    HDC screen = GetDC(HWND());
    // SIZEPALETTE is meaningful only when the device reports RC_PALETTE, hence the two ways of
    // counting.
    const int colours = (GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE) ? GetDeviceCaps(screen, SIZEPALETTE)
                                                                         : GetDeviceCaps(screen, NUMCOLORS);
    ReleaseDC(HWND(), screen);
    // With 600 lines, 16 colours give type 1 and 2 colours give type 2.
    return colours >= 16 ? 1 : 2;
}
