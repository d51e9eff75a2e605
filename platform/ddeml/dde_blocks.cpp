/*
 * Packs the payloads of DDE messages into global memory blocks and unpacks them into copies, so
 * that callers work on bytes of their own and not on shared memory. Data and advise blocks start
 * alike, with a flags word and a format word; data blocks carry their data after that. GlobalSize
 * may report more than was asked for, so the exact size of a data block is noted in the session
 * when it is made, consulted when it is read and dropped in free_block.
 */
#include "ddeml/dde_blocks.h"

#include "kernel/session.h"

#include <dde.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>

namespace kx::platform::ddeml {
namespace {

constexpr std::size_t header_size = offsetof(DDEDATA, Value);
// DDEADVISE's flags
constexpr WORD advise_deferred = 0x4000;
constexpr WORD advise_ack_required = 0x8000;

// The exact sizes of the data blocks this library made, with the rounded size each had, so that a
// handle freed by another program and handed out again is not taken for one of them.
struct MadeBlocks {
    struct Made {
        std::size_t size;
        DWORD rounded;
    };
    std::map<WORD, Made> by_handle;
};

MadeBlocks& made_blocks() {
    return session_local<MadeBlocks>();
}

HGLOBAL make_block(std::size_t size, auto&& fill) {
    // At least one byte is asked for, so that size 0 still gives memory to lock. The zero fill
    // matters too: make_commands_block relies on it for its terminator.
    HGLOBAL block =
        GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, DWORD(std::max<std::size_t>(size, 1)));
    if (!block)
        return block;
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    fill(bytes);
    GlobalUnlock(block);
    return block;
}

// The block's bytes, copied; none for a stale handle.
std::optional<std::vector<BYTE>> block_bytes(HGLOBAL block) {
    const DWORD size = block ? GlobalSize(block) : 0;
    if (!size)
        return std::nullopt;
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
    if (!bytes)
        return std::nullopt;
    std::vector<BYTE> copy(bytes, bytes + size);
    GlobalUnlock(block);
    return copy;
}

// Low byte first, so 0x8000 lies in memory as 00 80. The caller makes sure that at + 1 is still
// inside.
WORD read_word(const std::vector<BYTE>& bytes, std::size_t at) {
    return WORD(bytes[at] | bytes[at + 1] << 8);
}

void write_word(BYTE* to, WORD value) {
    to[0] = LOBYTE(value);
    to[1] = HIBYTE(value);
}

} // namespace

HGLOBAL make_data_block(WORD flags, UINT format, const BYTE* data, std::size_t size) {
    HGLOBAL block = make_block(header_size + size, [&](BYTE* bytes) {
        write_word(bytes, flags);
        write_word(bytes + 2, format);
        if (size)
            std::memcpy(bytes + header_size, data, size);
    });
    // With 5 data bytes the block is 9 long; if GlobalSize says 16, a reader without this note
    // would take 12 bytes for data. Assigning replaces an older note under the same handle value.
    if (block)
        made_blocks().by_handle[block.value()] = {size, GlobalSize(block)};
    return block;
}

std::optional<DataBlock> read_data_block(HGLOBAL block) {
    auto bytes = block_bytes(block);
    if (!bytes || bytes->size() < header_size)
        return std::nullopt;
    std::size_t size = bytes->size() - header_size;
    auto& made = made_blocks().by_handle;
    if (auto found = made.find(block.value()); found != made.end()) {
        // The note counts only while the block has the rounded size it was made with; otherwise
        // all that follows the header is data.
        if (found->second.rounded == bytes->size() && found->second.size <= size)
            size = found->second.size;
    }
    DataBlock result{read_word(*bytes, 0), read_word(*bytes, 2), {}};
    result.bytes.assign(bytes->begin() + header_size, bytes->begin() + std::ptrdiff_t(header_size + size));
    return result;
}

HGLOBAL make_advise_block(const AdviseOptions& options) {
    return make_block(header_size, [&](BYTE* bytes) {
        write_word(bytes, WORD((options.deferred ? advise_deferred : 0) |
                               (options.ack_required ? advise_ack_required : 0)));
        write_word(bytes + 2, options.format);
    });
}

std::optional<AdviseOptions> read_advise_block(HGLOBAL block) {
    auto bytes = block_bytes(block);
    if (!bytes || bytes->size() < header_size)
        return std::nullopt;
    const WORD flags = read_word(*bytes, 0);
    return AdviseOptions{bool(flags & advise_deferred), bool(flags & advise_ack_required),
                         read_word(*bytes, 2)};
}

HGLOBAL make_commands_block(const BYTE* data, std::size_t size) {
    // The 6 bytes of [Open] get a block of 7 whose last byte stays zero, and no data at all gives
    // a single zero byte.
    const bool terminated = size && data[size - 1] == 0;
    return make_block(size + (terminated ? 0 : 1), [&](BYTE* bytes) {
        if (size)
            std::memcpy(bytes, data, size);
    });
}

std::optional<std::vector<BYTE>> read_commands_block(HGLOBAL block) {
    auto bytes = block_bytes(block);
    if (!bytes)
        return std::nullopt;
    auto end = std::find(bytes->begin(), bytes->end(), BYTE(0));
    if (end == bytes->end())
        bytes->push_back(0);
    else
        bytes->erase(end + 1, bytes->end());
    return bytes;
}

void free_block(HGLOBAL block) {
    if (!block)
        return;
    // The note goes too, since a later block may get the same handle value.
    made_blocks().by_handle.erase(block.value());
    GlobalFree(block);
}

} // namespace kx::platform::ddeml
