/*
 * Appends entries and takes them out from where Home leads, reading each item before its entry is
 * deleted.
 */
#include <kx/extra/collections/kxqueue.h>

KxQueueList::KxQueueList() : KxSingleLinkedList(0, 0) {
    SetType(KX_TYPE_QUEUELIST);
}

int KxQueueList::In(KxListKey key, KxListItem item) {
    Home();
    return Append(key, item);
}

KxListItem KxQueueList::Out() {
    if (!Home())
        return nullptr;
    KxListItem item = Lock();
    DeleteCrnt();
    Home();
    return item;
}
