// Data that can be given out or taken in a format, with a generic stored form.
//
// A stored object is its header word, a 32-bit length and that many bytes in the object's file format;
// in raw mode the file is the data alone.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxobject.h>
#include <kx/core/object/kxrenderfmt.h>

#include <cstdint>

// Bits of the flags word; 0x0010 and 0x0080 belong to derived classes.
enum : unsigned short {
    KX_DATA_MODIFIED = 0x0001,  // set by every change of the data
    KX_DATA_NOTIFY = 0x0002,    // tell dependents about changes
    KX_DATA_RAW = 0x0004,       // persistence stores the data bytes alone
    KX_DATA_NOT_OWNED = 0x0008, // the data is never released by the object
    KX_DATA_REFERENCE = 0x0020, // data handed in is held by pointer, not copied (and not owned)
};

class KXCORE_API KxRenderableData : public KxObject {
public:
    KxRenderableData(unsigned short type, unsigned short flags) : KxObject(type), wFlags(flags) {}
    // The other's type identifier and flags, and no data: derived classes copy their data themselves.
    KxRenderableData(const KxRenderableData& other) = default;
    // Copies the other's data in the default format through the two objects' own operations, then takes
    // the other's flags; the type identifier stays this object's own.
    KxRenderableData& operator=(const KxRenderableData& other);

    virtual KxRenderableData* Dup();
    virtual int Clear(int release);
    // What keyed containers compare.
    virtual const void* GetKey();
    virtual void SetKey(const void* key);
    virtual int IsRenderable(const KxFormat& format);
    // Copies at most max bytes of the data in the format; the count copied.
    virtual std::uint32_t GetData(void* buffer, std::uint32_t max, const KxFormat& format);
    // The data when it already lies contiguously in the format, else null.
    virtual void* GetDataPtr(const KxFormat& format);
    virtual std::uint32_t GetLen(const KxFormat& format);
    // Replaces the data from a block; the count taken (len on success).
    virtual std::uint32_t SetData(const void* data, std::uint32_t len, const KxFormat& format);

    int Load(KxFile* file) override;
    int Save(KxFile* file) override;
    void Display(const char* prefix) override;

    unsigned short GetFlags() const { return wFlags; }
    void SetFlags(unsigned short flags) { wFlags = flags; }
    bool HasFlags(unsigned short flags) const { return (wFlags & flags) == flags; }
    void AddFlags(unsigned short flags) { wFlags = static_cast<unsigned short>(wFlags | flags); }
    void RemoveFlags(unsigned short flags) { wFlags = static_cast<unsigned short>(wFlags & ~flags); }

protected:
    // Data up to this size moves through a local buffer; larger data through a block of its own.
    static constexpr std::uint32_t LOCAL_DATA_SIZE = 256;

    // Offers a block to SetData; the block is kept only when the object took it all and now points into
    // it, else it is released. 1 when SetData took `len` bytes.
    int HandOver(unsigned char* block, std::uint32_t len, const KxFormat& format);

    unsigned short wFlags;
};
