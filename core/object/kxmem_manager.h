// The memory manager of a task: small allocations carved out of 16 KB global segments, each with
// a local heap of its own. Every function here runs under the allocator lock.
#pragma once

#include "object/kxmem_tree.h"

#include <windows.h>

#include <cstddef>

class KxMemoryManager;

// One segment of a manager.
class KxMemBlock {
public:
    HGLOBAL hHandle;
    WORD wSelector;
    KxMemBlock* opNext;
    KxMemBlock* opPrev;
    WORD wCount; // live allocations

    BYTE bFreeClass; // 16-byte units of its largest free arena, as far as a request can need
    // Its place in the manager's BlockTree: its subtrees, with the largest bFreeClass of each.
    BYTE bLeftClass;
    BYTE bRightClass;
    KxMemBlock* opTreeLeft;
    KxMemBlock* opTreeRight;
    KxMemBlock* opTreeParent;

    KxMemoryManager* opManager;
    std::byte* lpBase;
};

class KxMemoryManager {
public:
    KxMemBlock* opFirstBlock;
    KxMemBlock* opLastBlock;
    WORD wOwner; // the task's stack segment
    KxMemoryManager* opNext;

    bool blLive;
    kxmem::BlockTree oTree; // the blocks in list order, round the ring
};

namespace kxmem {

KxMemoryManager* find_manager(WORD owner);
KxMemoryManager* make_manager(WORD owner); // null when there is no room for one
void destroy_manager(KxMemoryManager& manager);
KxMemoryManager* first_manager();

void* sub_allocate(KxMemoryManager& manager, std::size_t size); // null on failure
// Releases a sub-allocation; false when the selector belongs to no block.
bool sub_release(WORD selector, WORD offset);

} // namespace kxmem
