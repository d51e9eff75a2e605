// The root of every framework class: type identifier, signature, persistence and diagnostics.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxtypes.h>

#include <cstdarg>
#include <cstdint>

class KxFile;

constexpr unsigned short KX_SIGNATURE_VALID = 0xA;
constexpr unsigned short KX_SIGNATURE_DELETED = 0x5;

class KXCORE_API KxObject {
public:
    KxObject() : KxObject(KX_TYPE_OBJECT) {}
    explicit KxObject(unsigned short type) : wObjHeader(MakeHeader(type)) {}
    virtual ~KxObject();

    virtual const char* GetObjectTypeStr() const;
    virtual int Load(KxFile* file);
    virtual int Save(KxFile* file);
    virtual void Error(const char* message, unsigned short line, const char* file);
    virtual void Display(const char* prefix);

    unsigned short GetType() const { return static_cast<unsigned short>(wObjHeader >> 6); }
    void SetType(unsigned short type) {
        wObjHeader = static_cast<unsigned short>((wObjHeader & 0x003F) | ((type & 0x03FF) << 6));
    }
    unsigned short GetSignature() const { return wObjHeader & 0x000F; }
    bool IsValid() const { return GetSignature() == KX_SIGNATURE_VALID; }
    bool IsDeleted() const { return GetSignature() == KX_SIGNATURE_DELETED; }
    unsigned short GetHeaderWord() const { return wObjHeader; }

    // 1 when `object` is live and of exactly the type `expected`; otherwise reports and returns 0.
    // Safe on a null, destroyed or overwritten object.
    static int AssertType(const KxObject* object, unsigned short expected, unsigned short line,
                          const char* file, const char* name);

    int Assert(int condition, unsigned short line, const char* file, const char* message) {
        if (!condition)
            Error(message, line, file);
        return condition;
    }

    // A message box with the object's type name as caption ("NULL_OBJECT" for a null object).
    void DispObjectMsg(const char* format, ...);
    static void DispObjectMsg(const KxObject* object, const char* format, ...);
    static void DispObjectMsgList(const KxObject* object, const char* format, va_list args);

protected:
    // The header word as stored: signature in bits 12-15, the reserved flags in bits 11 and 10,
    // the type identifier in bits 0-9.
    static unsigned short StoredHeader(unsigned short header);
    static unsigned short HeaderFromStored(unsigned short stored);

private:
    static unsigned short MakeHeader(unsigned short type) {
        return static_cast<unsigned short>(((type & 0x03FF) << 6) | KX_SIGNATURE_VALID);
    }
    // The base Error, for reports on objects whose virtual table cannot be trusted.
    static void ReportError(const KxObject* object, const char* message, unsigned short line,
                            const char* file);

    unsigned short wObjHeader;
};

// The name of a type identifier, composed in the library's one type-name buffer.
KXCORE_API const char* KxGetTypeName(unsigned short type);
