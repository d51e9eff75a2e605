/*
 * Spreads keyed entries over a fixed array of singly linked chains, so that a lookup walks one
 * chain only. A key goes through Hash and BucketOf to a bucket, where Link adds its node and
 * RemoveKey takes it out. The position is a pair, opCrnt and wCrntBucket, set together by MoveTo
 * and used by Next and Prev to cross from chain to chain. When the array could not be made,
 * lpBuckets stays null and wLen 0, and the operations that reach into chains test for that first.
 */
#include <kx/extra/collections/kxhashlst.h>

#include "collections/kxkeepitems.h"

#include <cstdint>
#include <new>
#include <utility>

namespace {

// The link that leads to the first node of a chain for which `match` holds; null when none does.
template <class Match> KxSingleLinkNode** FindLink(KxSingleLinkNode*& chain, Match match) {
    // The link is either the bucket's own slot or the next field of the node before, so removing
    // the first node of a chain needs no special case.
    for (KxSingleLinkNode** link = &chain; *link; link = &(*link)->next)
        if (match(*link))
            return link;
    return nullptr;
}

// The chain must not be empty; LastBelow checks that before calling.
KxSingleLinkNode* LastOf(KxSingleLinkNode* chain) {
    while (chain->next)
        chain = chain->next;
    return chain;
}

} // namespace

KxHashList::KxHashList(unsigned short bucketCount, unsigned short flags, unsigned short itemSize)
    : KxList(0, flags, itemSize) {
    if (!bucketCount) {
        DispObjectMsg("A hash list needs at least one bucket.");
        return;
    }
    lpBuckets.reset(new (std::nothrow) KxSingleLinkNode* [bucketCount] {});
    if (!lpBuckets)
        return;
    wLen = bucketCount;
    // For 7 buckets this is 613566757. Reducing 10 keeps the low 32 bits of 10 times that,
    // 1840700274, and the upper half of 7 times this is 3, which is 10 modulo 7. For a single
    // bucket the sum wraps to 0, and every value then reduces to bucket 0, as it should.
    dwReducer = 0xFFFFFFFFu / bucketCount + 1;
}

KxHashList::~KxHashList() {
    KxHashList::Clear(1);
}

unsigned short KxHashList::Hash(KxListKey key) {
    if (!wLen)
        return 0;
    if (!(wFlags & KX_LIST_STRING_KEYS))
        return Reduce(static_cast<unsigned short>(KxKeyNum(key)));
    std::uint16_t sum = 0;
    // A null key hashes like an empty string. Bytes from 0x80 up count as negative and the sum
    // wraps at 16 bits: a lone 0xFF gives 65535, while "AB" gives 65 + 66 = 131, bucket 1 of 10.
    for (const char* c = key ? static_cast<const char*>(key) : ""; *c; ++c)
        sum = static_cast<std::uint16_t>(sum + static_cast<signed char>(*c));
    return Reduce(sum);
}

unsigned short KxHashList::BucketOf(KxListKey key) {
    const unsigned short hash = Hash(key);
    // A derived Hash may answer past the last bucket, so its result is reduced again before it
    // indexes the array.
    return hash < wLen ? hash : Reduce(hash);
}

void KxHashList::Link(KxSingleLinkNode* node) {
    const unsigned short bucket = BucketOf(node->key);
    const bool sorted = wFlags & KX_LIST_SORTED;
    KxSingleLinkNode** link = &lpBuckets[bucket];
    // An unsorted list walks to the end of the chain; a sorted one stops at the first greater key,
    // behind equal ones.
    while (*link && (!sorted || CmpKey(node->key, (*link)->key) >= 0))
        link = &(*link)->next;
    node->next = *link;
    *link = node;
    ++wCnt;
    MoveTo(bucket, node);
}

void KxHashList::Unlink(KxSingleLinkNode** link) {
    KxSingleLinkNode* node = *link;
    *link = node->next;
    --wCnt;
    if (opCrnt == node) {
        opCrnt = nullptr;
        wCrntBucket = 0;
    }
}

KxSingleLinkNode* KxHashList::RemoveKey(KxListKey key) {
    KxSingleLinkNode** link = FindLink(lpBuckets[BucketOf(key)],
                                       [&](KxSingleLinkNode* node) { return CmpKey(key, node->key) == 0; });
    if (!link)
        return nullptr;
    KxSingleLinkNode* node = *link;
    Unlink(link);
    return node;
}

void KxHashList::Release(KxSingleLinkNode* node) {
    DeleteItem(node->key, node->item);
    delete node;
}

int KxHashList::Insert(KxListKey key, KxListItem item) {
    if (!lpBuckets)
        return 0;
    auto* node = new (std::nothrow) KxSingleLinkNode{{key, item}, nullptr};
    if (!node)
        return 0;
    Link(node);
    return Install(key, item, 1);
}

int KxHashList::Append(KxListKey key, KxListItem item) {
    return Insert(key, item);
}

int KxHashList::Relocate(KxListKey newKey, KxListKey oldKey, KxListItem) {
    if (!lpBuckets)
        return 0;
    KxSingleLinkNode* node = RemoveKey(oldKey);
    if (!node)
        node = RemoveKey(newKey);
    if (!node)
        return 0;
    // The key may change only while the node is unlinked, because its bucket follows from the key.
    node->key = newKey;
    Link(node);
    return Install(newKey, node->item, 1);
}

int KxHashList::Delete(KxListKey key) {
    KxSingleLinkNode* node = lpBuckets ? RemoveKey(key) : nullptr;
    if (!node)
        return 0;
    Release(node);
    return 1;
}

int KxHashList::DeleteCrnt() {
    KxSingleLinkNode* current = Crnt();
    if (!current || !lpBuckets)
        return 0;
    // The node is sought by address, since another entry with an equal key may come before it in
    // the chain.
    KxSingleLinkNode** link =
        FindLink(lpBuckets[BucketOf(current->key)], [&](KxSingleLinkNode* node) { return node == current; });
    if (!link)
        return 0;
    Unlink(link);
    Release(current);
    return 1;
}

int KxHashList::Clear(int destroyItems) {
    {
        const KxKeepItems keep(*this, !destroyItems);
        for (unsigned short bucket = 0; lpBuckets && bucket < wLen; ++bucket) {
            while (KxSingleLinkNode* node = lpBuckets[bucket]) {
                // The bucket moves on to the next node before Release frees this one.
                lpBuckets[bucket] = node->next;
                Release(node);
            }
        }
    }
    wCrntBucket = 0;
    return KxList::Clear(destroyItems);
}

int KxHashList::FirstFrom(unsigned short bucket) {
    for (; lpBuckets && bucket < wLen; ++bucket)
        if (lpBuckets[bucket])
            return MoveTo(bucket, lpBuckets[bucket]);
    return 0;
}

int KxHashList::LastBelow(unsigned short bucket) {
    // The test lowers bucket before the body runs, so the given bucket itself is left out: End
    // passes wLen and starts at wLen - 1.
    while (lpBuckets && bucket-- > 0)
        if (lpBuckets[bucket])
            return MoveTo(bucket, LastOf(lpBuckets[bucket]));
    return 0;
}

KxListItem KxHashList::Find(KxListKey key) {
    return GoToItem(key) ? Lock() : nullptr;
}

// GoToItem takes a shorter way for numeric keys in a plain KxHashList. Both ways must pick the
// same bucket and the same first match, so a change to Hash has to be made there too.
int KxHashList::GoToItemThroughOperations(KxListKey key) {
    if (!lpBuckets)
        return 0;
    const unsigned short bucket = BucketOf(key);
    for (KxSingleLinkNode* node = lpBuckets[bucket]; node; node = node->next)
        if (CmpKey(key, node->key) == 0)
            return MoveTo(bucket, node);
    return 0;
}

int KxHashList::Home() {
    return FirstFrom(0);
}

int KxHashList::End() {
    return LastBelow(wLen);
}

int KxHashList::Next() {
    KxSingleLinkNode* current = Crnt();
    if (!current || !lpBuckets)
        return 0;
    if (current->next)
        return MoveTo(wCrntBucket, current->next);
    // The sum cannot wrap, as a valid bucket is at most 65534.
    return FirstFrom(static_cast<unsigned short>(wCrntBucket + 1));
}

int KxHashList::Prev() {
    KxSingleLinkNode* current = Crnt();
    if (!current || !lpBuckets || wCrntBucket >= wLen)
        return 0;
    // Nodes have no back link, so the predecessor is found by walking the chain. The first node
    // has none, and the search goes on in the lower buckets.
    for (KxSingleLinkNode* node = lpBuckets[wCrntBucket]; node; node = node->next)
        if (node->next == current)
            return MoveTo(wCrntBucket, node);
    return LastBelow(wCrntBucket);
}

int KxHashList::GoToIndex(unsigned short index) {
    if (index >= wCnt)
        return 0;
    // With chains of 2, 0 and 3 nodes, index 3 is the second node of bucket 2; GetCrntInd counts
    // the same way back.
    for (unsigned short bucket = 0; lpBuckets && bucket < wLen; ++bucket)
        for (KxSingleLinkNode* node = lpBuckets[bucket]; node; node = node->next)
            if (index-- == 0)
                return MoveTo(bucket, node);
    return 0;
}

unsigned short KxHashList::GetCrntInd() {
    if (!opCrnt || !lpBuckets || wCrntBucket >= wLen)
        return 0xFFFF;
    unsigned short index = 0;
    for (unsigned short bucket = 0; bucket < wCrntBucket; ++bucket)
        for (KxSingleLinkNode* node = lpBuckets[bucket]; node; node = node->next)
            ++index;
    for (KxSingleLinkNode* node = lpBuckets[wCrntBucket]; node; node = node->next, ++index)
        if (node == opCrnt)
            return index;
    return 0xFFFF;
}

int KxHashList::LoadBase(KxFile* file) {
    const unsigned short buckets = wLen;
    const int loaded = KxList::LoadBase(file) && wLen == buckets;
    // The old count is put back even after a failed load, because lpBuckets and dwReducer were
    // made for it.
    wLen = buckets;
    return loaded;
}

int KxHashList::SetLen(unsigned short length) {
    return length == wLen;
}

void KxHashList::SwapState(KxListPosition& position) {
    // Node and bucket must be swapped together, or Next and Prev would continue from the wrong
    // chain.
    std::swap(opCrnt, position.lpSavedNode);
    std::swap(wCrntBucket, position.wSavedInd);
}
