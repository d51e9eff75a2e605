// The hash list: items held by pointer in chains, one chain per bucket; the bucket count is fixed
// when the list is made.
//
// The list's order is bucket 0 first, each chain from its first node. A sorted list keeps each chain
// in ascending key order. The list keeps the type identifier of KxList.
#pragma once

#include <kx/core/object/kxsllist.h>
#include <kx/extra/export.h>

#include <cstdint>
#include <memory>
#include <typeinfo>

class KXEXTRA_API KxHashList : public KxList {
public:
    // A list made with no bucket is reported and holds nothing.
    explicit KxHashList(unsigned short bucketCount, unsigned short flags = 0, unsigned short itemSize = 0);
    ~KxHashList() override;

    // The bucket of a key: the sum of a string key's characters as signed bytes, or the low 16 bits of
    // a numeric key, modulo the bucket count. A derived class may hash otherwise.
    virtual unsigned short Hash(KxListKey key);

    unsigned short GetBucketCnt() const { return wLen; }

    // Removes every entry; with destroyItems 0 no item is destroyed.
    int Clear(int destroyItems) override;
    KxListItem Find(KxListKey key) override;
    // Links the entry into its key's bucket, in key order when the list is sorted, else at the end of
    // the chain. Append inserts.
    int Insert(KxListKey key, KxListItem item) override;
    int Append(KxListKey key, KxListItem item) override;
    // Moves the entry of oldKey (or else of newKey) to newKey's bucket, keeping its own item.
    int Relocate(KxListKey newKey, KxListKey oldKey, KxListItem item) override;
    int Delete(KxListKey key) override;
    // Leaves no current entry.
    int DeleteCrnt() override;
    int Home() override;
    int End() override;
    int GoToIndex(unsigned short index) override;
    // Inline where the list's own Hash and CmpKey serve: a lookup then makes no call at all.
    int GoToItem(KxListKey key) override {
        if (!lpBuckets || !PlainNumericKeys())
            return GoToItemThroughOperations(key);
        const unsigned short bucket = Reduce(static_cast<unsigned short>(KxKeyNum(key)));
        for (KxSingleLinkNode* node = lpBuckets[bucket]; node; node = node->next)
            if (node->key == key)
                return MoveTo(bucket, node);
        return 0;
    }
    int Prev() override;
    int Next() override;
    // 0xFFFF without current.
    unsigned short GetCrntInd() override;
    // A stored header of another bucket count fails the load.
    int LoadBase(KxFile* file) override;
    // The bucket count cannot change: 1 for the same count, else 0.
    int SetLen(unsigned short length) override;
    void SwapState(KxListPosition& position) override;

private:
    KxSingleLinkNode* Crnt() const { return static_cast<KxSingleLinkNode*>(opCrnt); }
    // Hash's answer, kept within the buckets.
    unsigned short BucketOf(KxListKey key);
    // GoToItem through the virtual Hash and CmpKey.
    int GoToItemThroughOperations(KxListKey key);
    // value modulo the bucket count, without a division: exact for 16-bit values and counts.
    unsigned short Reduce(unsigned short value) const {
        const std::uint32_t fraction = dwReducer * value;
        return static_cast<unsigned short>((std::uint64_t{fraction} * wLen) >> 32);
    }
    // Numeric keys hashed and compared by the list's own Hash and CmpKey.
    bool PlainNumericKeys() const {
        return !(wFlags & KX_LIST_STRING_KEYS) && &typeid(*this) == &typeid(KxHashList);
    }
    // Links a node into its key's bucket and makes it current.
    void Link(KxSingleLinkNode* node);
    // Unlinks the first node of the key's bucket with that key; null when there is none.
    KxSingleLinkNode* RemoveKey(KxListKey key);
    void Unlink(KxSingleLinkNode** link);
    void Release(KxSingleLinkNode* node);
    int MoveTo(unsigned short bucket, KxSingleLinkNode* node) {
        opCrnt = node;
        wCrntBucket = bucket;
        return 1;
    }
    // The first node of the first non-empty bucket from `bucket` on.
    int FirstFrom(unsigned short bucket);
    // The last node of the nearest non-empty bucket below `bucket`.
    int LastBelow(unsigned short bucket);

    std::unique_ptr<KxSingleLinkNode*[]> lpBuckets;
    unsigned short wCrntBucket = 0;
    std::uint32_t dwReducer = 0; // 2^32 / bucket count, rounded up: Reduce's multiplier
};
