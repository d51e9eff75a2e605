/*
 * Defines the library's constant formats and turns a format identifier into readable text.
 * GetFormatName tries three sources in turn: the name Windows holds for a registered format, the
 * two tables behind TableName, and last the decimal number.
 */
#include <kx/core/object/kxrenderfmt.h>

#include <kx/core/object/kxformat.h>

#include <win/clipboard.h>

#include <cstring>

// The cast selects the numeric constructor; a bare 0 would convert equally well to a null name
// pointer and be ambiguous.
const KxFormat KX_FMT_NONE(static_cast<unsigned short>(0));
const KxFormat KX_FMT_TEXT(static_cast<unsigned short>(CF_TEXT));
const KxFormat KX_FMT_BITMAP(static_cast<unsigned short>(CF_BITMAP));
const KxFormat KX_FMT_DEFAULT(KX_FORMAT_DEFAULT);
const KxFormat KX_FMT_FILE(KX_FORMAT_FILE);
const KxFormat KX_FMT_LISTBOX(KX_FORMAT_LISTBOX);

namespace {

const char* const clipboard_format_names[] = {
    "KX_FORMAT_DEFAULT", "TEXT", "BITMAP", "METAFILEPICT", "SYLK", "DIF", "TIFF",
    "OEMTEXT",           "DIB",  "PALETTE"};
const char* const framework_format_names[] = {"KX_FORMAT_DEFAULT", "KX_FORMAT_FILE", "KX_FORMAT_LISTBOX"};

const char* TableName(unsigned short id) {
    if (id <= CF_PALETTE)
        return clipboard_format_names[id];
    // The table starts at KX_FORMAT_DEFAULT: 0x8002 - 0x8001 gives index 1, the file format.
    if (id >= KX_FORMAT_DEFAULT && id <= KX_FORMAT_LISTBOX)
        return framework_format_names[id - KX_FORMAT_DEFAULT];
    return nullptr;
}

} // namespace

KxFormat::KxFormat() : KxFormat(static_cast<unsigned short>(CF_TEXT)) {}

KxFormat::KxFormat(const char* name) : KxFormat(static_cast<unsigned short>(RegisterClipboardFormat(name))) {}

char* KxFormat::GetFormatName(char* buffer, unsigned short max) const {
    // Only 19 bytes are ever filled, so the twentieth stays zero and ends a name that strncpy cut.
    static char static_name[NAME_SIZE + 1];
    if (!buffer) {
        buffer = static_name;
        max = NAME_SIZE;
    }
    if (max == 0)
        return buffer;
    if (wFormat && GetClipboardFormatName(wFormat, buffer, max))
        return buffer;
    if (const char* name = TableName(wFormat))
        std::strncpy(buffer, name, max);
    else
        KxFrmtStrN(buffer, max, "%d", wFormat);
    return buffer;
}
