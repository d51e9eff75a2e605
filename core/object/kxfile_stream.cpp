// The file services on a bare stream.
#include <kx/core/object/kxfile.h>

#include <kx/core/object/kxformat.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>

// Writes the access letters and then "b" or "t" into out, at most three characters and a
// terminator. With read and write together, create outranks append: 0x0F gives "w+t", which
// empties the file, while 0x13 gives "r+b", which needs an existing one. A mode with neither read
// nor write gives null and leaves out untouched.
const char* KxFileModeStr(unsigned short mode, char* out) {
    const bool read = mode & KX_FILE_READ;
    const bool write = mode & KX_FILE_WRITE;
    const bool append = mode & KX_FILE_APPEND;
    const char* access = nullptr;
    if (read && write)
        access = (mode & KX_FILE_CREATE) ? "w+" : append ? "a+" : "r+";
    else if (read)
        access = "r";
    else if (write)
        access = append ? "a" : "w";
    if (!access)
        return nullptr;
    std::strcpy(out, access);
    std::strcat(out, (mode & KX_FILE_BINARY) ? "b" : "t");
    return out;
}

std::FILE* KxOpenFile(const char* name, unsigned short mode) {
    char access[4];
    if (!name || !KxFileModeStr(mode, access))
        return nullptr;
    return std::fopen(name, access);
}

unsigned short KxReadFile(std::FILE* stream, void* buffer, unsigned short n) {
    return stream ? static_cast<unsigned short>(std::fread(buffer, 1, n, stream)) : 0;
}

unsigned short KxWriteFile(std::FILE* stream, const void* buffer, unsigned short n) {
    return stream ? static_cast<unsigned short>(std::fwrite(buffer, 1, n, stream)) : 0;
}

int KxFlushFile(std::FILE* stream) {
    return stream && std::fflush(stream) == 0;
}
int KxCloseFile(std::FILE* stream) {
    return stream && std::fclose(stream) == 0;
}
int KxDeleteFile(const char* name) {
    return name && std::remove(name) == 0;
}

std::int32_t KxGetFilePos(std::FILE* stream) {
    return stream ? static_cast<std::int32_t>(std::ftell(stream)) : -1;
}

// The result is the position read back after the seek, not the seek's own status, so a caller
// learns whether it arrived by comparing positions.
std::int32_t KxSetFilePos(std::FILE* stream, std::int32_t offset, unsigned short origin) {
    if (!stream)
        return -1;
    std::fseek(stream, offset, origin);
    return KxGetFilePos(stream);
}

std::int32_t KxGetFileLen(std::FILE* stream) {
    if (!stream)
        return -1;
    // Measuring moves the stream to its end, so the position is kept here and restored before
    // returning.
    long pos = std::ftell(stream);
    std::fseek(stream, 0, SEEK_END);
    long length = std::ftell(stream);
    std::fseek(stream, pos, SEEK_SET);
    return static_cast<std::int32_t>(length);
}

std::int32_t KxSetFileLen(std::FILE*, std::int32_t) {
    return 0;
}

// A null stream gives -1, the value that also stands for end of file.
int KxGetFileChr(std::FILE* stream) {
    return stream ? std::fgetc(stream) : -1;
}

// Succeeds only when all n bytes arrive; a request for 0 bytes succeeds even without a stream.
int KxGetFileBlk(std::FILE* stream, void* buffer, unsigned short n) {
    return KxReadFile(stream, buffer, n) == n;
}

int KxPutFileBlk(std::FILE* stream, const void* buffer, unsigned short n) {
    return KxWriteFile(stream, buffer, n) == n;
}

int KxGetFileStr(std::FILE* stream, char* buffer, unsigned short n) {
    return stream && buffer && n && std::fgets(buffer, n, stream) != nullptr;
}

// Writes the run from one prefilled piece, so 200 characters go out as 81, 81 and 38. A failed
// piece ends the run, with the earlier pieces already handed to the stream.
int KxPutFileChrs(std::FILE* stream, int c, unsigned short n) {
    constexpr unsigned short kPiece = 81;
    char piece[kPiece + 1];
    std::memset(piece, c, kPiece);
    while (n) {
        unsigned short count = n > kPiece - 1 ? kPiece : n;
        if (!KxPutFileBlk(stream, piece, count))
            return 0;
        n = static_cast<unsigned short>(n - count);
    }
    return 1;
}

int KxPutFileChr(std::FILE* stream, int c) {
    return stream && std::fputc(c, stream) != EOF;
}

int KxPutFileStr(std::FILE* stream, const char* text) {
    if (!stream || !text)
        return 0;
    // Empty text counts as written, since 0 characters were asked for and 0 were accepted.
    const std::size_t length = std::strlen(text);
    return std::fwrite(text, 1, length, stream) == length;
}

// The text is built in a fixed buffer first, so at most 511 characters reach the stream and the
// rest is cut.
int KxFrmtPutFileStr(std::FILE* stream, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    KxFrmtStrListN(text, sizeof text, format, args);
    va_end(args);
    return KxPutFileStr(stream, text);
}
