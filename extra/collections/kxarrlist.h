// The array list: items stored by value, wSize bytes each, one after another in one movable global
// block that grows by wGrowBy elements whenever it is full.
//
// An item's key is wKeyLen bytes at wKeyOffset inside it: a number (its first four bytes, least
// significant first), or with KX_LIST_STRING_KEYS or KX_LIST_KEY_IN_ITEM a block of bytes handed to
// CmpKey by the address of a terminated copy. A sorted list keeps its items in ascending key order;
// an unsorted one inserts at the current index. Searches go from the start and stop at the first
// match (GoToItem) or the first greater key (a sorted Insert); while the keys are known to be in
// order, which every write of an element checks against its neighbours, they bisect instead, to the
// same answer. A list without a key (wKeyLen 0) finds nothing and inserts at the current index.
//
// The block holds at most 65535 bytes. Lock, GetCrntItem and Find hand out a copy of the current
// item, which the caller gives back with Unlock.
#pragma once

#include <kx/core/object/kxlist.h>
#include <kx/extra/export.h>

#include <windows.h>

#include <cstddef>
#include <memory>
#include <typeinfo>

// The key is a block of bytes inside the item; CmpKey receives its address.
constexpr unsigned short KX_LIST_KEY_IN_ITEM = 0x1000;

// The longest key an array list takes.
constexpr unsigned short KX_ARRAY_MAX_KEY_LEN = 82;

class KXEXTRA_API KxArrayList : public KxList {
public:
    // A key that lies outside the item, or is longer than KX_ARRAY_MAX_KEY_LEN, is reported and the
    // list has none. The block is made at once for a nonzero initial length.
    KxArrayList(unsigned short length, unsigned short itemSize, unsigned short keyOffset,
                unsigned short keyLength, unsigned short growBy, unsigned short flags);
    ~KxArrayList() override;

    // Bracket every access to the block; the outermost lock makes the block when there is none yet.
    // UnlockList gives 1 when the list is left unlocked, 0 while it is still locked or on a nesting
    // error. The global block itself stays locked from its making to its end (it moves only when the
    // list resizes it), so that these take no lock of the global heap.
    int LockList();
    int UnlockList();

    unsigned short GetKeyOffset() const { return wKeyOffset; }
    unsigned short GetKeyLen() const { return wKeyLen; }
    unsigned short GetGrowBy() const { return wGrowBy; }

    // Forgets every item; the block keeps its size.
    int Clear(int release) override;
    KxListItem Find(KxListKey key) override;
    // Full lists grow by wGrowBy elements, as far as the block's 65535 bytes allow; a list that can
    // grow no further refuses the item.
    int Insert(KxListKey key, KxListItem item) override;
    int Append(KxListKey key, KxListItem item) override;
    int Delete(KxListKey key) override;
    int DeleteCrnt() override;
    int Home() override;
    int End() override;
    // 0, and the current index unchanged, for an index at or beyond the count.
    int GoToIndex(unsigned short index) override;
    int GoToItem(KxListKey key) override;
    int Prev() override;
    int Next() override;
    unsigned short GetCrntInd() override;
    // The current key: null without a key or current item; a buffered key stays valid until the
    // next call.
    KxListKey GetCrntKey() override;
    KxListItem Lock() override;
    // Copies an item's bytes into the current element; the key is not used.
    int Update(KxListKey key, KxListItem item) override;
    // Writes a copy from Lock back and frees it; a copy that cannot be written stays the caller's.
    int Unlock(KxListKey key, KxListItem item) override;
    // The list header, then wKeyOffset, wKeyLen and wGrowBy. A header that does not describe an array
    // list of this item size fails the load and leaves the list as it was.
    int LoadBase(KxFile* file) override;
    int SaveBase(KxFile* file) override;
    // The wSize bytes of the item.
    int LoadItem(KxFile* file) override;
    int SaveItem(KxFile* file, KxListKey key, KxListItem item) override;
    // 0, changing nothing, when the block cannot be made that large.
    int SetLen(unsigned short length) override;
    // Items are stored by value: their size stays the one the list was made with.
    int SetItemSize(unsigned short size) override;
    void SwapState(KxListPosition& position) override;

private:
    bool HasKey() const { return wKeyLen != 0; }
    bool HasBufferedKey() const { return wFlags & (KX_LIST_STRING_KEYS | KX_LIST_KEY_IN_ITEM); }
    bool HasCrnt() const { return wCrntInd < wCnt; }
    // The most elements the block can hold, and the length one growth step reaches.
    unsigned short MaxLen() const;
    unsigned short GrowLen() const;
    unsigned char* Element(unsigned short index) const { return lpElements + std::size_t{index} * wSize; }
    // The key of an element as CmpKey takes it; a buffered key is copied into `buffer`, which holds
    // wKeyLen + 1 bytes. The block must be locked.
    KxListKey ElementKey(unsigned short index, char* buffer) const;
    // Whether the keys of the elements around `index` keep the order (index itself included).
    bool InOrderAround(unsigned short index);
    // After element `index` was written: whether the keys may still be known to be in order.
    void NoteWrite(unsigned short index);
    // Whether the keys are in order: known, or found so by one pass over them.
    bool KeysInOrder() { return blKeysInOrder || FindKeysInOrder(); }
    bool FindKeysInOrder();
    // Numeric keys of at least four bytes compared by KxList's own CmpKey: bisection then reads them
    // straight from the elements.
    bool PlainNumericKeys() const {
        return wKeyLen >= 4 && !HasBufferedKey() && &typeid(*this) == &typeid(KxArrayList);
    }
    // The first index whose element `before(index)` is false of, in a list where it holds of a prefix.
    template <class Before> unsigned short Bisect(Before before) const;
    // Bisect over the numeric keys, `before(key)` telling of each key as CmpKey takes it.
    template <class Before> unsigned short BisectNumbers(Before before) const;
    // The index where the key goes in a sorted list: before the first element with a greater key.
    unsigned short SortedPlace(KxListKey key);
    // The first element with the key; wCnt when there is none.
    unsigned short IndexOf(KxListKey key);
    // The buffer GetCrntKey copies a buffered key into; null when it cannot be made.
    char* KeyBuf();
    int InsertAt(KxListKey key, KxListItem item, unsigned short index);
    // Unlocks the block after one operation and gives the operation's result.
    int Unlocked(int result);
    // Makes or resizes the block for `length` elements, locked at its new place.
    bool Resize(unsigned short length);

    HGLOBAL hData;
    unsigned char* lpElements = nullptr;
    unsigned short wKeyOffset;
    unsigned short wKeyLen;
    unsigned short wGrowBy;
    unsigned short wCrntInd = 0;
    std::unique_ptr<char[]> lpKeyBuf;
    unsigned short wLockCnt = 0;
    // False once a write may have put a key out of order, until a pass finds them in order again.
    bool blKeysInOrder = true;
};
