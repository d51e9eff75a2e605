/*
 * Keeps fixed-size items packed in one global memory block and finds, inserts and removes them by
 * index or by a key read out of the item's bytes. Operations that touch elements bracket their
 * work with LockList and UnlockList, and InsertAt, the common path of Insert and Append, grows the
 * block before it takes an address, because Resize may move it. Searches go through SortedPlace or
 * IndexOf, which bisect only when the keys are in order. The current index wCrntInd is shared:
 * searches, insertions and deletions move it, and Lock, Update and DeleteCrnt act on it.
 */
#include <kx/extra/collections/kxarrlist.h>

#include <kx/core/object/kxfile.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

constexpr std::uint32_t MAX_BLOCK_BYTES = 0xFFFF;

// A number stored least significant byte first, as this machine reads it.
std::uint32_t FromLittleEndian(std::uint32_t stored) {
    if constexpr (std::endian::native == std::endian::little)
        return stored;
    else
        return __builtin_bswap32(stored);
}
constexpr UINT BLOCK_FLAGS = GMEM_MOVEABLE | GMEM_ZEROINIT;

// The sum is taken in 32 bits: offset 65530 with length 10 gives 65540 and is refused, where a
// 16-bit sum would wrap to 4.
bool KeyFits(unsigned short offset, unsigned short length, unsigned short itemSize) {
    return length <= KX_ARRAY_MAX_KEY_LEN && std::uint32_t{offset} + length <= itemSize;
}

} // namespace

// The base starts with length 0, and only SetLen raises it once the block exists. If that fails
// here, the next LockList tries again with GrowLen.
KxArrayList::KxArrayList(unsigned short length, unsigned short itemSize, unsigned short keyOffset,
                         unsigned short keyLength, unsigned short growBy, unsigned short flags)
    : KxList(0, static_cast<unsigned short>(flags | KX_LIST_ARRAY), itemSize), wKeyOffset(keyOffset),
      wKeyLen(keyLength), wGrowBy(growBy) {
    SetType(KX_TYPE_ARRAYLIST);
    if (!KeyFits(keyOffset, keyLength, itemSize)) {
        DispObjectMsg("A key of %u bytes at offset %u does not fit in an item of %u bytes.", keyLength,
                      keyOffset, itemSize);
        wKeyLen = 0;
    }
    if (length)
        SetLen(length);
}

KxArrayList::~KxArrayList() {
    if (!hData)
        return;
    GlobalUnlock(hData);
    GlobalFree(hData);
}

// Items of 10 bytes give 6553 elements; the test keeps an item size of 0 from dividing by zero.
unsigned short KxArrayList::MaxLen() const {
    return static_cast<unsigned short>(wSize ? MAX_BLOCK_BYTES / wSize : MAX_BLOCK_BYTES);
}

// With 10-byte items, length 6550 and a step of 16, 6566 is cut to 6553. A result equal to wLen
// means that the list cannot grow.
unsigned short KxArrayList::GrowLen() const {
    return static_cast<unsigned short>(std::min<std::uint32_t>(std::uint32_t{wLen} + wGrowBy, MaxLen()));
}

// A buffered key points into the caller's buffer, so two keys compared with each other need two
// buffers.
KxListKey KxArrayList::ElementKey(unsigned short index, char* buffer) const {
    const unsigned char* key = Element(index) + wKeyOffset;
    if (HasBufferedKey()) {
        std::memcpy(buffer, key, wKeyLen);
        buffer[wKeyLen] = '\0';
        return buffer;
    }
    if (wKeyLen >= 4) { // the common case, in one load
        std::uint32_t number;
        std::memcpy(&number, key, sizeof number);
        return KxNumKey(FromLittleEndian(number));
    }
    // Shorter keys are put together from the last byte down: the bytes 34 12 (hex) become 0x12,
    // then 0x1234.
    std::uint32_t number = 0;
    for (unsigned i = wKeyLen; i-- > 0;)
        number = number << 8 | key[i];
    return KxNumKey(number);
}

bool KxArrayList::InOrderAround(unsigned short index) {
    char before[KX_ARRAY_MAX_KEY_LEN + 1];
    char at[KX_ARRAY_MAX_KEY_LEN + 1];
    char after[KX_ARRAY_MAX_KEY_LEN + 1];
    const KxListKey key = ElementKey(index, at);
    return (index == 0 || CmpKey(ElementKey(static_cast<unsigned short>(index - 1), before), key) <= 0) &&
           (index + 1 >= wCnt || CmpKey(key, ElementKey(static_cast<unsigned short>(index + 1), after)) <= 0);
}

// If the keys were in order before, only the neighbours of the written element can show a break.
// Once the flag is false, further writes leave it so.
void KxArrayList::NoteWrite(unsigned short index) {
    if (blKeysInOrder && HasKey())
        blKeysInOrder = InOrderAround(index);
}

// A failed pass is not remembered, so a sorted list that stays out of order is scanned again at
// the next search.
bool KxArrayList::FindKeysInOrder() {
    char previous[KX_ARRAY_MAX_KEY_LEN + 1];
    char next[KX_ARRAY_MAX_KEY_LEN + 1];
    for (unsigned short i = 1; i < wCnt; ++i)
        if (CmpKey(ElementKey(static_cast<unsigned short>(i - 1), previous), ElementKey(i, next)) > 0)
            return false;
    return blKeysInOrder = true;
}

// The answer always lies between first and first + length. With five elements and before true of
// the first three, first goes 0, 2, 3, 3 and the last test adds nothing, giving 3. An empty list
// gives 0 without calling before.
template <class Before> unsigned short KxArrayList::Bisect(Before before) const {
    // Without a branch to mispredict: each step keeps the half that holds the answer.
    std::size_t first = 0;
    std::size_t length = wCnt;
    while (length > 1) {
        const std::size_t half = length / 2;
        first += before(first + half - 1) ? half : 0;
        length -= half;
    }
    return static_cast<unsigned short>(first + (length == 1 && before(first)));
}

template <class Before> unsigned short KxArrayList::BisectNumbers(Before before) const {
    const unsigned char* keys = lpElements + wKeyOffset;
    return Bisect([&](std::size_t i) {
        std::uint32_t number;
        // Copied bytewise because packed items need not be aligned. The number is then widened to
        // pointer size, so it is compared with the whole key and not with its low 32 bits.
        std::memcpy(&number, keys + i * wSize, sizeof number);
        return before(std::uintptr_t{FromLittleEndian(number)});
    });
}

// An equal key goes behind those already there: 5 put into 3, 5, 5, 8 gets index 3.
unsigned short KxArrayList::SortedPlace(KxListKey key) {
    char buffer[KX_ARRAY_MAX_KEY_LEN + 1];
    if (!KeysInOrder()) {
        unsigned short i = 0;
        while (i < wCnt && CmpKey(key, ElementKey(i, buffer)) >= 0)
            ++i;
        return i;
    }
    if (PlainNumericKeys()) {
        const auto number = reinterpret_cast<std::uintptr_t>(key);
        return BisectNumbers([number](std::uintptr_t element) { return element <= number; });
    }
    return Bisect(
        [&](std::size_t i) { return CmpKey(key, ElementKey(static_cast<unsigned short>(i), buffer)) >= 0; });
}

unsigned short KxArrayList::IndexOf(KxListKey key) {
    char buffer[KX_ARRAY_MAX_KEY_LEN + 1];
    if (!(wFlags & KX_LIST_SORTED) || !KeysInOrder()) {
        for (unsigned short i = 0; i < wCnt; ++i)
            if (CmpKey(key, ElementKey(i, buffer)) == 0)
                return i;
        return wCnt;
    }
    unsigned short low;
    if (PlainNumericKeys()) {
        const auto number = reinterpret_cast<std::uintptr_t>(key);
        low = BisectNumbers([number](std::uintptr_t element) { return element < number; });
    } else {
        low = Bisect([&](std::size_t i) {
            return CmpKey(key, ElementKey(static_cast<unsigned short>(i), buffer)) > 0;
        });
    }
    // low is the first key not less than the one sought, which may still be a greater one: in 3,
    // 5, 5, 8 the key 5 gives 1, while 6 stops at the 8 and gives wCnt.
    return low < wCnt && CmpKey(key, ElementKey(low, buffer)) == 0 ? low : wCnt;
}

char* KxArrayList::KeyBuf() {
    if (!lpKeyBuf)
        lpKeyBuf.reset(new (std::nothrow) char[wKeyLen + 1]);
    return lpKeyBuf.get();
}

int KxArrayList::LockList() {
    if (wLockCnt) {
        ++wLockCnt;
        return 1;
    }
    // Only the outermost lock gets here. With wGrowBy 0 it still makes a block, of one byte and no
    // elements.
    if ((!hData && !SetLen(GrowLen())) || !lpElements)
        return 0;
    wLockCnt = 1;
    return 1;
}

int KxArrayList::UnlockList() {
    if (!wLockCnt) {
        DispObjectMsg("UnlockList nesting error.");
        return 0;
    }
    return --wLockCnt == 0;
}

// UnlockList's own result is dropped, since 0 there may only mean that an outer lock is still
// held.
int KxArrayList::Unlocked(int result) {
    UnlockList();
    return result;
}

bool KxArrayList::Resize(unsigned short length) {
    // An empty list still has a block of one byte, so that it can be locked.
    const DWORD bytes = std::max<DWORD>(DWORD{length} * wSize, 1);
    if (!hData) {
        hData = GlobalAlloc(BLOCK_FLAGS, bytes);
        lpElements = static_cast<unsigned char*>(GlobalLock(hData));
        if (hData && !lpElements) {
            GlobalFree(hData);
            hData = HGLOBAL();
        }
        return lpElements != nullptr;
    }
    GlobalUnlock(hData); // free to move while it grows
    // A failed GlobalReAlloc leaves the old block valid, so it is locked again below and the list
    // goes on with it. After a success, element addresses taken earlier must not be used.
    const HGLOBAL resized = GlobalReAlloc(hData, bytes, BLOCK_FLAGS);
    if (resized)
        hData = resized;
    lpElements = static_cast<unsigned char*>(GlobalLock(hData));
    return resized && lpElements;
}

int KxArrayList::SetLen(unsigned short length) {
    if (length > MaxLen() || !Resize(length))
        return 0;
    KxList::SetLen(length);
    // An index past the end moves to the last item, or to 0 in an empty list: index 9 with five
    // items becomes 4.
    if (wCrntInd >= wCnt)
        wCrntInd = static_cast<unsigned short>(wCnt ? wCnt - 1 : 0);
    return 1;
}

int KxArrayList::SetItemSize(unsigned short) {
    return 0;
}

int KxArrayList::InsertAt(KxListKey key, KxListItem item, unsigned short index) {
    if (!item)
        return 0;
    // Grows before any element address is taken. A list with no block yet has both count and
    // length 0, so it gets its first block here.
    if (wCnt == wLen && (GrowLen() == wLen || !SetLen(GrowLen())))
        return 0;
    if (!LockList())
        return 0;
    // A sorted list with a key ignores the index passed in, so Insert and Append both end up in
    // key order. The place follows from key alone, which must therefore match the key bytes inside
    // the item.
    const bool sortedPlace = wFlags & KX_LIST_SORTED && HasKey();
    if (sortedPlace)
        index = SortedPlace(key);
    index = std::min(index, wCnt);
    unsigned char* place = Element(index);
    // With four 10-byte items and index 1, 30 bytes move from offset 10 to 20; the ranges overlap,
    // hence memmove.
    std::memmove(place + wSize, place, std::size_t{wSize} * (wCnt - index));
    std::memcpy(place, item, wSize);
    ++wCnt;
    wCrntInd = index;
    if (!sortedPlace)
        NoteWrite(index);
    UnlockList();
    return Install(key, item, 1);
}

int KxArrayList::Insert(KxListKey key, KxListItem item) {
    return InsertAt(key, item, wCrntInd);
}

int KxArrayList::Append(KxListKey key, KxListItem item) {
    return InsertAt(key, item, wCnt);
}

int KxArrayList::GoToItem(KxListKey key) {
    if (IsEmpty() || !HasKey() || !LockList())
        return 0;
    // The current index changes only on a match, so a failed search leaves it where it was.
    const unsigned short index = IndexOf(key);
    UnlockList();
    if (index == wCnt)
        return 0;
    wCrntInd = index;
    return 1;
}

KxListItem KxArrayList::Find(KxListKey key) {
    return GoToItem(key) ? Lock() : nullptr;
}

int KxArrayList::Delete(KxListKey key) {
    return GoToItem(key) ? DeleteCrnt() : 0;
}

int KxArrayList::DeleteCrnt() {
    if (!HasCrnt() || !LockList())
        return 0;
    unsigned char* current = Element(wCrntInd);
    std::memmove(current, current + wSize, std::size_t{wSize} * (wCnt - wCrntInd - 1));
    --wCnt;
    // The index now names the item that followed; after deleting the last one it steps back, and
    // in an emptied list it stays 0. Removing an element cannot break the key order, so no check
    // follows.
    if (wCrntInd && wCrntInd == wCnt)
        --wCrntInd;
    return Unlocked(1);
}

int KxArrayList::Clear(int release) {
    KxList::Clear(release);
    wCrntInd = 0;
    // An empty list is in order, whatever earlier writes did to the flag.
    blKeysInOrder = true;
    return 1;
}

int KxArrayList::Home() {
    if (IsEmpty())
        return 0;
    wCrntInd = 0;
    return 1;
}

int KxArrayList::End() {
    if (IsEmpty())
        return 0;
    wCrntInd = static_cast<unsigned short>(wCnt - 1);
    return 1;
}

int KxArrayList::GoToIndex(unsigned short index) {
    if (index >= wCnt)
        return 0;
    wCrntInd = index;
    return 1;
}

int KxArrayList::Prev() {
    if (!HasCrnt() || wCrntInd == 0)
        return 0;
    --wCrntInd;
    return 1;
}

int KxArrayList::Next() {
    if (wCrntInd + 1 >= wCnt)
        return 0;
    ++wCrntInd;
    return 1;
}

unsigned short KxArrayList::GetCrntInd() {
    return wCrntInd;
}

KxListKey KxArrayList::GetCrntKey() {
    if (!HasKey() || !HasCrnt())
        return nullptr;
    // A numeric key is returned as the value itself and needs no buffer.
    char* buffer = HasBufferedKey() ? KeyBuf() : nullptr;
    if ((HasBufferedKey() && !buffer) || !LockList())
        return nullptr;
    const KxListKey key = ElementKey(wCrntInd, buffer);
    UnlockList();
    return key;
}

KxListItem KxArrayList::Lock() {
    if (!HasCrnt() || !LockList())
        return nullptr;
    // Unlock frees this with delete[], so it has to come from new[]; an item size of 0 still gets
    // one byte.
    auto* copy = new (std::nothrow) unsigned char[std::max<unsigned short>(wSize, 1)];
    if (copy)
        std::memcpy(copy, Element(wCrntInd), wSize);
    UnlockList();
    return copy;
}

int KxArrayList::Update(KxListKey, KxListItem item) {
    if (!item || !HasCrnt() || !LockList())
        return 0;
    std::memcpy(Element(wCrntInd), item, wSize);
    // The new bytes may change the key. The element is not moved to another place, so a sorted
    // list may have to scan from now on.
    NoteWrite(wCrntInd);
    return Unlocked(1);
}

// Writes to the element that is current now, so the index must not move between Lock and Unlock.
int KxArrayList::Unlock(KxListKey key, KxListItem item) {
    if (!Update(key, item))
        return 0;
    delete[] static_cast<unsigned char*>(item);
    return 1;
}

// LoadBase reads these three words in the same order.
int KxArrayList::SaveBase(KxFile* file) {
    return KxList::SaveBase(file) && file->SaveWord(wKeyOffset) && file->SaveWord(wKeyLen) &&
           file->SaveWord(wGrowBy);
}

int KxArrayList::LoadBase(KxFile* file) {
    const unsigned short length = wLen;
    const unsigned short count = wCnt;
    const unsigned short flags = wFlags;
    unsigned short keyOffset = 0;
    unsigned short keyLength = 0;
    unsigned short growBy = 0;
    const bool read = KxList::LoadBase(file) && file->LoadWord(keyOffset) && file->LoadWord(keyLength) &&
                      file->LoadWord(growBy);
    const unsigned short storedLength = wLen;
    const unsigned short storedCount = wCnt;
    const unsigned short storedFlags = wFlags;
    // The base has overwritten these with the file's values. The list's own are put back first, so
    // that a refusal below leaves them unchanged and SetLen works from the real state.
    wLen = length;
    wCnt = count;
    wFlags = flags;
    const bool arrayFlags = (storedFlags & (KX_LIST_ARRAY | KX_LIST_OBJECT_ITEMS)) == KX_LIST_ARRAY;
    if (!read || storedCount > storedLength || !arrayFlags || !KeyFits(keyOffset, keyLength, wSize) ||
        !SetLen(storedLength))
        return 0;
    wCnt = storedCount;
    wFlags = storedFlags;
    wKeyOffset = keyOffset;
    // The buffer was sized for the old key length; KeyBuf makes a new one when needed.
    if (keyLength != wKeyLen)
        lpKeyBuf.reset();
    wKeyLen = keyLength;
    wGrowBy = growBy;
    // The items themselves are not read here, so with more than one the order is unknown until a
    // pass has checked it.
    blKeysInOrder = wCnt <= 1;
    return 1;
}

int KxArrayList::SaveItem(KxFile* file, KxListKey, KxListItem item) {
    return item && file->SaveFarBlk(item, wSize);
}

int KxArrayList::LoadItem(KxFile* file) {
    if (wCnt >= wLen || !LockList())
        return 0;
    const int loaded = file->LoadFarBlk(Element(wCnt), wSize);
    // The count is raised before NoteWrite runs but the old value is passed, so the new element is
    // checked as the last one. A failed read leaves the count alone.
    if (loaded)
        NoteWrite(wCnt++);
    return Unlocked(loaded);
}

void KxArrayList::SwapState(KxListPosition& position) {
    // A second call with the same position brings the earlier index back.
    std::swap(wCrntInd, position.wSavedInd);
}
