// Keeps a list from destroying the items it removes while one lives, then puts the list's own
// keep-items flag back as it was.
#pragma once

#include <kx/core/object/kxlist.h>

class KxKeepItems {
public:
    KxKeepItems(KxList& list, bool keep) : list_(list), kept_(list.HasFlags(KX_LIST_KEEP_ITEMS)) {
        if (keep)
            list.AddFlags(KX_LIST_KEEP_ITEMS);
    }
    ~KxKeepItems() {
        if (!kept_)
            list_.RemoveFlags(KX_LIST_KEEP_ITEMS);
    }
    KxKeepItems(const KxKeepItems&) = delete;
    KxKeepItems& operator=(const KxKeepItems&) = delete;

private:
    KxList& list_;
    bool kept_;
};
