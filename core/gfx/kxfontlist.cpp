/*
 * Fills a sorted list with copies of the LOGFONT descriptions that EnumFonts reports, either one
 * per face or one per size of a given face. A constructor fixes the mode and calls Enumerate,
 * which hands the list itself to the callback as its data; KXFONTENUMFUNC then builds a key for
 * each description and inserts it. Insert and Append store a heap copy that the list owns until
 * DeleteItem frees it. The mode decides both what a key is and how CmpKey compares it, so it is
 * set before enumeration starts.
 */
#include <kx/core/gfx/kxfontlist.h>

#include <kx/core/app/kxapplication.h>
#include <kx/core/app/kxlibrary.h>
#include <kx/core/gfx/kxdispdev.h>
#include <kx/core/gfx/kxfont.h>
#include <kx/core/object/kxdiag.h>

#include <cstring>
#include <new>

namespace {

const KxLogFont* Description(KxListItem item) {
    return static_cast<const KxLogFont*>(item);
}

} // namespace

// A null device leaves the list empty and opModule null. Otherwise the DC is held just for the
// enumeration, between SelectDC and ReleaseDC.
KxFontList::KxFontList(KxDisplayDevice* device, const char* face)
    : KxSingleLinkedList(KX_LIST_SORTED, 0), wSizeMode(face ? 1 : 0) {
    SetType(KX_TYPE_FONTLIST);
    if (!device)
        return;
    opModule = device->GetApp();
    device->SelectDC();
    Enumerate(device->GetDC(), face);
    device->ReleaseDC();
}

KxFontList::KxFontList(HDC hdc, const char* face)
    : KxSingleLinkedList(KX_LIST_SORTED, 0), wSizeMode(face ? 1 : 0) {
    SetType(KX_TYPE_FONTLIST);
    Enumerate(hdc, face);
}

KxFontList::~KxFontList() {
    // Virtual calls made from the base destructor would no longer reach this class's DeleteItem,
    // which frees the copies, so the list is cleared here.
    Clear(1);
}

void KxFontList::Enumerate(HDC hdc, const char* face) {
    const FARPROC callback =
        MakeProcInstance(reinterpret_cast<FARPROC>(&KXFONTENUMFUNC), KxLibraryState().hInstance);
    EnumFonts(hdc, face, reinterpret_cast<FONTENUMPROC>(callback), reinterpret_cast<LPARAM>(this));
    FreeProcInstance(callback);
}

int KXFONTENUMFUNC(const LOGFONT* description, const TEXTMETRIC*, int, LPARAM data) {
    auto* list = reinterpret_cast<KxFontList*>(data);
    // A negative height keeps its bits on the way to the unsigned key: -12 becomes 0xFFFFFFF4, of
    // which CmpKey uses the low word.
    const KxListKey key =
        list->IsSizeList()
            ? KxNumKey(static_cast<std::uint32_t>(static_cast<std::int32_t>(description->lfHeight)))
            : description->lfFaceName;
    const int inserted = list->Insert(key, const_cast<LOGFONT*>(description));
    if (!inserted)
        KxDispMsg("Error inserting font.");
    return inserted;
}

KxListItem KxFontList::CopyDescription(KxListKey& key, KxListItem description) const {
    auto* copy = new (std::nothrow) KxLogFont(*Description(description));
    // A face key is a pointer to text, so it must point into the copy, which lives as long as the
    // entry; the enumerated description does not.
    if (copy && !IsSizeList())
        key = copy->lfFaceName;
    return copy;
}

int KxFontList::Insert(KxListKey key, KxListItem description) {
    KxListItem copy = CopyDescription(key, description);
    if (!copy)
        return 0;
    const int inserted = KxSingleLinkedList::Insert(key, copy);
    // A copy that the base list did not take has no other owner.
    if (!inserted)
        delete Description(copy);
    return inserted;
}

int KxFontList::Append(KxListKey key, KxListItem description) {
    KxListItem copy = CopyDescription(key, description);
    if (!copy)
        return 0;
    const int appended = KxSingleLinkedList::Append(key, copy);
    if (!appended)
        delete Description(copy);
    return appended;
}

int KxFontList::CmpKey(KxListKey key1, KxListKey key2) {
    // The 16-bit difference read as signed gives the order: for -12 and 10, 0xFFF4 - 0x000A is
    // 0xFFEA, or -22, so -12 sorts first.
    if (IsSizeList())
        return static_cast<short>(static_cast<WORD>(KxKeyNum(key1)) - static_cast<WORD>(KxKeyNum(key2)));
    return std::strcmp(static_cast<const char*>(key1), static_cast<const char*>(key2));
}

int KxFontList::DeleteItem(KxListKey, KxListItem description) {
    delete Description(description);
    return 1;
}

const char* KxFontList::GetFontName() {
    const KxLogFont* current = Description(GetCrntItem());
    return current ? current->lfFaceName : "";
}

unsigned short KxFontList::GetFontPoints(KxDisplayDevice* device) {
    const KxLogFont* current = Description(GetCrntItem());
    return current ? KxHeightToPoints(current->lfHeight, KxLogPixelsY(device, opModule)) : 0;
}
