// A growable block of bytes in far memory, or a block of the caller's held by reference.
//
// Growth and shrinking go by a block size: a block that must grow is reallocated to the new length
// rounded down to the block size plus two blocks, and a large deletion gives memory back the same way.
#pragma once

#include <kx/extra/export.h>

#include <kx/core/object/kxrender.h>

#include <cstdint>

class KXEXTRA_API KxMemoryData : public KxRenderableData {
public:
    static constexpr unsigned short DEFAULT_BLOCK_SIZE = 512;

    // With data and a nonzero length: holds the caller's block (KX_DATA_REFERENCE) or a copy of it,
    // left empty when the copy cannot be allocated. Else empty.
    KxMemoryData(const void* data, std::uint32_t len, unsigned short flags)
        : KxMemoryData(KX_TYPE_MEMORYDATA, data, len, flags) {}
    KxMemoryData(const KxMemoryData& other);
    ~KxMemoryData() override;
    // Releases the own block as the destructor does, then takes the other's data as the copy does.
    KxMemoryData& operator=(const KxMemoryData& other);

    unsigned char* GetBlock() const { return lpData; }
    std::uint32_t GetBufLen() const { return dwBufLen; }
    unsigned short GetBlockSize() const { return wBlockSize; }

    KxRenderableData* Dup() override;
    // Releases the block (unless not owned or held by reference); 1.
    int Clear(int release) override;
    // The default and the file format.
    int IsRenderable(const KxFormat& format) override;
    // The first min(length, max) bytes, in any format.
    std::uint32_t GetData(void* buffer, std::uint32_t max, const KxFormat& format) override;
    void* GetDataPtr(const KxFormat& format) override;
    std::uint32_t GetLen(const KxFormat& format) override;
    // Clears, then takes the block as the constructor does; the new length (0 when a copy fails).
    std::uint32_t SetData(const void* data, std::uint32_t len, const KxFormat& format) override;
    void Display(const char* prefix) override;

    // Copies min(len, length - offset) bytes from offset; 0 when empty, for len 0 or offset past the end.
    std::uint32_t GetData(std::uint32_t offset, void* buffer, std::uint32_t len) const;
    // Inserts len bytes at offset, or with insert 0 writes them over the bytes there and extends the
    // block when they run past its end. An offset equal to the length appends. Returns len; 0 for
    // len 0, an offset past the end, or a length the block cannot grow to (the data then stays).
    std::uint32_t SetData(std::uint32_t offset, const void* data, std::uint32_t len, int insert);
    // Removes up to len bytes from offset; the count removed, 0 for an offset at or past the end.
    std::uint32_t DeleteData(std::uint32_t offset, std::uint32_t len);

protected:
    KxMemoryData(unsigned short type, const void* data, std::uint32_t len, unsigned short flags);

    // Whether the object releases its block.
    bool OwnsBlock() const { return !(wFlags & (KX_DATA_NOT_OWNED | KX_DATA_REFERENCE)); }

    unsigned char* lpData = nullptr;
    std::uint32_t dwLen = 0;
    std::uint32_t dwBufLen = 0;
    unsigned short wBlockSize = DEFAULT_BLOCK_SIZE;

private:
    void Take(const void* data, std::uint32_t len);
    void Release();
    // Room for at least `needed` bytes; false, with the data as it was, when there is none.
    bool Reserve(std::uint32_t needed);
    // The capacity that keeps `len` bytes: len rounded down to the block size, plus two blocks.
    std::uint64_t Rounded(std::uint32_t len) const;
};
