/*
 * Moves an object's data between objects and files without knowing its layout: assignment, Save
 * and Load ask the virtual GetLen, GetData, GetDataPtr and SetData for the bytes and decide only
 * how these travel. Up to 256 bytes can pass through a stack buffer; more goes through a heap
 * block, which HandOver offers to SetData and then keeps or frees. The base versions of those
 * virtuals hold no data, so a derived class must override them together for the lengths they
 * report to agree.
 */
#include <kx/core/object/kxrender.h>

#include <kx/core/app/kxlibrary.h>
#include <kx/core/object/kxfile.h>

#include <memory>
#include <new>

namespace {

// Gives null instead of throwing when memory runs out, so callers must test the block before use.
std::unique_ptr<unsigned char[]> AllocBlock(std::uint32_t len) {
    return std::unique_ptr<unsigned char[]>(new (std::nothrow) unsigned char[len]);
}

} // namespace

KxRenderableData& KxRenderableData::operator=(const KxRenderableData& other) {
    if (this == &other)
        return *this;
    // The slots called are the application's: its data segment is current while they run.
    const unsigned short previous_segment = _KxSetDSFromSS();
    auto& source = const_cast<KxRenderableData&>(other);
    const std::uint32_t len = source.GetLen(KX_FMT_DEFAULT);
    // The flag tested is the target's own: in reference mode SetData may keep the pointer, so even
    // 100 bytes need a heap block that outlives this call.
    if (len > LOCAL_DATA_SIZE || (wFlags & KX_DATA_REFERENCE)) {
        if (auto block = AllocBlock(len); block && source.GetData(block.get(), len, KX_FMT_DEFAULT))
            HandOver(block.release(), len, KX_FMT_DEFAULT);
    } else if (len) {
        unsigned char buffer[LOCAL_DATA_SIZE];
        if (source.GetData(buffer, len, KX_FMT_DEFAULT) == len)
            SetData(buffer, len, KX_FMT_DEFAULT);
    }
    // Comes last so that SetData and HandOver run under the target's own flags; bits they set are
    // overwritten here.
    wFlags = other.wFlags;
    _KxSetDS(previous_segment);
    return *this;
}

int KxRenderableData::HandOver(unsigned char* block, std::uint32_t len, const KxFormat& format) {
    const bool taken = SetData(block, len, format) == len;
    // A SetData that copied leaves GetDataPtr pointing elsewhere, and the block would leak if it
    // were not freed here.
    if (!(taken && (wFlags & KX_DATA_REFERENCE) && GetDataPtr(format) == block))
        delete[] block;
    return taken;
}

KxRenderableData* KxRenderableData::Dup() {
    return new KxRenderableData(*this);
}
int KxRenderableData::Clear(int) {
    return 1;
}
const void* KxRenderableData::GetKey() {
    return nullptr;
}
void KxRenderableData::SetKey(const void*) {}

int KxRenderableData::IsRenderable(const KxFormat& format) {
    return format.GetID() == KX_FORMAT_DEFAULT || format.GetID() == KX_FORMAT_FILE;
}

std::uint32_t KxRenderableData::GetData(void*, std::uint32_t, const KxFormat&) {
    return 0;
}
void* KxRenderableData::GetDataPtr(const KxFormat&) {
    return nullptr;
}
std::uint32_t KxRenderableData::GetLen(const KxFormat&) {
    return 0;
}
std::uint32_t KxRenderableData::SetData(const void*, std::uint32_t, const KxFormat&) {
    return 0;
}

int KxRenderableData::Save(KxFile* file) {
    const std::uint32_t len = GetLen(KX_FMT_FILE);
    if (!(wFlags & KX_DATA_RAW) && !(KxObject::Save(file) && file->SaveDblWord(len)))
        return 0;
    if (len <= LOCAL_DATA_SIZE) {
        if (len == 0)
            return 1;
        unsigned char buffer[LOCAL_DATA_SIZE];
        // Outside raw mode the length is already in the file, so a shorter result must fail or
        // Load would read beyond this object's data.
        if (GetData(buffer, len, KX_FMT_FILE) != len)
            return 0;
        return file->PutBlk(buffer, static_cast<unsigned short>(len));
    }
    if (const void* data = GetDataPtr(KX_FMT_DEFAULT))
        return file->SaveFarBlk(data, len);
    auto block = AllocBlock(len);
    if (!block || GetData(block.get(), len, KX_FMT_FILE) != len)
        return 0;
    return file->SaveFarBlk(block.get(), len);
}

int KxRenderableData::Load(KxFile* file) {
    std::uint32_t len = 0;
    if (wFlags & KX_DATA_RAW) {
        // Raw mode stores no length, so the length of the whole file is used, and a negative
        // answer counts as failure.
        const std::int32_t file_len = file->GetLen();
        if (file_len < 0)
            return 0;
        len = static_cast<std::uint32_t>(file_len);
    } else if (!KxObject::Load(file) || !file->LoadDblWord(len)) {
        return 0;
    }
    if (len <= LOCAL_DATA_SIZE && !(wFlags & KX_DATA_REFERENCE)) {
        if (len == 0)
            return 1;
        unsigned char buffer[LOCAL_DATA_SIZE];
        return file->GetBlk(buffer, static_cast<unsigned short>(len)) &&
               SetData(buffer, len, KX_FMT_FILE) == len;
    }
    // A corrupt length must fail here, before room for it is allocated.
    if (!file->HasBytes(len))
        return 0;
    auto block = AllocBlock(len);
    if (!block || !file->LoadFarBlk(block.get(), len))
        return 0;
    return HandOver(block.release(), len, KX_FMT_FILE);
}

void KxRenderableData::Display(const char* prefix) {
    DispObjectMsg("%swFlags=%04X", prefix ? prefix : "", wFlags);
}
