// The global blocks that DDE messages carry: data (WM_DDE_DATA, WM_DDE_POKE), advise options and
// execute commands. Blocks come from other programs too, so reading one trusts nothing in it.
#pragma once

#include <win/types.h>

#include <optional>
#include <vector>

namespace kx::platform::ddeml {

// The header word's flags of DDEDATA and DDEPOKE.
constexpr WORD block_response = 0x1000;
constexpr WORD block_release = 0x2000;
constexpr WORD block_ack_required = 0x8000;

struct DataBlock {
    WORD flags = 0;
    UINT format = 0;
    std::vector<BYTE> bytes;
};

// A moveable shared block: header word, format, then the data. 0 when no memory is left.
HGLOBAL make_data_block(WORD flags, UINT format, const BYTE* data, std::size_t size);
// Its contents; none for a block that is no such block. A block that this library made gives back
// its data's exact size, any other the whole block after the header (blocks are rounded up).
std::optional<DataBlock> read_data_block(HGLOBAL block);

struct AdviseOptions {
    bool deferred = false;
    bool ack_required = false;
    UINT format = 0;
};
HGLOBAL make_advise_block(const AdviseOptions& options);
std::optional<AdviseOptions> read_advise_block(HGLOBAL block);

// Commands of WM_DDE_EXECUTE: a text ending in its zero byte, added when the data has none.
HGLOBAL make_commands_block(const BYTE* data, std::size_t size);
// The commands up to and with their first zero byte (one is added to a block without).
std::optional<std::vector<BYTE>> read_commands_block(HGLOBAL block);

// Frees a block that this library made or was given, forgetting its exact size.
void free_block(HGLOBAL block);

} // namespace kx::platform::ddeml
