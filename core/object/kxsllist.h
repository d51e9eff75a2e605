// The singly linked list: the common implementation of the list protocol.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxlist.h>

struct KXCORE_API KxSingleLinkNode : KxListEntry {
    KxSingleLinkNode* next;
};

class KXCORE_API KxSingleLinkedList : public KxList {
public:
    explicit KxSingleLinkedList(unsigned short flags = 0, unsigned short itemSize = 0);
    ~KxSingleLinkedList() override;

    // Links a node the caller made (its key and item set); the node becomes current. The result of
    // Install: the node stays linked whatever Install answers.
    int InsertNode(KxListKey key, KxSingleLinkNode* node);
    // Unlinks the first node with that key and hands it to the caller; null when there is none.
    KxSingleLinkNode* RemoveNode(KxListKey key);

    // Removes every entry; with destroyItems 0 no item is destroyed.
    int Clear(int destroyItems) override;
    KxListItem Find(KxListKey key) override;
    // Sorted lists insert in key order, after equal keys. Unsorted lists insert in front of the current
    // entry, or append when there is none.
    int Insert(KxListKey key, KxListItem item) override;
    int Append(KxListKey key, KxListItem item) override;
    // Moves the entry of oldKey (or else of newKey) to newKey's place, keeping its own item.
    int Relocate(KxListKey newKey, KxListKey oldKey, KxListItem item) override;
    int Delete(KxListKey key) override;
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
    KxSingleLinkNode* Crnt() const { return static_cast<KxSingleLinkNode*>(opCrnt); }
    KxSingleLinkNode* MakeNode(KxListKey key, KxListItem item);
    // The node before `node`, null for the head (or a node not in the list).
    KxSingleLinkNode* Predecessor(const KxSingleLinkNode* node) const;
    void Unlink(KxSingleLinkNode* node, KxSingleLinkNode* before);
    void ClearNodes(int destroyItems);

    KxSingleLinkNode* opHead = nullptr;
    KxSingleLinkNode* opTail = nullptr;
};
