// The stack: a singly linked list whose most recent entry comes off first.
#pragma once

#include <kx/core/object/kxsllist.h>
#include <kx/extra/export.h>

class KXEXTRA_API KxStackList : public KxSingleLinkedList {
public:
    KxStackList();

    // Appends the entry; it becomes current.
    int Push(KxListKey key, KxListItem item);
    // Removes the current entry (after Push, the most recent) and gives its item back; the last entry
    // becomes current. Null without current entry.
    KxListItem Pop();
};
