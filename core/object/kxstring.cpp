/*
 * Holds one text either as the object's own heap copy or as a borrowed pointer, and serves it to
 * the base class's Save and Load as bytes with a terminator. blOwnCopy records that cpString came
 * from TakeCopy; together with KX_DATA_NOT_OWNED it decides whether Release frees the text.
 * SetString and SetData call Release before TakeCopy, which simply overwrites the pointer.
 */
#include <kx/core/object/kxstring.h>

#include <kx/core/app/kxlibrary.h>
#include <kx/core/object/kxdiag.h>
#include <kx/core/object/kxresid.h>
#include <kx/core/object/kxstrutl.h>

#include <win/clipboard.h>

#include <algorithm>
#include <cstring>
#include <new>

KxString::KxString(unsigned short type, const char* text, unsigned short flags)
    : KxRenderableData(type, flags) {
    SetString(text);
}

KxString::KxString(const KxResID& id) : KxString() {
    // No buffer is passed, so the text arrives in the library's shared static buffer; the flags
    // are 0, so SetString copies it out. Only the number in id is used.
    SetString(KxGetResString(id.GetResNum(), nullptr, 80, KxGetDLLModule1()));
}

KxString::KxString(const KxString& other) : KxRenderableData(other) {
    SetString(other.cpString);
}

KxString::~KxString() {
    Release();
}

KxString& KxString::operator=(const KxString& other) {
    if (this != &other) {
        // Must precede the flag change: Release reads KX_DATA_NOT_OWNED, which has to be the value
        // that applied to the old text.
        Release();
        wFlags = other.wFlags;
        SetString(other.cpString);
    }
    return *this;
}

void KxString::Release() {
    if (blOwnCopy && !(wFlags & KX_DATA_NOT_OWNED))
        delete[] cpString;
    cpString = nullptr;
    blOwnCopy = false;
}

int KxString::TakeCopy(const char* text, std::uint32_t length) {
    cpString = new (std::nothrow) char[std::size_t(length) + 1];
    if (!cpString)
        return 0;
    if (length)
        KxCopyMem(cpString, text, length);
    cpString[length] = '\0';
    blOwnCopy = true;
    return 1;
}

int KxString::SetString(const char* text) {
    AddFlags(KX_DATA_MODIFIED);
    Release();
    if (!text)
        return 1;
    if (wFlags & KX_DATA_REFERENCE) {
        cpString = const_cast<char*>(text);
        return 1;
    }
    return TakeCopy(text, KxGetStrLen(text));
}

void KxString::Display(const char* prefix) {
    DispObjectMsg("%s%s", prefix ? prefix : "", cpString ? cpString : "");
}

KxRenderableData* KxString::Dup() {
    return new KxString(*this);
}

int KxString::Clear(int release) {
    AddFlags(KX_DATA_MODIFIED);
    if (release)
        Release();
    cpString = nullptr;
    blOwnCopy = false;
    return 1;
}

const void* KxString::GetKey() {
    return cpString ? cpString : "";
}

int KxString::IsRenderable(const KxFormat& format) {
    const unsigned short id = format.GetID();
    return id == CF_TEXT || id == KX_FORMAT_DEFAULT || id == KX_FORMAT_FILE || id == KX_FORMAT_LISTBOX;
}

std::uint32_t KxString::GetData(void* buffer, std::uint32_t max, const KxFormat& format) {
    // GetLen reports 1 for a missing text, and Save accepts only a GetData result equal to that,
    // hence the empty text in the file format.
    const char* text = cpString ? cpString : format.GetID() == KX_FORMAT_FILE ? "" : nullptr;
    if (!text || max == 0)
        return 0;
    const std::uint32_t n = std::min(KxGetStrLen(text) + 1, max);
    KxCopyLimStr(static_cast<char*>(buffer), text, n);
    return n;
}

void* KxString::GetDataPtr(const KxFormat&) {
    return cpString;
}

std::uint32_t KxString::GetLen(const KxFormat&) {
    return (cpString ? KxGetStrLen(cpString) : 0) + 1;
}

// Copies even with KX_DATA_REFERENCE, so HandOver finds a different pointer and frees its block.
std::uint32_t KxString::SetData(const void* data, std::uint32_t len, const KxFormat&) {
    AddFlags(KX_DATA_MODIFIED);
    Release();
    const char* text = static_cast<const char*>(data);
    const char* zero = text ? static_cast<const char*>(std::memchr(text, 0, len)) : nullptr;
    // The bytes a, b, 0, c, d with len 5 give taken 3 and the text "ab"; as 3 is not len, Load
    // reports failure. The bytes a, b, c, d without a zero give taken 4 and the text "abc".
    const std::uint32_t taken = !text ? 0 : zero ? static_cast<std::uint32_t>(zero - text) + 1 : len;
    // The last byte taken is the terminator: a block without one loses its last character.
    if (!TakeCopy(text, taken ? taken - 1 : 0))
        return 0;
    return taken;
}
