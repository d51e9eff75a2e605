// A data format: a Windows clipboard format, a registered format or one of the framework's own.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxobject.h>

// The framework's formats.
enum : unsigned short {
    KX_FORMAT_DEFAULT = 0x8001, // the object's natural in-memory representation
    KX_FORMAT_FILE = 0x8002,    // the representation written to files
    KX_FORMAT_LISTBOX = 0x8003, // the representation that fills a list box
};

class KXCORE_API KxFormat : public KxObject {
public:
    static constexpr unsigned short NAME_SIZE = 19;

    // The text format (CF_TEXT).
    KxFormat();
    explicit KxFormat(unsigned short id) : KxObject(KX_TYPE_FORMAT), wFormat(id) {}
    // Registers the name as a clipboard format; the identifier is 0 when that fails.
    explicit KxFormat(const char* name);

    unsigned short GetID() const { return wFormat; }

    // The registered name, else the table name (copied as strncpy does: a shorter name is padded with
    // zeros up to max, a longer one cut without terminator), else the number. With a null buffer the
    // library's static buffer is used with max 19; it stays terminated.
    char* GetFormatName(char* buffer, unsigned short max) const;

private:
    unsigned short wFormat;
};

// The library's constant formats.
extern KXCORE_API const KxFormat KX_FMT_NONE;    // 0
extern KXCORE_API const KxFormat KX_FMT_TEXT;    // CF_TEXT
extern KXCORE_API const KxFormat KX_FMT_BITMAP;  // CF_BITMAP
extern KXCORE_API const KxFormat KX_FMT_DEFAULT; // KX_FORMAT_DEFAULT
extern KXCORE_API const KxFormat KX_FMT_FILE;    // KX_FORMAT_FILE
extern KXCORE_API const KxFormat KX_FMT_LISTBOX; // KX_FORMAT_LISTBOX
