/*
 * Stacks entries on a linked list; Pop fetches the item before its entry goes, then steps to the
 * end.
 */
#include <kx/extra/collections/kxstack.h>

KxStackList::KxStackList() : KxSingleLinkedList(0, 0) {
    SetType(KX_TYPE_STACKLIST);
}

int KxStackList::Push(KxListKey key, KxListItem item) {
    return Append(key, item);
}

KxListItem KxStackList::Pop() {
    KxListItem item = Lock();
    if (!DeleteCrnt())
        return nullptr;
    End();
    return item;
}
