/*
 * Wraps a Windows menu handle and turns adding, changing, checking, graying and searching of menu
 * items into calls on it. Appending and inserting meet in Add, and modifying meets in ChangeItem,
 * so texts, bitmaps, separators, popups and owner-drawn items differ only in flags and in how the
 * item pointer is packed. Breaks are remembered in wBreakFlags until the next item is added. The
 * destructor destroys the handle unless it is flagged as not owned; a submenu view sets that flag,
 * and the system menu gives up its handle instead.
 */
#include <kx/core/app/kxmenu.h>

#include <kx/core/app/kxwindow.h>
#include <kx/core/gfx/kxbitmap.h>
#include <kx/core/object/kxresid.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr const char* source_name = "menu";
// GetMenuState's answer for an item that isn't there, which is -1 in 16 bits.
constexpr UINT missing = 0xFFFF;
constexpr unsigned short text_size = 132;

// The menu functions take a bitmap's handle through their string parameter, so the number is
// dressed up as a pointer.
LPCSTR BitmapItem(HBITMAP bitmap) {
    return MAKEINTRESOURCE(bitmap.value());
}

// Windows doesn't read this as text: it hands the pointer back as the item data when an
// owner-drawn item is measured or drawn.
LPCSTR DataItem(void* data) {
    return static_cast<LPCSTR>(data);
}

} // namespace

KxMenu::KxMenu(unsigned short type, KxModule* module, HMENU handle) : KxDispObject(type, module) {
    hHandle = handle.value();
}

// A failed load is only reported; the object then exists with a zero handle.
KxMenu::KxMenu(const KxResID& id, KxModule* module)
    : KxMenu(KX_TYPE_MENU, module, LoadMenu(id.GetInstance(module), id.GetResID())) {
    if (!hHandle)
        DispObjectMsg("Unable to load menu %s.", id.GetResName());
}

// Doesn't flag the handle as not owned, so the given menu is destroyed together with this object.
KxMenu::KxMenu(HMENU handle, KxModule* module) : KxMenu(KX_TYPE_MENU, module, handle) {}

KxMenu::KxMenu(KxModule* module) : KxMenu(KX_TYPE_MENU, module, CreateMenu()) {
    if (!hHandle)
        DispObjectMsg("Error creating menu.");
}

KxMenu::KxMenu(KxMenu* main, unsigned short position, KxModule* module)
    : KxMenu(KX_TYPE_MENU, module, HMENU()) {
    // A submenu belongs to the main menu, which destroys it along with itself, so this object must
    // not destroy it and is of use only while the main menu exists.
    bFlags |= KX_DISP_HANDLE_NOT_OWNED;
    if (AssertType(main, KX_TYPE_MENU, 82, source_name, "opMain"))
        hHandle = GetSubMenu(main->GetMenuHandle(), position).value();
}

KxMenu::~KxMenu() {
    if (hHandle && !(bFlags & KX_DISP_HANDLE_NOT_OWNED))
        DestroyMenu(GetMenuHandle());
}

// The line number goes to AssertType, and each caller passes its own. An object of the wrong type
// gives a null handle.
HMENU KxMenu::PopupHandle(KxMenu* popup, unsigned short line) {
    return AssertType(popup, KX_TYPE_MENU, line, source_name, "opSubMenu") ? popup->GetMenuHandle() : HMENU();
}

HBITMAP KxMenu::BitmapHandle(KxBitmap* bitmap, unsigned short line) {
    return AssertType(bitmap, KX_TYPE_BITMAP, line, source_name, "opBitmap") ? bitmap->GetHandle()
                                                                             : HBITMAP();
}

// A pending break is merged into this item's flags and cleared before the Windows call, so it is
// used up even if adding fails. After AppendBreak(1) the next text item gets MF_STRING with
// MF_MENUBARBREAK. A negative position means append.
int KxMenu::Add(UINT flags, UINT id, const char* item, int position) {
    flags |= wBreakFlags;
    wBreakFlags = 0;
    if (position < 0)
        return AppendMenu(GetMenuHandle(), flags, id, item);
    return InsertMenu(GetMenuHandle(), static_cast<UINT>(position), flags | MF_BYPOSITION, id, item);
}

int KxMenu::Append(unsigned short id, const char* text) {
    return Add(MF_STRING, id, text, -1);
}

int KxMenu::Append(unsigned short id, KxBitmap* bitmap) {
    return Add(MF_BITMAP, id, BitmapItem(BitmapHandle(bitmap, 115)), -1);
}

int KxMenu::Append(const char* text, KxMenu* popup) {
    // With MF_POPUP the identifier parameter carries the popup's handle.
    return Add(MF_POPUP, PopupHandle(popup, 130).value(), text, -1);
}

int KxMenu::AppendSep() {
    return Add(MF_SEPARATOR, 0, nullptr, -1);
}

int KxMenu::AppendCustom(unsigned short id, void* data) {
    return Add(MF_OWNERDRAW, id, DataItem(data), -1);
}

int KxMenu::Insert(unsigned short id, const char* text, unsigned short position) {
    return Add(MF_STRING, id, text, position);
}

int KxMenu::Insert(unsigned short id, KxBitmap* bitmap, unsigned short position) {
    return Add(MF_BITMAP, id, BitmapItem(BitmapHandle(bitmap, 188)), position);
}

int KxMenu::Insert(const char* text, KxMenu* popup, unsigned short position) {
    return Add(MF_POPUP, PopupHandle(popup, 204).value(), text, position);
}

int KxMenu::InsertSep(unsigned short position) {
    return Add(MF_SEPARATOR, 0, nullptr, position);
}

int KxMenu::InsertCustom(unsigned short id, void* data, unsigned short position) {
    return Add(MF_OWNERDRAW, id, DataItem(data), position);
}

// Adds nothing to the menu yet, hence the fixed result of 1; the flag waits for the next call of
// Add.
int KxMenu::AppendBreak(int bar) {
    wBreakFlags |= bar ? MF_MENUBARBREAK : MF_MENUBREAK;
    return 1;
}

// Takes no position, because the break goes to whichever item is added next, wherever that is.
int KxMenu::InsertBreak(int bar) {
    return AppendBreak(bar);
}

// The flags decide whether the first number is a position or an identifier. Pending breaks are
// left alone here.
int KxMenu::ChangeItem(UINT position, UINT flags, UINT id, const char* item) {
    return ModifyMenu(GetMenuHandle(), position, flags, id, item);
}

// A new identifier of 0 keeps the old one.
int KxMenu::Modify(unsigned short id, const char* text, unsigned short newId) {
    return ChangeItem(id, MF_BYCOMMAND | MF_STRING, newId ? newId : id, text);
}

int KxMenu::Modify(unsigned short id, KxBitmap* bitmap, unsigned short newId) {
    return ChangeItem(id, MF_BYCOMMAND | MF_BITMAP, newId ? newId : id,
                      BitmapItem(BitmapHandle(bitmap, 261)));
}

// The argument order picks the overload: with the text last, the first number is a position and
// the second the new identifier, which is taken as it stands, even 0.
int KxMenu::Modify(unsigned short position, unsigned short newId, const char* text) {
    return ChangeItem(position, MF_BYPOSITION | MF_STRING, newId, text);
}

int KxMenu::Modify(unsigned short position, unsigned short newId, KxBitmap* bitmap) {
    return ChangeItem(position, MF_BYPOSITION | MF_BITMAP, newId, BitmapItem(BitmapHandle(bitmap, 285)));
}

int KxMenu::ModifySep(unsigned short position) {
    return ChangeItem(position, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

int KxMenu::ModifyCustom(unsigned short id, void* data, unsigned short newId) {
    return ChangeItem(id, MF_BYCOMMAND | MF_OWNERDRAW, newId ? newId : id, DataItem(data));
}

int KxMenu::ModifyCustom(unsigned short position, unsigned short newId, void* data) {
    return ChangeItem(position, MF_BYPOSITION | MF_OWNERDRAW, newId, DataItem(data));
}

int KxMenu::Delete(unsigned short id) {
    return DeleteMenu(GetMenuHandle(), id, MF_BYCOMMAND);
}

int KxMenu::Delete(KxMenu* popup) {
    // Windows knows a popup item by its menu handle, so the handle serves as the identifier.
    return DeleteMenu(GetMenuHandle(), PopupHandle(popup, 339).value(), MF_BYCOMMAND);
}

int KxMenu::SetCheck(unsigned short id, int on) {
    // The result is the item's earlier state, not a sign of success: 0 means it was unchecked. The
    // cast to SHORT turns the answer for a missing item into -1.
    return static_cast<SHORT>(
        CheckMenuItem(GetMenuHandle(), id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED)));
}

int KxMenu::SetExclCheck(unsigned short first, unsigned short last, unsigned short chosen) {
    int result = 1;
    // The counter is wider than the identifiers; an unsigned short would wrap at a last of 65535
    // and the loop would never end. For 10 to 12 with 11 chosen, 10 and 12 are cleared and the
    // result is 11's earlier state. A choice outside the range clears them all and gives 1.
    for (unsigned id = first; id <= last; ++id) {
        const int answer = SetCheck(static_cast<unsigned short>(id), id == chosen);
        if (id == chosen)
            result = answer;
    }
    return result;
}

// A missing item answers no state: Windows' -1 would read as every state at once.
UINT KxMenu::State(unsigned short id) {
    const UINT state = GetMenuState(GetMenuHandle(), id, MF_BYCOMMAND);
    return state == missing ? 0 : state;
}

int KxMenu::IsChecked(unsigned short id) {
    return (State(id) & MF_CHECKED) ? 1 : 0;
}

int KxMenu::Enable(unsigned short id, int undisable, int ungray) {
    // A zero argument sets the state it names: Enable(id, 1, 0) leaves the item grayed but not
    // disabled.
    const UINT state = (undisable ? 0 : MF_DISABLED) | (ungray ? 0 : MF_GRAYED);
    return static_cast<SHORT>(EnableMenuItem(GetMenuHandle(), id, MF_BYCOMMAND | state));
}

int KxMenu::Disable(unsigned short id, int disable, int gray) {
    // The mirror image of Enable: here a nonzero argument sets the state, and two zeros enable the
    // item.
    const UINT state = (disable ? MF_DISABLED : 0) | (gray ? MF_GRAYED : 0);
    return static_cast<SHORT>(EnableMenuItem(GetMenuHandle(), id, MF_BYCOMMAND | state));
}

int KxMenu::IsEnabled(unsigned short id, int checkDisabled, int checkGrayed) {
    // Doesn't go through State, whose 0 for a missing item would pass for enabled.
    const UINT state = GetMenuState(GetMenuHandle(), id, MF_BYCOMMAND);
    if (state == missing)
        return 0;
    // One satisfied check is enough: a grayed item without MF_DISABLED still gives 1 when
    // checkDisabled is set. With both checks off the answer is 0.
    return (checkDisabled && !(state & MF_DISABLED)) || (checkGrayed && !(state & MF_GRAYED)) ? 1 : 0;
}

int KxMenu::GetNumItems() {
    return GetMenuItemCount(GetMenuHandle());
}

unsigned short KxMenu::GetItemID(unsigned short position) {
    // A popup item has no identifier; Windows answers -1, which reads as 65535 here.
    return GetMenuItemID(GetMenuHandle(), position);
}

int KxMenu::GetItemString(unsigned short item, char* buffer, unsigned short size, int byCommand) {
    return GetMenuString(GetMenuHandle(), item, buffer, size, byCommand ? MF_BYCOMMAND : MF_BYPOSITION);
}

int KxMenu::FindItem(const char* text, int returnId) {
    const int count = GetNumItems();
    // A null text ends the loop at once, so the result is -1.
    for (int position = 0; text && position < count; ++position) {
        char buffer[text_size];
        GetItemString(static_cast<unsigned short>(position), buffer, text_size, 0);
        // The match is exact, including case and any ampersand. An identifier is returned as a
        // signed 16-bit number, so 40000 comes out as -25536, and a popup gives -1, the same as no
        // match.
        if (std::strcmp(buffer, text) == 0)
            return returnId ? static_cast<SHORT>(GetItemID(static_cast<unsigned short>(position))) : position;
    }
    return -1;
}

KxSystemMenu::KxSystemMenu(KxWindow* window, KxModule* module)
    : KxMenu(KX_TYPE_SYSTEMMENU, module, GetSystemMenu(window ? window->GetHandle() : HWND(), FALSE)) {
    if (!hHandle)
        DispObjectMsg("Unable to get system menu.");
}

KxSystemMenu::~KxSystemMenu() {
    // The system menu belongs to the window. With the handle zeroed, the base destructor, which
    // runs next, skips DestroyMenu.
    hHandle = 0;
}
