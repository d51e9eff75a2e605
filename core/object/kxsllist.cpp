/*
 * Keeps entries in a chain with head and tail pointers, in key order when KX_LIST_SORTED is set
 * and otherwise where the caller puts them. Searches and moves share one current entry, opCrnt,
 * which also decides where an unsorted Insert goes. InsertNode, Append and Unlink keep head, tail,
 * current entry and wCnt in step, so a new way to add or remove nodes must update all four. There
 * is no back link: going backwards means walking from the head.
 */
#include <kx/core/object/kxsllist.h>

#include <new>

KxSingleLinkedList::KxSingleLinkedList(unsigned short flags, unsigned short itemSize)
    : KxList(0, flags, itemSize) {
    SetType(KX_TYPE_SINGLELINKEDLIST);
}

KxSingleLinkedList::~KxSingleLinkedList() {
    KxSingleLinkedList::Clear(1);
}

KxSingleLinkNode* KxSingleLinkedList::MakeNode(KxListKey key, KxListItem item) {
    auto* node = new (std::nothrow) KxSingleLinkNode;
    if (node)
        *node = KxSingleLinkNode{{key, item}, nullptr};
    return node;
}

KxSingleLinkNode* KxSingleLinkedList::Predecessor(const KxSingleLinkNode* node) const {
    for (KxSingleLinkNode* p = opHead; p; p = p->next)
        if (p->next == node)
            return p;
    return nullptr;
}

void KxSingleLinkedList::Unlink(KxSingleLinkNode* node, KxSingleLinkNode* before) {
    (before ? before->next : opHead) = node->next;
    if (opTail == node)
        opTail = before;
    // A removed node must not stay current, or the next move could follow a freed pointer.
    if (opCrnt == node)
        opCrnt = nullptr;
    --wCnt;
}

int KxSingleLinkedList::InsertNode(KxListKey key, KxSingleLinkNode* node) {
    node->next = nullptr;
    KxSingleLinkNode* before = nullptr;
    if (!opHead) {
        opHead = node;
    } else if (wFlags & KX_LIST_SORTED) {
        // With keys 10, 20, 20, 30 a new 20 goes behind the second 20; a key below 10 leaves
        // before null and becomes the head.
        if (CmpKey(key, opHead->key) >= 0) {
            before = opHead;
            while (before->next && CmpKey(before->next->key, key) <= 0)
                before = before->next;
        }
    } else if (Prev()) {
        // Prev has moved the current entry one back, so the new node lands in front of the entry
        // that was current. When Prev fails, at the head or without a current entry, before stays
        // null and the node becomes the head.
        before = Crnt();
    }
    if (opHead != node) {
        node->next = before ? before->next : opHead;
        (before ? before->next : opHead) = node;
    }
    if (!opTail || !node->next)
        opTail = node;
    ++wCnt;
    opCrnt = node;
    return Install(key, node->item, 1);
}

int KxSingleLinkedList::Insert(KxListKey key, KxListItem item) {
    // Insert passes on only unsorted lists and Append passes back only sorted ones, so the two
    // cannot call each other endlessly.
    if (!(wFlags & KX_LIST_SORTED) && !opCrnt)
        return Append(key, item);
    KxSingleLinkNode* node = MakeNode(key, item);
    return node ? InsertNode(key, node) : 0;
}

int KxSingleLinkedList::Append(KxListKey key, KxListItem item) {
    if (wFlags & KX_LIST_SORTED)
        return Insert(key, item);
    KxSingleLinkNode* node = MakeNode(key, item);
    if (!node)
        return 0;
    (opTail ? opTail->next : opHead) = node;
    opTail = node;
    ++wCnt;
    opCrnt = node;
    return Install(key, item, 0);
}

KxSingleLinkNode* KxSingleLinkedList::RemoveNode(KxListKey key) {
    KxSingleLinkNode* before = nullptr;
    for (KxSingleLinkNode* node = opHead; node; before = node, node = node->next) {
        if (CmpKey(key, node->key) == 0) {
            Unlink(node, before);
            return node;
        }
    }
    return nullptr;
}

int KxSingleLinkedList::Delete(KxListKey key) {
    KxSingleLinkNode* node = RemoveNode(key);
    if (!node)
        return 0;
    // The node is already unlinked, so the chain and the count are consistent while DeleteItem
    // runs.
    DeleteItem(node->key, node->item);
    delete node;
    return 1;
}

int KxSingleLinkedList::DeleteCrnt() {
    KxSingleLinkNode* node = Crnt();
    if (!node || !opHead)
        return 0;
    Unlink(node, Predecessor(node));
    DeleteItem(node->key, node->item);
    delete node;
    return 1;
}

int KxSingleLinkedList::Relocate(KxListKey newKey, KxListKey oldKey, KxListItem) {
    if (!(wFlags & KX_LIST_SORTED))
        return 1;
    KxSingleLinkNode* node = RemoveNode(oldKey);
    // Covers a node whose stored key already compares equal to the new one.
    if (!node)
        node = RemoveNode(newKey);
    if (!node)
        return 0;
    // The key changes only while the node is unlinked, so the order holds: in 10, 20, 30, moving
    // 10 to 25 gives 20, 25, 30.
    node->key = newKey;
    return InsertNode(newKey, node);
}

void KxSingleLinkedList::ClearNodes(int destroyItems) {
    const unsigned short flags = wFlags;
    if (!destroyItems)
        AddFlags(KX_LIST_KEEP_ITEMS);
    while (KxSingleLinkNode* node = opHead) {
        opHead = node->next;
        DeleteItem(node->key, node->item);
        delete node;
    }
    // Restores only the keep-items bit; other flags changed while items were being deleted
    // survive.
    wFlags = static_cast<unsigned short>((wFlags & ~KX_LIST_KEEP_ITEMS) | (flags & KX_LIST_KEEP_ITEMS));
    // Append tests opTail, so a leftover pointer would make it write into a freed node.
    opTail = nullptr;
}

int KxSingleLinkedList::Clear(int destroyItems) {
    ClearNodes(destroyItems);
    return KxList::Clear(destroyItems);
}

KxListItem KxSingleLinkedList::Find(KxListKey key) {
    // A failed search leaves the current entry where it was.
    return GoToItem(key) ? Lock() : nullptr;
}

int KxSingleLinkedList::GoToItem(KxListKey key) {
    for (KxSingleLinkNode* node = opHead; node; node = node->next) {
        if (CmpKey(key, node->key) == 0) {
            opCrnt = node;
            return 1;
        }
    }
    return 0;
}

int KxSingleLinkedList::Home() {
    opCrnt = opHead;
    return opHead != nullptr;
}

int KxSingleLinkedList::End() {
    opCrnt = opTail;
    return opTail != nullptr;
}

int KxSingleLinkedList::Next() {
    if (!opCrnt || !Crnt()->next)
        return 0;
    opCrnt = Crnt()->next;
    return 1;
}

int KxSingleLinkedList::Prev() {
    if (!opCrnt || opCrnt == opHead)
        return 0;
    KxSingleLinkNode* before = Predecessor(Crnt());
    if (!before)
        return 0;
    opCrnt = before;
    return 1;
}

int KxSingleLinkedList::GoToIndex(unsigned short index) {
    if (index >= wCnt || !opHead)
        return 0;
    // With three entries index 2 is the tail and needs no walk. The check above ensures wCnt is at
    // least 1 here.
    if (index == wCnt - 1) {
        opCrnt = opTail;
        return 1;
    }
    KxSingleLinkNode* node = opHead;
    for (unsigned short i = 0; i < index && node->next; ++i)
        node = node->next;
    opCrnt = node;
    return 1;
}

unsigned short KxSingleLinkedList::GetCrntInd() {
    if (!opCrnt || !opHead)
        return 0xFFFF;
    if (opCrnt == opTail)
        return static_cast<unsigned short>(wCnt - 1);
    // The index is counted from the head, so the cost grows with the position.
    unsigned short index = 0;
    for (KxSingleLinkNode* node = opHead; node; node = node->next, ++index)
        if (node == opCrnt)
            return index;
    return 0xFFFF;
}
