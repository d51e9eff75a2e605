/*
 * Holds a text in one local heap block and keeps its length and usable size beside it, so that the
 * block need not be scanned at each use. An edit goes through replace, which first has reserve
 * make room and then shifts the tail and copies the new text in. adopt switches to a block made by
 * a caller and works out length and capacity afresh. The handle can change whenever the block
 * grows, so neither it nor a pointer into the text may be kept across a change.
 */
#include "user/controls/edit_store.h"

#include <algorithm>
#include <cstring>

namespace kx::platform::edit {
namespace {

constexpr UINT block_flags = LMEM_MOVEABLE;
constexpr int growth = 32; // bytes added beyond what a change needs, so that typing rarely moves the text

} // namespace

// The first byte asked for is the terminator of an empty text. If the instance's segment cannot
// supply it, a global block is set up as a local heap instead. If that fails too, handle_ stays
// null and valid() says so.
TextStore::TextStore(HINSTANCE instance) {
    segment_ = instance.value();
    handle_ = segment_ ? LocalAllocIn(segment_, block_flags | LMEM_ZEROINIT, 1) : HLOCAL();
    capacity_ = 1;
    if (handle_)
        return;
    own_segment_ = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 0x10000);
    segment_ = own_segment_.value();
    if (own_segment_ && LocalInit(segment_, 16, 0xFFFF))
        handle_ = LocalAllocIn(segment_, block_flags | LMEM_ZEROINIT, 1);
}

// The text block lies inside the segment, so it is freed before the segment is.
TextStore::~TextStore() {
    if (handle_)
        LocalFreeIn(segment_, handle_);
    if (own_segment_)
        GlobalFree(own_segment_);
}

std::string_view TextStore::text() const {
    auto* bytes = static_cast<const char*>(LocalLockIn(segment_, handle_));
    LocalUnlockIn(segment_, handle_);
    return bytes ? std::string_view(bytes, std::size_t(length_)) : std::string_view();
}

// Only the bytes asked for are the block's to use (LocalSize may say more).
bool TextStore::reserve(int bytes) {
    if (!handle_)
        return false;
    if (capacity_ >= bytes)
        return true;
    if (bytes > 0xFFFF)
        return false;
    // The spare bytes are a wish: when the heap cannot give them, the exact size is tried before
    // giving up. A need of 41 bytes first asks for 73, then for 41.
    UINT wanted = UINT(std::min(bytes + growth, 0xFFFF));
    HLOCAL moved = LocalReAllocIn(segment_, handle_, wanted, block_flags);
    if (!moved && wanted > UINT(bytes)) {
        wanted = UINT(bytes);
        moved = LocalReAllocIn(segment_, handle_, wanted, block_flags);
    }
    if (!moved)
        return false;
    handle_ = moved;
    capacity_ = int(wanted);
    return true;
}

// Replacing [2, 4) of "abcdef" with "XYZ" gives length 7: the tail "ef" moves from 4 to 5, then
// the new text fills 2 to 4. The new text must not be a view of this store, because growing or
// shifting would change it before it is copied.
bool TextStore::replace(int start, int end, std::string_view with) {
    start = std::clamp(start, 0, length_);
    end = std::clamp(end, start, length_);
    int new_length = length_ - (end - start) + int(with.size());
    if (!reserve(new_length + 1))
        return false;
    auto* bytes = static_cast<char*>(LocalLockIn(segment_, handle_));
    std::memmove(bytes + start + with.size(), bytes + end, std::size_t(length_ - end));
    std::memcpy(bytes + start, with.data(), with.size());
    bytes[new_length] = '\0';
    LocalUnlockIn(segment_, handle_);
    length_ = new_length;
    return true;
}

// A block that cannot be locked is ignored and the present text stays.
void TextStore::adopt(HLOCAL block) {
    auto* bytes = static_cast<const char*>(LocalLockIn(segment_, block));
    if (!bytes)
        return;
    UINT capacity = LocalSizeIn(segment_, block);
    length_ = int(strnlen(bytes, capacity));
    LocalUnlockIn(segment_, block);
    handle_ = block;
    capacity_ = length_ + 1; // what the caller asked for is unknown: the text and its terminator
}

} // namespace kx::platform::edit
