// Binary files with typed persistence primitives, and the same services on a bare stream.
//
// Every multi-byte value is stored least significant byte first, unaligned. Each primitive returns 1 on
// success and 0 on failure (a short read or write); a failed load leaves its destination partly filled.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxobject.h>

#include <cstdint>
#include <cstdio>

class KxModule;

enum : unsigned short {
    KX_FILE_READ = 0x01,
    KX_FILE_WRITE = 0x02,
    KX_FILE_APPEND = 0x04,
    KX_FILE_CREATE = 0x08,
    KX_FILE_BINARY = 0x10,
};

// The value LoadLength gives for a length that cannot be read.
constexpr std::uint32_t KX_BAD_LENGTH = 0xFFFFFFFF;

class KXCORE_API KxFile : public KxObject {
public:
    static constexpr unsigned short NAME_SIZE = 120;

    // A null name stands for a fresh temporary file in the session's temporary directory. The file is
    // opened when mode is nonzero.
    KxFile(const char* name, unsigned short mode, KxModule* module = nullptr);
    // As above, with `extension` (dot included) appended to a name without one, or replacing the name's
    // extension when replaceExtension is nonzero; names of devices ("COM1:") are left alone.
    KxFile(const char* name, const char* extension, int replaceExtension, unsigned short mode,
           KxModule* module = nullptr);
    // Wraps a stream that is already open; the file takes it over and closes it.
    KxFile(std::FILE* stream, const char* name, unsigned short mode, KxModule* module = nullptr);
    ~KxFile() override;

    KxFile(const KxFile&) = delete;
    KxFile& operator=(const KxFile&) = delete;

    void Display(const char* prefix) override;

    int Open(unsigned short mode);
    int Close();
    int Delete();
    int Flush();
    int IsOpen() const { return fpStream != nullptr; }
    std::FILE* GetPtr() const { return fpStream; }
    char* GetName() { return caName; }
    const char* GetName() const { return caName; }
    unsigned short GetMode() const { return wMode; }
    KxModule* GetModule() const { return opModule; }

    unsigned short Read(void* buffer, unsigned short n);
    unsigned short Write(const void* buffer, unsigned short n);
    std::int32_t GetPos();
    std::int32_t SetPos(std::int32_t offset, unsigned short origin);
    std::int32_t GetLen();
    std::int32_t SetLen(std::int32_t length);

    int GetChr();
    int GetBlk(void* buffer, unsigned short n);
    int GetStr(char* buffer, unsigned short n);
    int PutBlk(const void* buffer, unsigned short n);
    int PutChrs(int c, unsigned short n);
    int PutChr(int c);
    int PutStr(const char* text);
    int FrmtPutStr(const char* format, ...);

    int LoadByte(unsigned char& value);
    int SaveByte(unsigned char value);
    int LoadBool(short& value);
    int SaveBool(short value);
    int LoadInt(short& value);
    int SaveInt(short value);
    int LoadWord(unsigned short& value);
    int SaveWord(unsigned short value);
    int LoadCoord(short& value);
    int SaveCoord(short value);
    int LoadLong(std::int32_t& value);
    int SaveLong(std::int32_t value);
    int LoadDblWord(std::uint32_t& value);
    int SaveDblWord(std::uint32_t value);
    int LoadFloat(float& value);
    int SaveFloat(float value);
    int LoadDouble(double& value);
    int SaveDouble(double value);
    // A pointer is stored only as a presence marker: 0 for null, 1 otherwise. Loading gives the marker.
    int LoadPtr(std::uint32_t& marker);
    int SavePtr(const void* pointer);
    // A length in 7-bit groups, most significant first; KX_BAD_LENGTH when it cannot be read.
    std::uint32_t LoadLength();
    int SaveLength(std::uint32_t length);

    // A length followed by the characters. LoadString fails, reading nothing more, when the text and its
    // terminator would not fit in `size` bytes. Without a size the buffer is taken to hold the stored
    // length and its terminator, as the caller knows from the file's layout; the framework itself
    // always passes the size.
    int LoadString(char* buffer, std::uint32_t size);
    int LoadString(char* buffer);
    int SaveString(const char* text);
    // Allocates the text with new[]; the caller owns it. Null when the load fails.
    int LoadStringPtr(char*& text);
    int SaveStringPtr(const char* text) { return SaveString(text); }

    // Raw blocks of any size, moved in pieces of at most 1024 bytes.
    int LoadFarBlk(void* block, std::uint32_t n);
    int SaveFarBlk(const void* block, std::uint32_t n);

    // 1 when the file still holds at least n bytes after the current position. Callers ask before they
    // allocate room for a stored length, so that a corrupt length fails instead of exhausting memory.
    int HasBytes(std::uint32_t n);

    // "at offset %lX in file %s", in one static buffer that the next call overwrites.
    static const char* GetErrLocStr(const char* name, std::int32_t offset);
    const char* GetErrLocStr(std::int32_t offset) const { return GetErrLocStr(caName, offset); }
    const char* GetErrLocStr() { return GetErrLocStr(caName, GetPos()); }

private:
    void SetName(const char* name);
    void MakeTempName();
    int LoadBytes(void* data, std::uint32_t n);
    int SaveBytes(const void* data, std::uint32_t n);

    std::FILE* fpStream = nullptr;
    char caName[NAME_SIZE] = {};
    unsigned short wMode = 0;
    KxModule* opModule = nullptr;
};

// The same services on a bare stream.
KXCORE_API std::FILE* KxOpenFile(const char* name, unsigned short mode);
// The run-time mode string KxOpenFile gives fopen for `mode`, in a buffer of at least 4 bytes.
KXCORE_API const char* KxFileModeStr(unsigned short mode, char* out);
KXCORE_API unsigned short KxReadFile(std::FILE* stream, void* buffer, unsigned short n);
KXCORE_API unsigned short KxWriteFile(std::FILE* stream, const void* buffer, unsigned short n);
KXCORE_API int KxFlushFile(std::FILE* stream);
KXCORE_API int KxCloseFile(std::FILE* stream);
KXCORE_API int KxDeleteFile(const char* name);
KXCORE_API std::int32_t KxGetFilePos(std::FILE* stream);
KXCORE_API std::int32_t KxSetFilePos(std::FILE* stream, std::int32_t offset, unsigned short origin);
KXCORE_API std::int32_t KxGetFileLen(std::FILE* stream);
KXCORE_API std::int32_t KxSetFileLen(std::FILE* stream, std::int32_t length);
KXCORE_API int KxGetFileChr(std::FILE* stream);
KXCORE_API int KxGetFileBlk(std::FILE* stream, void* buffer, unsigned short n);
KXCORE_API int KxPutFileBlk(std::FILE* stream, const void* buffer, unsigned short n);
KXCORE_API int KxGetFileStr(std::FILE* stream, char* buffer, unsigned short n);
KXCORE_API int KxPutFileChrs(std::FILE* stream, int c, unsigned short n);
KXCORE_API int KxPutFileChr(std::FILE* stream, int c);
KXCORE_API int KxPutFileStr(std::FILE* stream, const char* text);
KXCORE_API int KxFrmtPutFileStr(std::FILE* stream, const char* format, ...);
