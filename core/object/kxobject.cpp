/*
 * Packs a type number and a four-bit signature into one header word and builds persistence, type
 * checks and message boxes on it. Construction marks the word valid and destruction marks it
 * deleted, so that a later check can tell live, destroyed and overwritten storage apart.
 * AssertType composes a message and hands it to ReportError, directly for a null or invalid object
 * and through the virtual Error for a live one of the wrong type. Type names share one static
 * buffer, so a name must be copied out before the next is asked for.
 */
#include <kx/core/object/kxobject.h>

#include "object/kxstatic.h"
#include <kx/core/app/kxlibrary.h>
#include <kx/core/object/kxdiag.h>
#include <kx/core/object/kxfile.h>
#include <kx/core/object/kxformat.h>
#include <kx/core/object/kxmsgbox.h>
#include <kx/core/object/kxstrutl.h>

#include <windows.h>

namespace {

// Types in this range have their names in string resources, numbered from type_name_base: type 1
// is string 3001 and type 143 is string 3143.
constexpr unsigned short first_named_type = 1;
constexpr unsigned short last_named_type = 143;
constexpr unsigned short type_name_base = 3000;
constexpr std::size_t message_size = 512;
constexpr std::size_t assert_message_size = 240;
constexpr std::size_t object_message_size = 1024;

char type_name_buffer[32];

// Appends a type name to a message: names share one buffer, so each is copied out at once.
void append_type_name(char* message, std::size_t size, unsigned short type) {
    KxApndLimStr(message, KxGetTypeName(type), static_cast<std::uint32_t>(size));
}

void append(char* message, std::size_t size, const char* text) {
    KxApndLimStr(message, text, static_cast<std::uint32_t>(size));
}

} // namespace

// Tries the library's string resources first and composes a name from the number when that yields
// nothing. The returned pointer stays the same from call to call, so a second call overwrites the
// first name.
const char* KxGetTypeName(unsigned short type) {
    if (type >= first_named_type && type <= last_named_type) {
        KxModule* library = KxGetDLLModule1();
        KxStaticStrBuf()[0] = '\0'; // a missing string leaves the buffer as it was
        char* name = KxGetResString(static_cast<unsigned short>(type_name_base + type), nullptr, 80, library);
        // Without a library, or with an empty string, control falls through to the composed names
        // below.
        if (library && name[0]) {
            KxCopyLimStr(type_name_buffer, name, sizeof type_name_buffer);
            return type_name_buffer;
        }
    }
    // Within a range the offset from its start is printed, so KX_USER_BASE_OBJ + 5 reads
    // "KX_USER_BASE_OBJ+5".
    if (type >= KX_RESERVED_TYPES && type < KX_USER_BASE_OBJ)
        KxFrmtStrN(type_name_buffer, sizeof type_name_buffer, "KX_RESERVED_TYPES+%u",
                   type - KX_RESERVED_TYPES);
    else if (type >= KX_USER_BASE_OBJ)
        KxFrmtStrN(type_name_buffer, sizeof type_name_buffer, "KX_USER_BASE_OBJ+%u", type - KX_USER_BASE_OBJ);
    else
        KxFrmtStrN(type_name_buffer, sizeof type_name_buffer, "%u", type);
    return type_name_buffer;
}

// The destructor, the type check and the base error report run on storage whose object may have been
// destroyed or overwritten: telling those apart is their job, so the sanitizer's type check stays out.
#define KX_ON_ANY_STORAGE __attribute__((no_sanitize("vptr")))

// Virtual calls made from here reach KxObject's own versions, so the messages take the type name
// from the header word.
KX_ON_ANY_STORAGE KxObject::~KxObject() {
    switch (GetSignature()) {
    case KX_SIGNATURE_DELETED:
        DispObjectMsg("Deleting object which has been deleted already.");
        break;
    // Only the signature bits change: 0x004A (type 1, valid) becomes 0x0045, and the type can
    // still be named in a later report.
    case KX_SIGNATURE_VALID:
        // Written through a volatile lvalue: the mark must outlive the object in its storage.
        *static_cast<volatile unsigned short*>(&wObjHeader) =
            static_cast<unsigned short>((wObjHeader & 0xFFF0) | KX_SIGNATURE_DELETED);
        break;
    default:
        DispObjectMsg("Deleting corrupt object.");
        break;
    }
}

const char* KxObject::GetObjectTypeStr() const {
    return KxGetTypeName(GetType());
}

// Moves each field to its stored place without losing a bit. The header 0x005A has signature 0xA,
// the first flag set and type 1, and is stored as 0xA000 | 0x0800 | 1 = 0xA801.
unsigned short KxObject::StoredHeader(unsigned short header) {
    unsigned short signature = header & 0x000F;
    unsigned short first_flag = (header >> 4) & 1;
    unsigned short second_flag = (header >> 5) & 1;
    unsigned short type = header >> 6;
    return static_cast<unsigned short>((signature << 12) | (first_flag << 11) | (second_flag << 10) | type);
}

// The exact inverse of StoredHeader: 0xA801 gives back 0x0040 | 0x0010 | 0xA = 0x005A. A change to
// one layout must be made in both functions.
unsigned short KxObject::HeaderFromStored(unsigned short stored) {
    unsigned short signature = stored >> 12;
    unsigned short first_flag = (stored >> 11) & 1;
    unsigned short second_flag = (stored >> 10) & 1;
    unsigned short type = stored & 0x03FF;
    return static_cast<unsigned short>((type << 6) | (second_flag << 5) | (first_flag << 4) | signature);
}

int KxObject::Save(KxFile* file) {
    return file->SaveWord(StoredHeader(wObjHeader));
}

// A failed read leaves the header untouched. A successful one replaces the whole word, type
// included, and the result then tells whether the loaded signature is the valid one.
int KxObject::Load(KxFile* file) {
    unsigned short stored = 0;
    if (!file->LoadWord(stored))
        return 0;
    wObjHeader = HeaderFromStored(stored);
    return IsValid();
}

// Reads nothing of the object but its header word and makes no virtual call on it, so it can
// describe storage that no longer holds an object.
KX_ON_ANY_STORAGE void KxObject::ReportError(const KxObject* object, const char* message, unsigned short line,
                                             const char* file) {
    char text[message_size];
    KxFrmtStrN(text, sizeof text, "%s\n at line %u in file %s.\n\nAbort?", message, line, file);

    char caption[64];
    // Null is ruled out before the header is read. A deleted object still has its type bits,
    // whereas with an unknown signature they mean nothing, so the caption is fixed.
    if (!object) {
        KxCopyLimStr(caption, "Unknown (NULL pointer) object", sizeof caption);
    } else if (object->IsValid() || object->IsDeleted()) {
        KxCopyLimStr(caption, KxGetTypeName(object->GetType()), sizeof caption);
        append(caption, sizeof caption, object->IsValid() ? " Error" : " (deleted) Error");
    } else {
        KxCopyLimStr(caption, "Unknown (corrupted) object", sizeof caption);
    }

    KxMsgBox box(text, caption, MB_YESNO, nullptr, nullptr);
    // PostQuitMessage only queues the request, with exit code 1; control returns to the caller,
    // which must cope with going on.
    if (box.GetResult() == IDYES)
        PostQuitMessage(1);
}

void KxObject::Error(const char* message, unsigned short line, const char* file) {
    ReportError(this, message, line, file);
}

// The tests run in the order null, signature, type, because each relies on the one before. The
// type must match exactly: a KxErrorBox does not pass as KX_TYPE_MSGBOX, since its constructor
// changed the number.
KX_ON_ANY_STORAGE int KxObject::AssertType(const KxObject* object, unsigned short expected,
                                           unsigned short line, const char* file, const char* name) {
    char message[assert_message_size];
    if (!object) {
        KxCopyLimStr(message, "Null pointer:  ", sizeof message);
        append(message, sizeof message, name);
        append(message, sizeof message, ".\nExpected ");
        append_type_name(message, sizeof message, expected);
        append(message, sizeof message, ".");
        ReportError(nullptr, message, line, file);
        return 0;
    }
    if (!object->IsValid()) {
        KxCopyLimStr(message,
                     object->IsDeleted() ? "Deleted object:" : "Bad object signature:", sizeof message);
        append(message, sizeof message, name);
        append(message, sizeof message, ".\nExpected ");
        append_type_name(message, sizeof message, expected);
        // The number is printed in hexadecimal, so type 20 shows as 14. Four digits make 13
        // characters in all, which fit with the terminator.
        char number[16];
        KxFrmtStrN(number, sizeof number, " (%x).\nGot ", expected);
        append(message, sizeof message, number);
        append_type_name(message, sizeof message, object->GetType());
        append(message, sizeof message, ").");
        ReportError(object, message, line, file);
        return 0;
    }
    if (object->GetType() == expected)
        return 1;
    KxCopyLimStr(message, "Unexpected type for ", sizeof message);
    append(message, sizeof message, name);
    append(message, sizeof message, ".\nExpected ");
    append_type_name(message, sizeof message, expected);
    append(message, sizeof message, " - Got ");
    append_type_name(message, sizeof message, object->GetType());
    // The signature has proved valid, so the virtual Error can be called and a derived class may
    // report in its own way. The cast is needed because Error is not const.
    const_cast<KxObject*>(object)->Error(message, line, file);
    return 0;
}

// Both DispObjectMsg overloads end here and keep va_start and va_end to themselves. A non-null
// object is asked for its name through a virtual call, so it needs an intact virtual table, unlike
// in ReportError.
KX_ON_ANY_STORAGE void KxObject::DispObjectMsgList(const KxObject* object, const char* format, va_list args) {
    char text[object_message_size];
    KxFrmtStrListN(text, sizeof text, format, args);
    KxMsgBox box(text, object ? object->GetObjectTypeStr() : "NULL_OBJECT", MB_OK, nullptr, nullptr);
}

void KxObject::DispObjectMsg(const KxObject* object, const char* format, ...) {
    va_list args;
    va_start(args, format);
    DispObjectMsgList(object, format, args);
    va_end(args);
}

void KxObject::DispObjectMsg(const char* format, ...) {
    va_list args;
    va_start(args, format);
    DispObjectMsgList(this, format, args);
    va_end(args);
}

void KxObject::Display(const char* prefix) {
    // The prefix goes in as an argument, not as the format, so a percent sign in it is shown
    // literally.
    DispObjectMsg("%s", prefix ? prefix : "");
}
