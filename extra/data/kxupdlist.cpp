/*
 * Keeps one updater per target and tells them about changes. UpdateAll walks a copy of the keys
 * and looks each one up again, so updaters may change the list while being told. Removals made
 * during a walk are parked in oRemoved by DeleteItem and freed by ReleaseRemoved.
 */
#include <kx/extra/data/kxupdlist.h>

#include <kx/extra/data/kxupdater.h>

KxUpdaterList::KxUpdaterList() : KxSingleLinkedList(0, 0) {
    SetType(KX_TYPE_UPDATERLIST);
}

KxUpdaterList::~KxUpdaterList() {
    // Cleared here because virtual calls from the base destructor no longer reach this class's
    // DeleteItem.
    Clear(1);
    ReleaseRemoved();
}

int KxUpdaterList::InsertUpdater(KxUpdater* updater, int append) {
    KxObject* target = updater->GetTarget();
    // The lookup moves the current entry, which Insert takes as its position, so it is put back
    // first.
    KxListEntry* const current = opCrnt;
    const bool registered = GoToItem(target);
    opCrnt = current;
    if (registered)
        return 1;
    return append ? Append(target, updater) : Insert(target, updater);
}

int KxUpdaterList::DeleteUpdater(KxObject* target) {
    return Delete(target);
}

int KxUpdaterList::UpdateAll(KxObject* source, unsigned short code, KxObject* object) {
    if (!Home())
        return 1;
    std::vector<KxListKey> targets;
    targets.reserve(GetCnt());
    do
        targets.push_back(GetCrntKey());
    while (Next());

    // A counter, since an updater may start a nested UpdateAll whose end must not free updaters
    // the outer walk still runs.
    ++wWalking;
    int result = 1;
    for (KxListKey target : targets) {
        if (!GoToItem(target))
            continue; // removed by an updater told before it
        auto* updater = static_cast<KxUpdater*>(GetCrntItem());
        if (!updater || !updater->DataUpdated(source, code, object)) {
            result = 0;
            break;
        }
    }
    if (--wWalking == 0)
        ReleaseRemoved();
    return result;
}

int KxUpdaterList::DeleteItem(KxListKey, KxListItem item) {
    if (wFlags & KX_LIST_KEEP_ITEMS)
        return 1;
    auto* updater = static_cast<KxUpdater*>(item);
    if (wWalking)
        oRemoved.push_back(updater); // it may be the one being told
    else
        delete updater;
    return 1;
}

void KxUpdaterList::ReleaseRemoved() {
    for (KxUpdater* updater : oRemoved)
        delete updater;
    oRemoved.clear();
}
