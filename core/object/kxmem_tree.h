// The blocks of a memory manager as a tree in list order, read round the ring (the last block is
// followed by the first), each node knowing the largest free class in its subtree. It finds the
// first block from any block on that can serve a request without trying the blocks in between,
// in logarithmic time. A treap: a block's priority is a hash of its selector.
#pragma once

#include <windows.h>

class KxMemBlock;

namespace kxmem {

class BlockTree {
public:
    // Puts a block with its bFreeClass set just before `successor` round the ring; `successor` is
    // null only while the tree is empty.
    void insert_before(KxMemBlock& block, KxMemBlock* successor);
    void erase(KxMemBlock& block);
    void set_class(KxMemBlock& block, BYTE free_class);

    // The first block from `from` on, round the ring, whose class is at least `units`; null when
    // no block has one.
    KxMemBlock* first_fit(KxMemBlock& from, BYTE units) const;

private:
    void replace_child(KxMemBlock* parent, const KxMemBlock& child, KxMemBlock* replacement);
    void rotate_up(KxMemBlock& block);

    KxMemBlock* root_ = nullptr;
};

} // namespace kxmem
