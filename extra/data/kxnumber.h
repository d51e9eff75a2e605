// A number that renders as text through a printf conversion of its own, and as a file record of the
// value, the conversion's length and the conversion text.
//
// The conversion text holds exactly one conversion of the number's kind (d i u o x X for integers,
// e E f g G for floating point, with flags, a width and a precision of at most two digits each, and
// an l, L or h size), with any plain text and %% around it. A text that does not is refused, so that
// no text from a file can make the formatting read or write anything but the value.
#pragma once

#include <kx/extra/export.h>

#include <kx/core/object/kxrender.h>

#include <cstdint>

template <class Number> class KXEXTRA_API KxNumericData : public KxRenderableData {
public:
    KxNumericData(const KxNumericData& other);
    ~KxNumericData() override;
    KxNumericData& operator=(const KxNumericData& other);

    Number GetValue() const { return nValue; }
    void SetValue(Number value) {
        nValue = value;
        AddFlags(KX_DATA_MODIFIED);
    }
    const char* GetFormat() const { return cpFormat; }
    // Takes an owned copy of the conversion text; 0, with the text unchanged, when it is not valid.
    int SetFormat(const char* format);

    // The text format, the default and the file format.
    int IsRenderable(const KxFormat& format) override;
    // As text: the formatted value and its terminator. In the file format: the value, least significant
    // byte first, the conversion's length as one byte and the conversion text.
    std::uint32_t GetLen(const KxFormat& format) override;
    // At most max bytes of what GetLen counts; a text cut short has no terminator.
    std::uint32_t GetData(void* buffer, std::uint32_t max, const KxFormat& format) override;
    // As text: scans at most 24 characters with the conversion, giving the text's length + 1, or 0 (the
    // value unchanged) when nothing converts. In the file format: the value, then the conversion when
    // its length is not 0; the record's length, or 0 for a short record or a refused conversion.
    std::uint32_t SetData(const void* data, std::uint32_t len, const KxFormat& format) override;
    void* GetDataPtr(const KxFormat& format) override;
    // The value 0, and the modified flag cleared.
    int Clear(int release) override;
    void Display(const char* prefix) override;

protected:
    KxNumericData(unsigned short type, Number value);

    Number nValue;
    const char* cpFormat;

private:
    static constexpr std::uint32_t VALUE_SIZE = sizeof(Number);
    static constexpr std::uint32_t SCANNED_CHARS = 24;

    // The value formatted with the conversion; the characters, terminator not counted.
    std::uint32_t Format(char* text, std::uint32_t size) const;
    void ReleaseFormat();
    // Installs the conversion text of another number: an owned text is copied, the constant shared.
    void TakeFormat(const KxNumericData& other);
};

extern template class KxNumericData<std::int32_t>;
extern template class KxNumericData<double>;
