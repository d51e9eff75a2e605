/*
 * Keeps a block of bytes with two lengths: dwLen counts the bytes in use and dwBufLen the room.
 * Take fills an empty object by copy or by reference, and Release empties it. Writes by offset get
 * their room from Reserve, which moves a caller's block into an own one when it must grow. The
 * ownership flags decide whether the block is freed, so they must change together with lpData.
 */
#include <kx/extra/data/kxmemdata.h>

#include <kx/core/object/kxmem.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Far blocks are sized by a signed 32-bit count.
constexpr std::uint64_t MOST_FAR_BYTES = std::numeric_limits<std::int32_t>::max();

unsigned char* AllocBlock(std::uint64_t len) {
    // A length above 2147483647 gives null, because the cast to a signed count would turn it
    // negative.
    return len > MOST_FAR_BYTES ? nullptr
                                : static_cast<unsigned char*>(KxAllocFarMem(static_cast<LONG>(len)));
}

} // namespace

KxMemoryData::KxMemoryData(unsigned short type, const void* data, std::uint32_t len, unsigned short flags)
    : KxRenderableData(type, flags) {
    Take(data, len);
}

KxMemoryData::KxMemoryData(const KxMemoryData& other)
    : KxRenderableData(other), wBlockSize(other.wBlockSize) {
    Take(other.lpData, other.dwLen);
}

KxMemoryData::~KxMemoryData() {
    Release();
}

KxMemoryData& KxMemoryData::operator=(const KxMemoryData& other) {
    if (this == &other)
        return *this;
    // Must run before the flags are replaced: the old flags decide whether the old block is freed.
    Release();
    wFlags = other.wFlags;
    wBlockSize = other.wBlockSize;
    Take(other.lpData, other.dwLen);
    return *this;
}

void KxMemoryData::Take(const void* data, std::uint32_t len) {
    // Expects an object already emptied, since lpData is overwritten without freeing; the early
    // returns leave it empty.
    if (!data || len == 0)
        return;
    if (wFlags & KX_DATA_REFERENCE) {
        lpData = static_cast<unsigned char*>(const_cast<void*>(data));
    } else {
        lpData = AllocBlock(len);
        if (!lpData)
            return;
        std::memcpy(lpData, data, len);
    }
    dwLen = dwBufLen = len;
}

void KxMemoryData::Release() {
    if (lpData && OwnsBlock())
        KxFreeFarMem(lpData);
    // Reset so that the destructor does not free the block again after Clear.
    lpData = nullptr;
    dwLen = dwBufLen = 0;
}

KxRenderableData* KxMemoryData::Dup() {
    return new KxMemoryData(*this);
}

int KxMemoryData::Clear(int) {
    AddFlags(KX_DATA_MODIFIED);
    Release();
    return 1;
}

int KxMemoryData::IsRenderable(const KxFormat& format) {
    return format.GetID() == KX_FORMAT_DEFAULT || format.GetID() == KX_FORMAT_FILE;
}

std::uint32_t KxMemoryData::GetData(void* buffer, std::uint32_t max, const KxFormat&) {
    if (!lpData)
        return 0;
    const std::uint32_t count = std::min(dwLen, max);
    std::memcpy(buffer, lpData, count);
    return count;
}

void* KxMemoryData::GetDataPtr(const KxFormat&) {
    return lpData;
}

std::uint32_t KxMemoryData::GetLen(const KxFormat&) {
    return dwLen;
}

std::uint32_t KxMemoryData::SetData(const void* data, std::uint32_t len, const KxFormat&) {
    // Frees an own block before Take copies, so data must not point into it.
    Clear(1);
    Take(data, len);
    AddFlags(KX_DATA_MODIFIED);
    return dwLen;
}

std::uint32_t KxMemoryData::GetData(std::uint32_t offset, void* buffer, std::uint32_t len) const {
    if (!lpData || len == 0 || offset >= dwLen)
        return 0;
    // With 10 bytes held, offset 8 and len 5 give 2 bytes.
    const std::uint32_t count = std::min(len, dwLen - offset);
    std::memcpy(buffer, lpData + offset, count);
    return count;
}

std::uint64_t KxMemoryData::Rounded(std::uint32_t len) const {
    // At block size 512, 1000 bytes give (1 + 2) * 512 = 1536. The 64-bit product cannot wrap for
    // lengths near the 32-bit limit.
    return (std::uint64_t{len} / wBlockSize + 2) * wBlockSize;
}

bool KxMemoryData::Reserve(std::uint32_t needed) {
    // Enough room is enough whoever owns the block, so a write that fits goes straight into a
    // caller's block.
    if (dwBufLen >= needed)
        return true;
    // A first block holds exactly what is asked for; a growing one is rounded.
    const std::uint64_t size = dwBufLen == 0 ? needed : std::min(Rounded(needed), MOST_FAR_BYTES);
    if (size < needed)
        return false;
    unsigned char* block = nullptr;
    // lpData is replaced only after success, so a failed reallocation leaves the old block in use.
    if (dwBufLen && OwnsBlock()) {
        block = static_cast<unsigned char*>(KxReallocFarMem(lpData, static_cast<LONG>(size)));
    } else if ((block = AllocBlock(size))) {
        // A block of the caller's is never resized: the data moves into one of the object's own.
        if (dwLen)
            std::memcpy(block, lpData, dwLen);
        // With these flags left set, Release would not free the new block.
        RemoveFlags(KX_DATA_NOT_OWNED | KX_DATA_REFERENCE);
    }
    if (!block)
        return false;
    lpData = block;
    dwBufLen = static_cast<std::uint32_t>(size);
    return true;
}

std::uint32_t KxMemoryData::SetData(std::uint32_t offset, const void* data, std::uint32_t len, int insert) {
    if (len == 0 || offset > dwLen)
        return 0;
    // With 10 bytes held, 5 bytes at offset 8 make 15 when inserted and max(10, 13) = 13 when
    // written over.
    const std::uint64_t new_len =
        insert ? std::uint64_t{dwLen} + len : std::max<std::uint64_t>(dwLen, std::uint64_t{offset} + len);
    if (new_len > std::numeric_limits<std::uint32_t>::max())
        return 0;
    if (!Reserve(static_cast<std::uint32_t>(new_len)))
        return 0;
    AddFlags(KX_DATA_MODIFIED);
    // Opens the gap before the copy fills it; the ranges can overlap, hence memmove.
    if (insert && offset < dwLen)
        std::memmove(lpData + offset + len, lpData + offset, dwLen - offset);
    std::memcpy(lpData + offset, data, len);
    dwLen = static_cast<std::uint32_t>(new_len);
    return len;
}

std::uint32_t KxMemoryData::DeleteData(std::uint32_t offset, std::uint32_t len) {
    if (offset >= dwLen || len == 0)
        return 0;
    len = std::min(len, dwLen - offset);
    // Clear zeroes dwLen, so the count returned is the clamped len.
    if (len == dwLen) {
        Clear(1);
        return len;
    }
    std::memmove(lpData + offset, lpData + offset + len, dwLen - offset - len);
    AddFlags(KX_DATA_MODIFIED);
    dwLen -= len;
    // Small deletions keep their room. At block size 512, cutting 3000 bytes from a full block of
    // 4000 leaves 1000 and shrinks the room to 1536.
    if (len > wBlockSize && OwnsBlock()) {
        const auto target = static_cast<std::uint32_t>(std::min(Rounded(dwLen), MOST_FAR_BYTES));
        if (dwBufLen > target) {
            // A block that cannot shrink keeps its room.
            if (auto* block =
                    static_cast<unsigned char*>(KxReallocFarMem(lpData, static_cast<LONG>(target)))) {
                lpData = block;
                dwBufLen = target;
            }
        }
    }
    return len;
}

void KxMemoryData::Display(const char* prefix) {
    // Zeroed, so bytes past the end of short data show as 00.
    unsigned char head[16] = {};
    GetData(0, head, sizeof head);
    DispObjectMsg("%slpData=%08lX\ndwLen=%ld\ndwBufLen=%ld\nwFlags=%04X\n[0..15]=\n"
                  "%02x %02x %02x %02x\n%02x %02x %02x %02x\n%02x %02x %02x %02x\n%02x %02x %02x %02x\n",
                  prefix ? prefix : "", MAKELONG(OFFSETOF(lpData), SELECTOROF(lpData)), dwLen, dwBufLen,
                  wFlags, head[0], head[1], head[2], head[3], head[4], head[5], head[6], head[7], head[8],
                  head[9], head[10], head[11], head[12], head[13], head[14], head[15]);
}
