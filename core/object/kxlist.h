// The protocol of every keyed list: entries of a key and an item, one current position, a stored form
// of a base record and one record per item, and rendering as the items' data one after another.
//
// Keys are compared as unsigned values (a numeric key is a 32-bit value carried in the pointer), or as
// zero-terminated strings with KX_LIST_STRING_KEYS. Items are opaque pointers, or framework objects
// (KxRenderableData and derived) with KX_LIST_OBJECT_ITEMS, which the list destroys when they are
// removed unless KX_LIST_KEEP_ITEMS is set.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxrender.h>

#include <cstdint>

using KxListKey = const void*;
using KxListItem = void*;

// A numeric key, and the number a numeric key carries.
inline KxListKey KxNumKey(std::uint32_t number) {
    return reinterpret_cast<KxListKey>(std::uintptr_t(number));
}
inline std::uint32_t KxKeyNum(KxListKey key) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(key));
}

// List flags, in the flags word beside the renderable-data bits.
enum : unsigned short {
    KX_LIST_SORTED = 0x0100,       // entries stay in ascending key order
    KX_LIST_STRING_KEYS = 0x0200,  // keys are zero-terminated strings, compared case-sensitively
    KX_LIST_ARRAY = 0x0400,        // the list is array-based
    KX_LIST_KEEP_ITEMS = 0x0800,   // removing an entry never destroys its item
    KX_LIST_OBJECT_ITEMS = 0x4000, // items are framework objects
};

// The record of one entry; the current position of a list points at one.
struct KXCORE_API KxListEntry {
    KxListKey key;
    KxListItem item;
};

// A position an iterator keeps of its own over a list: a node, and an index or a bucket beside it.
struct KXCORE_API KxListPosition {
    KxListEntry* lpSavedNode = nullptr;
    unsigned short wSavedInd = 0;
};

class KXCORE_API KxList : public KxRenderableData {
public:
    KxList(unsigned short length, unsigned short flags, unsigned short itemSize)
        : KxRenderableData(KX_TYPE_LIST, flags), wLen(length), wSize(itemSize) {}
    KxList(const KxList&) = delete;
    KxList& operator=(const KxList&) = delete;

    unsigned short GetCnt() const { return wCnt; }
    unsigned short GetLength() const { return wLen; }
    unsigned short GetItemSize() const { return wSize; }
    bool IsEmpty() const { return wCnt == 0; }
    // Iterators attached to the list; the list itself never reads the count.
    unsigned short GetIterCnt() const { return wIterCnt; }
    void IncIterCnt() { ++wIterCnt; }
    void DecIterCnt() { --wIterCnt; }

    int Clear(int release) override;
    int IsRenderable(const KxFormat& format) override;
    // The entries' data one after another, each entry given the room that is left.
    std::uint32_t GetData(void* buffer, std::uint32_t max, const KxFormat& format) override;
    std::uint32_t GetLen(const KxFormat& format) override;
    // Clears the list, then hands the data to SetItemData for as long as data remains and Next succeeds.
    std::uint32_t SetData(const void* data, std::uint32_t len, const KxFormat& format) override;
    // Header word, length, count and flags, then one record per entry. Loading first clears the list;
    // the flags of the file replace the list's.
    int Load(KxFile* file) override;
    int Save(KxFile* file) override;
    void Display(const char* prefix) override;

    virtual KxListItem Find(KxListKey key);
    virtual int Insert(KxListKey key, KxListItem item);
    virtual int Append(KxListKey key, KxListItem item);
    // Gives an entry a new key; nothing to do (1) unless the list is sorted.
    virtual int Relocate(KxListKey newKey, KxListKey oldKey, KxListItem item);
    virtual int Delete(KxListKey key);
    // The base destroys the current item as DeleteItem says; unlinking and releasing the entry record
    // belong to the derived class.
    virtual int DeleteCrnt();
    virtual int Home();
    virtual int End();
    virtual int GoToIndex(unsigned short index);
    virtual int GoToItem(KxListKey key);
    virtual int Prev();
    virtual int Next();
    virtual unsigned short GetCrntInd();
    virtual KxListItem GetCrntItem();
    // Replaces the current item and calls Update; the previous item (null without current).
    virtual KxListItem SetCrntItem(KxListItem item);
    virtual KxListKey GetCrntKey();
    virtual KxListItem Lock();
    virtual int Update(KxListKey key, KxListItem item);
    virtual int Unlock(KxListKey key, KxListItem item);
    virtual int LoadBase(KxFile* file);
    virtual int SaveBase(KxFile* file);
    // Reads one entry and adds it.
    virtual int LoadItem(KxFile* file);
    virtual int SaveItem(KxFile* file, KxListKey key, KxListItem item);
    virtual int SetLen(unsigned short length);
    virtual int SetItemSize(unsigned short size);
    // Exchanges the current position with one an iterator saved.
    virtual void SwapState(KxListPosition& position);
    // Above 0, 0 or below 0 as key1 is above, equal to or below key2.
    virtual int CmpKey(KxListKey key1, KxListKey key2);
    // Called after every successful insertion: inserted is 1 from Insert, 0 from Append.
    virtual int Install(KxListKey key, KxListItem item, int inserted);
    virtual int DeleteItem(KxListKey key, KxListItem item);
    virtual int IsItemRenderable(KxListKey key, KxListItem item, const KxFormat& format);
    virtual std::uint32_t GetItemData(KxListKey key, KxListItem item, void* buffer, std::uint32_t max,
                                      const KxFormat& format);
    virtual std::uint32_t GetItemLen(KxListKey key, KxListItem item, const KxFormat& format);
    virtual std::uint32_t SetItemData(const void* data, std::uint32_t len, const KxFormat& format);

protected:
    static KxRenderableData* ItemObject(KxListItem item) { return static_cast<KxRenderableData*>(item); }

    unsigned short wLen;
    unsigned short wCnt = 0;
    unsigned short wSize;
    KxListEntry* opCrnt = nullptr;
    unsigned short wIterCnt = 0;
};
