// Local heaps inside global segments, behind the Local* calls.
//
// A heap lives in its segment: the segment's word at offset 6 holds the offset of the heap's header,
// which is followed by the arenas in address order. Each arena starts with four words: the previous
// arena's offset with the two type bits (0 free, 1 fixed, 3 moveable), the next arena's offset, and
// two more (free arenas: the links of their free list; busy ones: the bytes asked for and the
// handle). The last arena is an empty busy one that is its own successor. Free arenas are kept in
// lists by size, so that an allocation finds one without walking the heap.
#pragma once

#include <win/memory.h>

namespace kx::platform {
namespace local_heap {

// The segment's word that holds the offset of its heap's header.
inline constexpr WORD heap_pointer_offset = 6;

// `locked`: calls on the heap may come from several threads (data segments).
bool init(WORD segment, UINT start, UINT end, bool locked);

HLOCAL allocate(WORD segment, UINT flags, UINT bytes);
HLOCAL reallocate(WORD segment, HLOCAL block, UINT bytes, UINT flags);
bool free(WORD segment, HLOCAL block);
void* lock(WORD segment, HLOCAL block);
bool unlock(WORD segment, HLOCAL block);
UINT size(WORD segment, HLOCAL block);
UINT flags(WORD segment, HLOCAL block);
HLOCAL handle(WORD segment, UINT offset);
UINT largest_free(WORD segment, UINT limit); // in bytes, at most `limit`

bool first_arena(LOCALARENA& arena, WORD segment);
bool next_arena(LOCALARENA& arena);

} // namespace local_heap
} // namespace kx::platform
