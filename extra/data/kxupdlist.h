// The list of updaters a dependent data object tells about its changes: one updater per target, keyed
// by the target, owned by the list.
#pragma once

#include <kx/extra/export.h>

#include <kx/core/object/kxsllist.h>

#include <vector>

class KxUpdater;

class KXEXTRA_API KxUpdaterList : public KxSingleLinkedList {
public:
    KxUpdaterList();
    ~KxUpdaterList() override;

    // Registers the updater, appended or inserted before the current entry. When its target has an
    // entry already, 1 and nothing changes: the offered updater stays the caller's.
    int InsertUpdater(KxUpdater* updater, int append);
    // Removes and destroys the updater registered for the target; 0 when there is none.
    int DeleteUpdater(KxObject* target);
    // Tells every updater in list order; stops with 0 at the first that answers 0 (or a null item).
    //
    // Updaters may register and remove updaters while they are told: the walk tells the entries that
    // were registered when it began and are still registered when their turn comes, each once.
    // Updaters removed meanwhile are destroyed when the outermost walk ends.
    int UpdateAll(KxObject* source, unsigned short code, KxObject* object);

    // Destroys the updater unless the keep-items flag is set, whatever the list's other flags say.
    int DeleteItem(KxListKey key, KxListItem item) override;

private:
    void ReleaseRemoved();

    unsigned short wWalking = 0;
    std::vector<KxUpdater*> oRemoved;
};
