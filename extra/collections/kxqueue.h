// The queue: a singly linked list whose oldest entry comes off first.
#pragma once

#include <kx/core/object/kxsllist.h>
#include <kx/extra/export.h>

class KXEXTRA_API KxQueueList : public KxSingleLinkedList {
public:
    KxQueueList();

    // Appends the entry at the end; it becomes current.
    int In(KxListKey key, KxListItem item);
    // Removes the first entry and gives its item back; the new first entry becomes current. Null when
    // the queue is empty.
    KxListItem Out();
};
