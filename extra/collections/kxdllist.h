// The doubly linked list: items held by pointer in nodes linked both ways.
#pragma once

#include <kx/core/object/kxlist.h>
#include <kx/extra/export.h>

struct KXEXTRA_API KxDoubleLinkNode : KxListEntry {
    KxDoubleLinkNode* lpPrev;
    KxDoubleLinkNode* lpNext;
};

class KXEXTRA_API KxDoubleLinkedList : public KxList {
public:
    explicit KxDoubleLinkedList(unsigned short flags = 0, unsigned short itemSize = 0);
    ~KxDoubleLinkedList() override;

    // Removes every entry; with destroyItems 0 no item is destroyed.
    int Clear(int destroyItems) override;
    KxListItem Find(KxListKey key) override;
    // Sorted lists insert in key order, after equal keys. Unsorted lists insert in front of the current
    // entry, or append when there is none.
    int Insert(KxListKey key, KxListItem item) override;
    int Append(KxListKey key, KxListItem item) override;
    // Moves the entry of oldKey (or else of newKey) to newKey's place, keeping its own item; nothing to
    // do (1) unless the list is sorted.
    int Relocate(KxListKey newKey, KxListKey oldKey, KxListItem item) override;
    int Delete(KxListKey key) override;
    // The next entry becomes current, or the previous one when the last was removed.
    int DeleteCrnt() override;
    int Home() override;
    int End() override;
    int GoToIndex(unsigned short index) override;
    int GoToItem(KxListKey key) override;
    int Prev() override;
    int Next() override;
    // 0xFFFF without current.
    unsigned short GetCrntInd() override;

private:
    KxDoubleLinkNode* Crnt() const { return static_cast<KxDoubleLinkNode*>(opCrnt); }
    KxDoubleLinkNode* NodeOf(KxListKey key);
    // Links a node before `next` (at the end when null) and makes it current.
    void LinkBefore(KxDoubleLinkNode* node, KxDoubleLinkNode* next);
    // Links a node at its key's place, as a sorted list keeps them.
    void LinkSorted(KxDoubleLinkNode* node);
    void Unlink(KxDoubleLinkNode* node);
    void Release(KxDoubleLinkNode* node);

    KxDoubleLinkNode* lpHead = nullptr;
    KxDoubleLinkNode* lpTail = nullptr;
};
