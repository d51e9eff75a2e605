/*
 * Supplies the parts of a keyed list that do not depend on how entries are stored. Rendering,
 * measuring and saving walk the entries through ForEachEntry, which relies on Home, Next, Lock and
 * GetCrntKey; Load and SetData start from Clear and fill the list through LoadItem or SetItemData.
 * The searching, inserting and moving methods here just return 0 or null, so a derived class
 * overrides them for its storage. A walk moves the shared current position and does not put it
 * back.
 */
#include <kx/core/object/kxlist.h>

#include <kx/core/object/kxfile.h>

#include <cstring>
#include <utility>

namespace {

// Visits the entries from Home on, at most count of them, with Lock before and Unlock after each, while
// `visit` returns true. False when a visit said stop.
template <class Visit> bool ForEachEntry(KxList& list, Visit visit) {
    if (list.IsEmpty() || !list.Home())
        return true;
    for (unsigned short i = 0; i < list.GetCnt(); ++i) {
        KxListItem item = list.Lock();
        KxListKey key = list.GetCrntKey();
        const bool go_on = visit(key, item);
        // Unlock runs before the stop is acted on, so the Lock is matched even for the entry that
        // ends the walk.
        list.Unlock(key, item);
        if (!go_on)
            return false;
        if (!list.Next())
            break;
    }
    return true;
}

} // namespace

// Only forgets the entries: no item is destroyed and no record released here, so a derived class
// that owns them does that in its override.
int KxList::Clear(int) {
    wCnt = 0;
    opCrnt = nullptr;
    return 1;
}

int KxList::IsRenderable(const KxFormat& format) {
    // With no entry to ask, a null item decides: by the base IsItemRenderable an empty list of
    // objects is renderable, one of opaque items is not.
    if (IsEmpty())
        return IsItemRenderable(nullptr, nullptr, format);
    return ForEachEntry(
        *this, [&](KxListKey key, KxListItem item) { return IsItemRenderable(key, item, format) != 0; });
}

std::uint32_t KxList::GetData(void* buffer, std::uint32_t max, const KxFormat& format) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::uint32_t total = 0;
    ForEachEntry(*this, [&](KxListKey key, KxListItem item) {
        // With a max of 100 and a first entry of 30 bytes, the second writes at offset 30 with 70
        // left; the walk stops once total reaches max.
        total += GetItemData(key, item, bytes + total, max - total, format);
        return total < max;
    });
    return total;
}

std::uint32_t KxList::GetLen(const KxFormat& format) {
    std::uint32_t total = 0;
    ForEachEntry(*this, [&](KxListKey key, KxListItem item) {
        total += GetItemLen(key, item, format);
        return true;
    });
    return total;
}

std::uint32_t KxList::SetData(const void* data, std::uint32_t len, const KxFormat& format) {
    if (!Clear(1))
        return 0;
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint32_t total = 0;
    while (total < len) {
        total += SetItemData(bytes + total, len - total, format);
        if (!Next())
            break;
    }
    return total;
}

int KxList::Save(KxFile* file) {
    if (!SaveBase(file))
        return 0;
    if (IsEmpty())
        return 1;
    // Checked here because ForEachEntry takes a failing Home for a finished walk, and the header
    // just written promises wCnt records.
    if (!Home())
        return 0;
    return ForEachEntry(*this,
                        [&](KxListKey key, KxListItem item) { return item && SaveItem(file, key, item); });
}

int KxList::Load(KxFile* file) {
    Clear(1);
    if (!LoadBase(file)) {
        wCnt = 0; // a count read before the base failed counts no entry
        return 0;
    }
    // wCnt holds the file's count at this point, but each LoadItem adds its own entry, so counting
    // restarts at 0. A record that fails ends the load with the earlier entries still in the list.
    const unsigned short stored = wCnt;
    wCnt = 0;
    for (unsigned short i = 0; i < stored; ++i)
        if (!LoadItem(file))
            return 0;
    return 1;
}

int KxList::SaveBase(KxFile* file) {
    return KxObject::Save(file) && file->SaveWord(wLen) && file->SaveWord(wCnt) && file->SaveWord(wFlags);
}

int KxList::LoadBase(KxFile* file) {
    return KxObject::Load(file) && file->LoadWord(wLen) && file->LoadWord(wCnt) && file->LoadWord(wFlags);
}

void KxList::Display(const char* prefix) {
    DispObjectMsg("%swLen=%d, wCnt=%d, wSize=%d, wFlags=%04X", prefix ? prefix : "", wLen, wCnt, wSize,
                  wFlags);
}

KxListItem KxList::Find(KxListKey) {
    return nullptr;
}
int KxList::Insert(KxListKey, KxListItem) {
    return 0;
}
int KxList::Append(KxListKey, KxListItem) {
    return 0;
}

int KxList::Relocate(KxListKey newKey, KxListKey oldKey, KxListItem item) {
    if (!(wFlags & KX_LIST_SORTED))
        return 1;
    // The same item goes back in under the new key, so Delete must not destroy it. Afterwards only
    // the keep bit returns to its former value; other flag changes stay.
    const unsigned short flags = wFlags;
    AddFlags(KX_LIST_KEEP_ITEMS);
    const int deleted = Delete(oldKey);
    wFlags = static_cast<unsigned short>((wFlags & ~KX_LIST_KEEP_ITEMS) | (flags & KX_LIST_KEEP_ITEMS));
    return deleted ? Insert(newKey, item) : 0;
}

int KxList::Delete(KxListKey key) {
    return GoToItem(key) && DeleteCrnt();
}

int KxList::DeleteCrnt() {
    if (!opCrnt)
        return 0;
    DeleteItem(opCrnt->key, opCrnt->item);
    return 1;
}

int KxList::Home() {
    return 0;
}
int KxList::End() {
    return 0;
}
int KxList::GoToIndex(unsigned short) {
    return 0;
}
int KxList::GoToItem(KxListKey) {
    return 0;
}
int KxList::Prev() {
    return 0;
}
int KxList::Next() {
    return 0;
}
unsigned short KxList::GetCrntInd() {
    return 0;
}
KxListItem KxList::GetCrntItem() {
    return Lock();
}

KxListItem KxList::SetCrntItem(KxListItem item) {
    if (!opCrnt)
        return nullptr;
    KxListItem previous = opCrnt->item;
    // Stored before Update so that an override finds the new item in the entry; the old one is
    // handed back undestroyed.
    opCrnt->item = item;
    Update(opCrnt->key, item);
    return previous;
}

KxListKey KxList::GetCrntKey() {
    return opCrnt ? opCrnt->key : nullptr;
}
KxListItem KxList::Lock() {
    return opCrnt ? opCrnt->item : nullptr;
}
int KxList::Update(KxListKey, KxListItem) {
    return 1;
}
int KxList::Unlock(KxListKey, KxListItem) {
    return 1;
}

// Entries are read by the derived classes that know their records; the base stores none.
int KxList::LoadItem(KxFile*) {
    return 0;
}
int KxList::SaveItem(KxFile*, KxListKey, KxListItem) {
    return 0;
}

int KxList::SetLen(unsigned short length) {
    wLen = length;
    if (wCnt > length)
        wCnt = length;
    return 1;
}

int KxList::SetItemSize(unsigned short size) {
    if (IsEmpty())
        return 0;
    wSize = size;
    return 1;
}

void KxList::SwapState(KxListPosition& position) {
    // Only the node is exchanged and wSavedInd is left alone; a second call with the same position
    // undoes the first.
    std::swap(opCrnt, position.lpSavedNode);
}

int KxList::CmpKey(KxListKey key1, KxListKey key2) {
    if (wFlags & KX_LIST_STRING_KEYS) // the standard ordering: bytes compared as unsigned characters
        return std::strcmp(key1 ? static_cast<const char*>(key1) : "",
                           key2 ? static_cast<const char*>(key2) : "");
    // Compared rather than subtracted, since an unsigned difference may not fit an int: 0x80000000
    // against 1 gives 1.
    const auto a = reinterpret_cast<std::uintptr_t>(key1);
    const auto b = reinterpret_cast<std::uintptr_t>(key2);
    return a > b ? 1 : a < b ? -1 : 0;
}

int KxList::Install(KxListKey, KxListItem, int) {
    return 1;
}

int KxList::DeleteItem(KxListKey, KxListItem item) {
    if (!(wFlags & KX_LIST_OBJECT_ITEMS))
        return 0;
    // A kept item still gives 1: the result says that the items are objects, not that one was
    // destroyed.
    if (!(wFlags & KX_LIST_KEEP_ITEMS))
        delete ItemObject(item);
    return 1;
}

int KxList::IsItemRenderable(KxListKey, KxListItem item, const KxFormat& format) {
    if (!(wFlags & KX_LIST_OBJECT_ITEMS))
        return 0;
    return !item || ItemObject(item)->IsRenderable(format);
}

std::uint32_t KxList::GetItemData(KxListKey, KxListItem item, void* buffer, std::uint32_t max,
                                  const KxFormat& format) {
    return (wFlags & KX_LIST_OBJECT_ITEMS) && item ? ItemObject(item)->GetData(buffer, max, format) : 0;
}

std::uint32_t KxList::GetItemLen(KxListKey, KxListItem item, const KxFormat& format) {
    return (wFlags & KX_LIST_OBJECT_ITEMS) && item ? ItemObject(item)->GetLen(format) : 0;
}

std::uint32_t KxList::SetItemData(const void*, std::uint32_t, const KxFormat&) {
    return 0;
}
