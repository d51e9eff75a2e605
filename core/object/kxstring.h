// A string object: a zero-terminated text, owned or borrowed, that renders as text.
//
// With KX_DATA_REFERENCE the string keeps the pointers it is given instead of copying them. The string
// releases the copies it made itself, unless KX_DATA_NOT_OWNED is set when it would release one.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxrender.h>

class KxResID;

class KXCORE_API KxString : public KxRenderableData {
public:
    KxString() : KxString(nullptr, 0) {}
    KxString(const char* text, unsigned short flags) : KxString(KX_TYPE_STRING, text, flags) {}
    KxString(unsigned short type, const char* text, unsigned short flags);
    // Resource string GetResNum() of the library's own string table.
    explicit KxString(const KxResID& id);
    KxString(const KxString& other);
    ~KxString() override;
    // Releases the current text, then takes the other's flags and its text as SetString does.
    KxString& operator=(const KxString& other);

    // Keeps or copies the text; 0 when a copy could not be allocated (the text is then null).
    int SetString(const char* text);
    const char* GetString() const { return cpString; }

    void Display(const char* prefix) override;
    KxRenderableData* Dup() override;
    // With release 0 the text is dropped without being released: the caller keeps its buffer.
    int Clear(int release) override;
    // The text, or an empty text when there is none; never null.
    const void* GetKey() override;
    int IsRenderable(const KxFormat& format) override;
    // The text and its terminator, cut to max bytes. A string without text gives nothing, except in the
    // file format, where it is the empty text.
    std::uint32_t GetData(void* buffer, std::uint32_t max, const KxFormat& format) override;
    void* GetDataPtr(const KxFormat& format) override;
    std::uint32_t GetLen(const KxFormat& format) override;
    // Takes a fresh copy of the text in the block, up to its first zero or len bytes; the last byte taken
    // becomes the terminator. Returns the bytes taken.
    std::uint32_t SetData(const void* data, std::uint32_t len, const KxFormat& format) override;

private:
    void Release();
    // Takes a copy of `length` characters of `text`; 0 when it cannot be allocated.
    int TakeCopy(const char* text, std::uint32_t length);

    char* cpString = nullptr;
    bool blOwnCopy = false;
};
