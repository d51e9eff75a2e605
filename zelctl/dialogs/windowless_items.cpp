/*
 * Keeps items in a singly linked chain of global blocks, with links stored as 16-bit handles and 0
 * as the end. Only the first record's `last` is kept up to date, so appending needs no walk.
 * Records are locked just while they are read or changed, and a walk ends early at a record that
 * cannot be locked.
 */
#include "dialogs/windowless_items.h"

#include <cstring>

namespace zel {
namespace {

HGLOBAL block(WORD handle) {
    return HGLOBAL(handle);
}

} // namespace

bool append_item(HGLOBAL& first, const WindowlessItem& item) {
    HGLOBAL record = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(WindowlessItem));
    auto* added = record ? static_cast<WindowlessItem*>(GlobalLock(record)) : nullptr;
    if (!added) {
        GlobalFree(record);
        return false;
    }
    *added = item;
    // The caller's links are not taken over; the new record is the end of the chain.
    added->last = 0;
    added->next = 0;
    GlobalUnlock(record);
    if (!first) {
        first = record;
        return true;
    }
    auto* head = static_cast<WindowlessItem*>(GlobalLock(first));
    // A `last` of 0 means a single record, which is its own tail. Appending C to A, B sets A's
    // `last` to C and B's `next` to C.
    HGLOBAL tail = head->last ? block(head->last) : first;
    head->last = record.value();
    GlobalUnlock(first);
    auto* previous = static_cast<WindowlessItem*>(GlobalLock(tail));
    previous->next = record.value();
    GlobalUnlock(tail);
    return true;
}

void free_chain(HGLOBAL first) {
    for (HGLOBAL record = first; record;) {
        auto* item = static_cast<WindowlessItem*>(GlobalLock(record));
        if (!item)
            return;
        // Read before the block that holds it is freed.
        const HGLOBAL next = block(item->next);
        if (item->text)
            GlobalFree(block(item->text));
        GlobalUnlock(record);
        GlobalFree(record);
        record = next;
    }
}

void for_each_item(HGLOBAL first, const std::function<bool(WindowlessItem&)>& visit) {
    for (HGLOBAL record = first; record;) {
        auto* item = static_cast<WindowlessItem*>(GlobalLock(record));
        if (!item)
            return;
        const bool stop = visit(*item);
        const HGLOBAL next = block(item->next);
        GlobalUnlock(record);
        if (stop)
            return;
        record = next;
    }
}

HGLOBAL copy_text(const BYTE* text, std::size_t size) {
    if (size == 0)
        return HGLOBAL();
    // One byte more than the text, zeroed by the allocation, serves as its terminator.
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(size + 1));
    auto* bytes = copy ? static_cast<BYTE*>(GlobalLock(copy)) : nullptr;
    if (!bytes) {
        GlobalFree(copy);
        return HGLOBAL();
    }
    std::memcpy(bytes, text, size);
    GlobalUnlock(copy);
    return copy;
}

} // namespace zel
