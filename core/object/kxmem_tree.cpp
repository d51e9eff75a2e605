#include "object/kxmem_tree.h"

#include "object/kxmem_manager.h"

#include <algorithm>
#include <cstdint>

// Each block keeps the largest class of either subtree itself, so that the searches and the updates
// read the blocks on their path only.
namespace kxmem {
namespace {

std::uint32_t priority(const KxMemBlock& block) {
    std::uint32_t hash = block.wSelector * 0x9E3779B1u;
    hash ^= hash >> 15;
    hash *= 0x85EBCA77u;
    return hash ^ hash >> 13;
}

BYTE subtree_class(const KxMemBlock& block) {
    return std::max({block.bFreeClass, block.bLeftClass, block.bRightClass});
}

BYTE subtree_class(const KxMemBlock* block) {
    return block ? subtree_class(*block) : 0;
}

// The parent's record of the subtree that `child` heads.
BYTE& class_slot(KxMemBlock& parent, const KxMemBlock& child) {
    return parent.opTreeLeft == &child ? parent.bLeftClass : parent.bRightClass;
}

// Passes a changed subtree class up the tree, as far as it changes anything.
void propagate(KxMemBlock& block) {
    for (KxMemBlock* at = &block; at->opTreeParent; at = at->opTreeParent) {
        BYTE& slot = class_slot(*at->opTreeParent, *at);
        BYTE now = subtree_class(*at);
        if (slot == now)
            return;
        slot = now;
    }
}

// The first block in order inside a subtree whose class is at least `units`; the subtree has one.
KxMemBlock* leftmost_fit(KxMemBlock& subtree, BYTE units) {
    KxMemBlock* at = &subtree;
    for (;;) {
        if (at->bLeftClass >= units)
            at = at->opTreeLeft;
        else if (at->bFreeClass >= units)
            return at;
        else
            at = at->opTreeRight;
    }
}

} // namespace

void BlockTree::replace_child(KxMemBlock* parent, const KxMemBlock& child, KxMemBlock* replacement) {
    if (!parent)
        root_ = replacement;
    else
        (parent->opTreeLeft == &child ? parent->opTreeLeft : parent->opTreeRight) = replacement;
    if (replacement)
        replacement->opTreeParent = parent;
}

// Lifts a block above its parent; the order stays, and so do the blocks under the grandparent.
void BlockTree::rotate_up(KxMemBlock& block) {
    KxMemBlock& parent = *block.opTreeParent;
    bool left = parent.opTreeLeft == &block;
    KxMemBlock* inner = left ? block.opTreeRight : block.opTreeLeft;
    BYTE inner_class = left ? block.bRightClass : block.bLeftClass;
    replace_child(parent.opTreeParent, parent, &block);
    if (left) {
        parent.opTreeLeft = inner;
        parent.bLeftClass = inner_class;
        block.opTreeRight = &parent;
        block.bRightClass = subtree_class(parent);
    } else {
        parent.opTreeRight = inner;
        parent.bRightClass = inner_class;
        block.opTreeLeft = &parent;
        block.bLeftClass = subtree_class(parent);
    }
    if (inner)
        inner->opTreeParent = &parent;
    parent.opTreeParent = &block;
}

void BlockTree::insert_before(KxMemBlock& block, KxMemBlock* successor) {
    block.opTreeLeft = block.opTreeRight = block.opTreeParent = nullptr;
    block.bLeftClass = block.bRightClass = 0;
    if (!successor) {
        root_ = &block;
        return;
    }
    KxMemBlock* parent = successor;
    if (!parent->opTreeLeft) {
        parent->opTreeLeft = &block;
    } else {
        parent = parent->opTreeLeft;
        while (parent->opTreeRight)
            parent = parent->opTreeRight;
        parent->opTreeRight = &block;
    }
    block.opTreeParent = parent;
    while (block.opTreeParent && priority(block) > priority(*block.opTreeParent))
        rotate_up(block);
    propagate(block);
}

void BlockTree::erase(KxMemBlock& block) {
    while (block.opTreeLeft && block.opTreeRight)
        rotate_up(priority(*block.opTreeLeft) > priority(*block.opTreeRight) ? *block.opTreeLeft
                                                                             : *block.opTreeRight);
    KxMemBlock* parent = block.opTreeParent;
    KxMemBlock* child = block.opTreeLeft ? block.opTreeLeft : block.opTreeRight;
    if (parent)
        class_slot(*parent, block) = subtree_class(child);
    replace_child(parent, block, child);
    if (parent)
        propagate(*parent);
    block.opTreeLeft = block.opTreeRight = block.opTreeParent = nullptr;
}

void BlockTree::set_class(KxMemBlock& block, BYTE free_class) {
    block.bFreeClass = free_class;
    propagate(block);
}

KxMemBlock* BlockTree::first_fit(KxMemBlock& from, BYTE units) const {
    if (subtree_class(root_) < units)
        return nullptr;
    if (from.bFreeClass >= units)
        return &from;
    if (from.bRightClass >= units)
        return leftmost_fit(*from.opTreeRight, units);
    for (KxMemBlock* at = &from; at->opTreeParent; at = at->opTreeParent) {
        KxMemBlock& parent = *at->opTreeParent;
        if (parent.opTreeLeft != at)
            continue; // the parent comes before
        if (parent.bFreeClass >= units)
            return &parent;
        if (parent.bRightClass >= units)
            return leftmost_fit(*parent.opTreeRight, units);
    }
    return leftmost_fit(*root_, units); // round the ring, before `from`
}

} // namespace kxmem
