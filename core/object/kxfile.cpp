/*
 * Wraps a C stream with a file name and an open mode, and stores typed values in a form that does
 * not depend on the machine. Constructors settle the name first and open afterwards if a mode is
 * given; Open closes any earlier stream, and the destructor closes the last one. The typed loads
 * and saves rest on LoadBytes and SaveBytes, which succeed only for the full byte count. Strings
 * are written as a variable-length count followed by their characters, without terminator. Loaders
 * can ask HasBytes whether a stored count is plausible before allocating for it.
 */
#include <kx/core/object/kxfile.h>

#include <kx/core/object/kxformat.h>
#include <kx/core/object/kxstrutl.h>

#include <win/tempfile.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <new>

namespace {

constexpr std::uint32_t kPieceSize = 1024;
// Five groups of 7 bits hold 35 bits, enough for any 32-bit length; four would hold just 28.
constexpr unsigned kMaxLengthBytes = 5;

// The part of a name after its last directory separator.
char* FileNamePart(char* name) {
    char* part = name;
    for (char* c = name; *c; ++c)
        if (*c == '/' || *c == '\\')
            part = c + 1;
    return part;
}

bool HasDriveLetter(const char* name) {
    return ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')) && name[1] == ':';
}

// Device names ("COM1:") keep their form; plain names and names with a drive take extensions.
bool TakesExtension(const char* name) {
    return HasDriveLetter(name) || !std::strchr(name, ':');
}

} // namespace

// A null name asks for a temporary file. Mode 0 leaves the file closed, which the constructor with
// an extension relies on.
KxFile::KxFile(const char* name, unsigned short mode, KxModule* module)
    : KxObject(KX_TYPE_FILE), opModule(module) {
    if (name)
        SetName(name);
    else
        MakeTempName();
    if (mode)
        Open(mode);
}

// Delegates with mode 0 because the name must be complete before the file is opened.
KxFile::KxFile(const char* name, const char* extension, int replaceExtension, unsigned short mode,
               KxModule* module)
    : KxFile(name, 0, module) {
    if (extension && TakesExtension(caName)) {
        // The search starts after the last separator, so a dot in a directory name does not count:
        // "a.b/list" has no extension yet. It finds the first dot, so replacing the extension of
        // "x.tar.gz" leaves "x" before the new one is appended.
        char* dot = std::strchr(FileNamePart(caName), '.');
        if (dot && replaceExtension)
            *dot = '\0';
        if (!dot || replaceExtension)
            KxApndLimStr(caName, extension, NAME_SIZE);
    }
    if (mode)
        Open(mode);
}

// Takes over a stream that is already open: the mode is just recorded, and the destructor will
// close the stream.
KxFile::KxFile(std::FILE* stream, const char* name, unsigned short mode, KxModule* module)
    : KxObject(KX_TYPE_FILE), fpStream(stream), wMode(mode), opModule(module) {
    if (name)
        SetName(name);
}

KxFile::~KxFile() {
    Close();
    caName[0] = '\0';
}

void KxFile::Display(const char* prefix) {
    DispObjectMsg("%scaName=%s, wMode=%04X", prefix ? prefix : "", caName, wMode);
}

void KxFile::SetName(const char* name) {
    KxCopyLimStr(caName, name, NAME_SIZE);
}

void KxFile::MakeTempName() {
    char name[KX_TEMP_NAME_SIZE];
    // With 0 as its number, GetTempFileName also creates the file, which is why a name that cannot
    // be kept is deleted below. In both failure cases caName is not set.
    if (!GetTempFileName(0, "KX", 0, name))
        return;
    if (std::strlen(name) >= NAME_SIZE) {
        // A cut name would be another file: give the temporary file up.
        KxDeleteFile(name);
        return;
    }
    SetName(name);
}

int KxFile::Open(unsigned short mode) {
    Close();
    wMode = mode;
    // A device name written with its colon ("COM1:") opens without it; a drive's colon stays.
    char name[NAME_SIZE];
    // The colon is cut from a copy, so caName keeps the name as given for Display and Delete.
    KxCopyStr(name, caName);
    char* colon = std::strchr(name, ':');
    // In "C:\x" the colon at index 1 belongs to the drive and the search goes on behind it; in
    // "COM1:" it is at index 4 and is cut, leaving "COM1".
    if (colon == name + 1)
        colon = std::strchr(colon + 1, ':');
    if (colon)
        *colon = '\0';
    fpStream = KxOpenFile(name, mode);
    return IsOpen();
}

int KxFile::Close() {
    // Returning early makes a second Close harmless, as when the destructor follows an explicit
    // one.
    if (!fpStream)
        return 0;
    int closed = KxCloseFile(fpStream);
    // Cleared whatever the close returned, so that the stream is never closed twice.
    fpStream = nullptr;
    return closed;
}

// Works by name and does not close a stream that is still open.
int KxFile::Delete() {
    return KxDeleteFile(caName);
}
int KxFile::Flush() {
    return KxFlushFile(fpStream);
}

unsigned short KxFile::Read(void* buffer, unsigned short n) {
    return KxReadFile(fpStream, buffer, n);
}
unsigned short KxFile::Write(const void* buffer, unsigned short n) {
    return KxWriteFile(fpStream, buffer, n);
}
std::int32_t KxFile::GetPos() {
    return KxGetFilePos(fpStream);
}
std::int32_t KxFile::SetPos(std::int32_t offset, unsigned short origin) {
    return KxSetFilePos(fpStream, offset, origin);
}
std::int32_t KxFile::GetLen() {
    return KxGetFileLen(fpStream);
}
std::int32_t KxFile::SetLen(std::int32_t length) {
    return KxSetFileLen(fpStream, length);
}

int KxFile::GetChr() {
    return KxGetFileChr(fpStream);
}
int KxFile::GetBlk(void* buffer, unsigned short n) {
    return KxGetFileBlk(fpStream, buffer, n);
}
int KxFile::GetStr(char* buffer, unsigned short n) {
    return KxGetFileStr(fpStream, buffer, n);
}
int KxFile::PutBlk(const void* buffer, unsigned short n) {
    return KxPutFileBlk(fpStream, buffer, n);
}
int KxFile::PutChrs(int c, unsigned short n) {
    return KxPutFileChrs(fpStream, c, n);
}
int KxFile::PutChr(int c) {
    return KxPutFileChr(fpStream, c);
}
int KxFile::PutStr(const char* text) {
    return KxPutFileStr(fpStream, text);
}

int KxFile::FrmtPutStr(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    KxFrmtStrListN(text, sizeof text, format, args);
    va_end(args);
    return KxPutFileStr(fpStream, text);
}

int KxFile::LoadBytes(void* data, std::uint32_t n) {
    // A zero count succeeds without touching data, which may then be null. After a short read the
    // result is 0, but the position has moved and part of data may be overwritten.
    return fpStream && (n == 0 || std::fread(data, 1, n, fpStream) == n);
}

int KxFile::SaveBytes(const void* data, std::uint32_t n) {
    // SaveString depends on the zero case when its text is null.
    return fpStream && (n == 0 || std::fwrite(data, 1, n, fpStream) == n);
}

namespace {

// Shifting takes the bytes by value, not by memory layout, so the file is the same on any host:
// 0x1234 is stored as 34 12.
template <class Unsigned> void EncodeLittleEndian(Unsigned value, unsigned char* bytes) {
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

template <class Unsigned> Unsigned DecodeLittleEndian(const unsigned char* bytes) {
    Unsigned value = 0;
    // Each byte is widened to the full type before the shift; as a plain int it could not be moved
    // up 56 bits for a 64-bit value.
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
        value = static_cast<Unsigned>(value | static_cast<Unsigned>(Unsigned(bytes[i]) << (8 * i)));
    return value;
}

} // namespace

// Every fixed-width primitive stores the bits of its value as an unsigned integer of the same width.
#define KX_FILE_PRIMITIVE(Name, Type, Unsigned)                                                              \
    int KxFile::Load##Name(Type& value) {                                                                    \
        unsigned char bytes[sizeof(Unsigned)];                                                               \
        if (!LoadBytes(bytes, sizeof bytes))                                                                 \
            return 0;                                                                                        \
        Unsigned bits = DecodeLittleEndian<Unsigned>(bytes);                                                 \
        std::memcpy(&value, &bits, sizeof value);                                                            \
        return 1;                                                                                            \
    }                                                                                                        \
    int KxFile::Save##Name(Type value) {                                                                     \
        Unsigned bits;                                                                                       \
        std::memcpy(&bits, &value, sizeof bits);                                                             \
        unsigned char bytes[sizeof(Unsigned)];                                                               \
        EncodeLittleEndian(bits, bytes);                                                                     \
        return SaveBytes(bytes, sizeof bytes);                                                               \
    }

// Each line defines one load and save pair. The value is assigned only after all its bytes were
// read, so a failed load leaves it unchanged. Copying bits instead of converting keeps signs and
// fractions: -2 as a short is stored as FE FF, and 1.0 as a float as 00 00 80 3F.
KX_FILE_PRIMITIVE(Byte, unsigned char, std::uint8_t)
KX_FILE_PRIMITIVE(Bool, short, std::uint16_t)
KX_FILE_PRIMITIVE(Int, short, std::uint16_t)
KX_FILE_PRIMITIVE(Word, unsigned short, std::uint16_t)
KX_FILE_PRIMITIVE(Coord, short, std::uint16_t)
KX_FILE_PRIMITIVE(Long, std::int32_t, std::uint32_t)
KX_FILE_PRIMITIVE(DblWord, std::uint32_t, std::uint32_t)
KX_FILE_PRIMITIVE(Float, float, std::uint32_t)
KX_FILE_PRIMITIVE(Double, double, std::uint64_t)

#undef KX_FILE_PRIMITIVE

int KxFile::LoadPtr(std::uint32_t& marker) {
    return LoadDblWord(marker);
}
// An address is useless in a later run, so only 1 for an object or 0 for null is stored; what it
// points to must be saved separately.
int KxFile::SavePtr(const void* pointer) {
    return SaveDblWord(pointer ? 1 : 0);
}

// Reads groups of 7 bits, highest first; a set top bit means that another byte follows. The bytes
// 82 2C give 2, then 2 * 128 + 44 = 300. A failed read, or a fifth byte that still announces
// another, gives KX_BAD_LENGTH.
std::uint32_t KxFile::LoadLength() {
    std::uint32_t value = 0;
    for (unsigned i = 0; i < kMaxLengthBytes; ++i) {
        unsigned char byte;
        if (!LoadByte(byte))
            return KX_BAD_LENGTH;
        value = value * 128 + (byte & 0x7F);
        if (!(byte & 0x80))
            return value;
    }
    return KX_BAD_LENGTH;
}

int KxFile::SaveLength(std::uint32_t length) {
    unsigned char bytes[kMaxLengthBytes];
    unsigned count = 0;
    do {
        // Groups are produced lowest first, so the array is filled from its end, and just the
        // final byte lacks the continuation bit. For 300, 2C goes to index 4 and 82 to index 3,
        // and two bytes are written from index 3. The loop runs at least once, so 0 takes one
        // byte.
        bytes[kMaxLengthBytes - 1 - count] = static_cast<unsigned char>((length & 0x7F) | (count ? 0x80 : 0));
        length >>= 7;
        ++count;
    } while (length);
    return SaveBytes(bytes + kMaxLengthBytes - count, count);
}

int KxFile::LoadString(char* buffer, std::uint32_t size) {
    std::uint32_t length = LoadLength();
    // A length equal to size is refused too, because the terminator needs a byte. After a refusal
    // the file stands at the string's first character.
    if (length == KX_BAD_LENGTH || length >= size)
        return 0;
    buffer[length] = '\0';
    return LoadBytes(buffer, length);
}

int KxFile::LoadString(char* buffer) {
    const std::uint32_t length = LoadLength();
    if (length == KX_BAD_LENGTH || !HasBytes(length))
        return 0;
    buffer[length] = '\0';
    return LoadBytes(buffer, length);
}

int KxFile::SaveString(const char* text) {
    // Null is stored like an empty string, so loading cannot tell the two apart.
    std::uint32_t length = text ? KxGetStrLen(text) : 0;
    return SaveLength(length) && SaveBytes(text, length);
}

// On success the caller owns the text and must release it with delete[]; on failure text is null.
int KxFile::LoadStringPtr(char*& text) {
    text = nullptr;
    std::uint32_t length = LoadLength();
    // Tests the stored length against the file before memory of that size is requested.
    if (length == KX_BAD_LENGTH || !HasBytes(length))
        return 0;
    // Widening before adding 1 keeps the sum from wrapping in 32 bits where size_t is larger.
    char* loaded = new (std::nothrow) char[std::size_t(length) + 1];
    if (!loaded)
        return 0;
    loaded[length] = '\0';
    if (!LoadBytes(loaded, length)) {
        delete[] loaded;
        return 0;
    }
    text = loaded;
    return 1;
}

// Transfers the block in pieces of at most 1024 bytes, so 2500 bytes go as 1024, 1024 and 452. The
// pieces leave no mark in the file, and a failure keeps those already read.
int KxFile::LoadFarBlk(void* block, std::uint32_t n) {
    auto* bytes = static_cast<unsigned char*>(block);
    for (std::uint32_t done = 0; done < n; done += kPieceSize)
        if (!LoadBytes(bytes + done, std::min(kPieceSize, n - done)))
            return 0;
    return 1;
}

int KxFile::SaveFarBlk(const void* block, std::uint32_t n) {
    const auto* bytes = static_cast<const unsigned char*>(block);
    for (std::uint32_t done = 0; done < n; done += kPieceSize)
        if (!SaveBytes(bytes + done, std::min(kPieceSize, n - done)))
            return 0;
    return 1;
}

// Measures what is left by seeking to the end and back; without the return the next load would
// start at the end. At position 90 of a 100-byte file, 10 bytes pass and 11 do not. On a stream
// that cannot seek, 1 is no promise that the bytes exist.
int KxFile::HasBytes(std::uint32_t n) {
    if (!fpStream)
        return 0;
    long pos = std::ftell(fpStream);
    if (pos < 0 || std::fseek(fpStream, 0, SEEK_END) != 0)
        return 1; // not seekable: the reads themselves tell
    long end = std::ftell(fpStream);
    std::fseek(fpStream, pos, SEEK_SET);
    return end >= pos && static_cast<unsigned long>(end - pos) >= n;
}

const char* KxFile::GetErrLocStr(const char* name, std::int32_t offset) {
    // One static buffer serves every call, so the returned text lasts only until the next one. The
    // extra 32 bytes are for the words and the offset around the name.
    static char location[NAME_SIZE + 32];
    KxFrmtStrN(location, sizeof location, "at offset %lX in file %s", offset, name ? name : "");
    return location;
}
