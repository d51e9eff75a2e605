/*
 * Keeps keyed items in heap nodes linked both ways, either sorted by key or in the order the calls
 * build. New and moved nodes go in through LinkBefore and single removals go through Unlink, so
 * the head, tail, count and current entry change together. Searches and steps move that one
 * current entry, which unsorted insertion and DeleteCrnt then work from. The list owns its nodes,
 * and Release hands each item to DeleteItem before freeing its node.
 */
#include <kx/extra/collections/kxdllist.h>

#include "collections/kxkeepitems.h"

#include <new>

KxDoubleLinkedList::KxDoubleLinkedList(unsigned short flags, unsigned short itemSize)
    : KxList(0, flags, itemSize) {
    SetType(KX_TYPE_DOUBLELINKEDLIST);
}

KxDoubleLinkedList::~KxDoubleLinkedList() {
    KxDoubleLinkedList::Clear(1);
}

KxDoubleLinkNode* KxDoubleLinkedList::NodeOf(KxListKey key) {
    for (KxDoubleLinkNode* node = lpHead; node; node = node->lpNext)
        if (CmpKey(key, node->key) == 0)
            return node;
    return nullptr;
}

void KxDoubleLinkedList::LinkBefore(KxDoubleLinkNode* node, KxDoubleLinkNode* next) {
    node->lpNext = next;
    // The neighbour's old link must be read before the statements below overwrite it. Putting B
    // between A and C sets B's previous to A, then A's next and C's previous to B. In an empty
    // list both lpHead and lpTail become the node.
    node->lpPrev = next ? next->lpPrev : lpTail;
    (node->lpPrev ? node->lpPrev->lpNext : lpHead) = node;
    (next ? next->lpPrev : lpTail) = node;
    ++wCnt;
    opCrnt = node;
}

void KxDoubleLinkedList::LinkSorted(KxDoubleLinkNode* node) {
    KxDoubleLinkNode* next = lpHead;
    // Equal keys are passed over, so a new 3 in 1, 3, 5 stops at 5 and lands behind the old 3.
    while (next && CmpKey(node->key, next->key) >= 0)
        next = next->lpNext;
    LinkBefore(node, next);
}

void KxDoubleLinkedList::Unlink(KxDoubleLinkNode* node) {
    (node->lpPrev ? node->lpPrev->lpNext : lpHead) = node->lpNext;
    (node->lpNext ? node->lpNext->lpPrev : lpTail) = node->lpPrev;
    --wCnt;
    if (opCrnt == node)
        opCrnt = nullptr;
}

void KxDoubleLinkedList::Release(KxDoubleLinkNode* node) {
    DeleteItem(node->key, node->item);
    delete node;
}

int KxDoubleLinkedList::Insert(KxListKey key, KxListItem item) {
    const bool sorted = wFlags & KX_LIST_SORTED;
    // Insert turns to Append only when unsorted, and Append to Insert only when sorted, so the two
    // cannot call each other endlessly.
    if (!sorted && !opCrnt)
        return Append(key, item);
    auto* node = new (std::nothrow) KxDoubleLinkNode{{key, item}, nullptr, nullptr};
    if (!node)
        return 0;
    if (sorted)
        LinkSorted(node);
    else
        LinkBefore(node, Crnt());
    return Install(key, item, 1);
}

int KxDoubleLinkedList::Append(KxListKey key, KxListItem item) {
    if (wFlags & KX_LIST_SORTED)
        return Insert(key, item);
    auto* node = new (std::nothrow) KxDoubleLinkNode{{key, item}, nullptr, nullptr};
    if (!node)
        return 0;
    LinkBefore(node, nullptr);
    return Install(key, item, 0);
}

int KxDoubleLinkedList::Relocate(KxListKey newKey, KxListKey oldKey, KxListItem) {
    if (!(wFlags & KX_LIST_SORTED))
        return 1;
    KxDoubleLinkNode* node = NodeOf(oldKey);
    if (!node)
        node = NodeOf(newKey);
    if (!node)
        return 0;
    // The node must be out of the chain before its key changes, or LinkSorted would walk an
    // unsorted chain and meet the node itself.
    Unlink(node);
    node->key = newKey;
    LinkSorted(node);
    return Install(newKey, node->item, 1);
}

int KxDoubleLinkedList::Delete(KxListKey key) {
    KxDoubleLinkNode* node = NodeOf(key);
    if (!node)
        return 0;
    Unlink(node);
    Release(node);
    return 1;
}

int KxDoubleLinkedList::DeleteCrnt() {
    KxDoubleLinkNode* node = Crnt();
    if (!node)
        return 0;
    // The neighbour is picked while the links are intact, and becomes current only after Unlink,
    // which sets opCrnt to null.
    KxDoubleLinkNode* next = node->lpNext ? node->lpNext : node->lpPrev;
    Unlink(node);
    opCrnt = next;
    Release(node);
    return 1;
}

int KxDoubleLinkedList::Clear(int destroyItems) {
    {
        const KxKeepItems keep(*this, !destroyItems);
        while (KxDoubleLinkNode* node = lpHead) {
            lpHead = node->lpNext;
            Release(node);
        }
    }
    lpTail = nullptr;
    return KxList::Clear(destroyItems);
}

KxListItem KxDoubleLinkedList::Find(KxListKey key) {
    return GoToItem(key) ? Lock() : nullptr;
}

int KxDoubleLinkedList::GoToItem(KxListKey key) {
    KxDoubleLinkNode* node = NodeOf(key);
    if (!node)
        return 0;
    opCrnt = node;
    return 1;
}

int KxDoubleLinkedList::Home() {
    opCrnt = lpHead;
    return lpHead != nullptr;
}

int KxDoubleLinkedList::End() {
    opCrnt = lpTail;
    return lpTail != nullptr;
}

int KxDoubleLinkedList::Prev() {
    if (!Crnt() || !Crnt()->lpPrev)
        return 0;
    opCrnt = Crnt()->lpPrev;
    return 1;
}

int KxDoubleLinkedList::Next() {
    if (!Crnt() || !Crnt()->lpNext)
        return 0;
    opCrnt = Crnt()->lpNext;
    return 1;
}

int KxDoubleLinkedList::GoToIndex(unsigned short index) {
    if (index >= wCnt || !lpHead)
        return 0;
    // The last entry is reached through lpTail without a walk; wCnt is at least 1 here.
    if (index == wCnt - 1) {
        opCrnt = lpTail;
        return 1;
    }
    KxDoubleLinkNode* node = lpHead;
    for (unsigned short i = 0; i < index && node->lpNext; ++i)
        node = node->lpNext;
    opCrnt = node;
    return 1;
}

unsigned short KxDoubleLinkedList::GetCrntInd() {
    if (!opCrnt)
        return 0xFFFF;
    if (opCrnt == lpTail)
        return static_cast<unsigned short>(wCnt - 1);
    unsigned short index = 0;
    for (KxDoubleLinkNode* node = lpHead; node; node = node->lpNext, ++index)
        if (node == opCrnt)
            return index;
    return 0xFFFF;
}
