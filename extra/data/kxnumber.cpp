/*
 * Implements numeric data once, as a template over the value type, with thin integer and double
 * classes on top. A value travels as text, through the object's own conversion text, or as a file
 * record of value, length byte and conversion text. FindConversion is the gate: SetFormat accepts
 * nothing it rejects, and rendering, scanning and the one-byte length rely on that.
 * KX_DATA_NOT_OWNED here tells whether cpFormat must be left alone or is a heap copy to delete.
 */
#include <kx/extra/data/kxfloat.h>
#include <kx/extra/data/kxinteger.h>

#include <kx/core/object/kxformat.h>
#include <kx/core/object/kxlist.h>
#include <kx/core/object/kxstrutl.h>

#include <windows.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>

namespace {

constexpr std::size_t MOST_FORMAT_CHARS = 255; // its length is stored in one byte
constexpr std::size_t TEXT_SIZE = 1024;        // the widest value a valid conversion can produce, and more
constexpr int MOST_DIGITS = 2;                 // of a width or a precision

// Holds what differs between the value types. There is no general definition, so another type
// fails to compile until it gets its own entry.
template <class Number> struct Kind;
template <> struct Kind<std::int32_t> {
    static constexpr const char* letters = "diuoxX";
    static constexpr const char* sizes = "l";
    static constexpr const char* initial_format = "%ld";
};
template <> struct Kind<double> {
    static constexpr const char* letters = "eEfgG";
    static constexpr const char* sizes = "lL";
    static constexpr const char* initial_format = "%lf";
};

// One conversion found in a conversion text: its letter, whether it is sized l, and where it lies.
struct Conversion {
    char letter = 0;
    bool is_long = false;
    // Start is at the percent sign and end one past the letter: 0 and 6 in "%8.2lf m".
    std::size_t start = 0;
    std::size_t end = 0;
};

std::size_t SkipDigits(const char* text, std::size_t at) {
    std::size_t digits = 0;
    while (std::isdigit(static_cast<unsigned char>(text[at + digits])))
        ++digits;
    return digits;
}

// The single conversion of a valid conversion text for the kind; none (letter 0) when the text holds
// no conversion, more than one, or one of another kind.
template <class Number> Conversion FindConversion(const char* text) {
    Conversion found;
    const std::size_t length = std::strlen(text);
    if (length > MOST_FORMAT_CHARS)
        return {};
    for (std::size_t at = 0; at < length; ++at) {
        if (text[at] != '%')
            continue;
        // A doubled percent sign is literal text and takes no argument, so both characters are
        // passed over.
        if (text[at + 1] == '%') {
            ++at;
            continue;
        }
        // A second conversion would need a second argument, and Format passes just one.
        if (found.letter)
            return {};
        Conversion conversion{.start = at};
        ++at;
        // strchr also finds the terminator, so the end of the text is tested first, here and
        // below.
        while (text[at] && std::strchr("-+ #0", text[at]))
            ++at;
        std::size_t digits = SkipDigits(text, at);
        // "%12ld" passes and "%123ld" does not, which bounds the length of rendered text.
        if (digits > MOST_DIGITS)
            return {};
        at += digits;
        if (text[at] == '.') {
            digits = SkipDigits(text, ++at);
            if (digits > MOST_DIGITS)
                return {};
            at += digits;
        }
        if (text[at] && std::strchr(Kind<Number>::sizes, text[at]))
            conversion.is_long = text[at++] == 'l';
        // Also refuses "%s", "%n" and a "*" width, which would expect other arguments than the one
        // value.
        if (!text[at] || !std::strchr(Kind<Number>::letters, text[at]))
            return {};
        conversion.letter = text[at];
        conversion.end = at + 1;
        // The index rests on the letter, so the loop's increment moves past it.
        found = conversion;
    }
    return found;
}

template <class Number> bool IsValidFormat(const char* text) {
    return FindConversion<Number>(text).letter != 0;
}

// Scans the text with the conversion text's literal parts around a conversion of the C library that
// reads the widest value of the kind.
template <class Number> bool Scan(const char* format, const char* text, Number& value) {
    const Conversion conversion = FindConversion<Number>(format);
    if (!conversion.letter)
        return false;
    // Only the literal text around the conversion is kept; flags, width and precision are dropped,
    // so "%08lX units" scans as "%llx units".
    const std::string before(format, conversion.start);
    const std::string after(format + conversion.end);
    if constexpr (std::is_integral_v<Number>) {
        const bool is_signed = conversion.letter == 'd' || conversion.letter == 'i';
        const char letter = conversion.letter == 'X' ? 'x' : conversion.letter;
        const std::string scan = before + "%ll" + letter + after;
        unsigned long long bits = 0;
        long long signed_value = 0;
        // The result counts conversions, so a mismatch in the literal text after the number does
        // not fail the scan.
        if (std::sscanf(text, scan.c_str(), is_signed ? static_cast<void*>(&signed_value) : &bits) < 1)
            return false;
        // Both kinds end up in the same 64 bits, which are then cut to size: 70000 read through
        // "%d" keeps its low 16 bits and becomes 4464, while "%ld" keeps 70000.
        if (is_signed)
            bits = static_cast<unsigned long long>(signed_value);
        // A conversion without size stands for a 16-bit int.
        value = conversion.is_long ? static_cast<std::int32_t>(static_cast<std::uint32_t>(bits))
                : is_signed        ? static_cast<std::int16_t>(bits)
                                   : static_cast<std::uint16_t>(bits);
        return true;
    } else {
        // Scanning a double needs the l, and this conversion reads fixed and exponent notation
        // alike, whatever letter renders the value.
        const std::string scan = before + "%lf" + after;
        return std::sscanf(text, scan.c_str(), &value) >= 1;
    }
}

template <class Number> void WriteValue(unsigned char* out, Number value) {
    using Bits = std::conditional_t<sizeof(Number) == 8, std::uint64_t, std::uint32_t>;
    // Shifting the bits out puts the lowest byte first whatever the machine's byte order: the
    // integer 258 is stored as 2, 1, 0, 0.
    auto bits = std::bit_cast<Bits>(value);
    for (std::size_t i = 0; i < sizeof bits; ++i, bits >>= 8)
        out[i] = static_cast<unsigned char>(bits);
}

template <class Number> Number ReadValue(const unsigned char* in) {
    using Bits = std::conditional_t<sizeof(Number) == 8, std::uint64_t, std::uint32_t>;
    Bits bits = 0;
    // Runs from the highest byte down, the reverse of WriteValue; the decrement sits in the test
    // because i is unsigned.
    for (std::size_t i = sizeof bits; i-- > 0;)
        bits = static_cast<Bits>(bits << 8 | in[i]);
    return std::bit_cast<Number>(bits);
}

bool IsText(const KxFormat& format) {
    return format.GetID() == CF_TEXT || format.GetID() == KX_FORMAT_DEFAULT;
}

char* CopyText(const char* text, std::size_t length) {
    auto* copy = new (std::nothrow) char[length + 1];
    if (copy) {
        std::memcpy(copy, text, length);
        copy[length] = '\0';
    }
    return copy;
}

} // namespace

// The first conversion text is a constant, and the flag keeps ReleaseFormat from deleting it.
template <class Number>
KxNumericData<Number>::KxNumericData(unsigned short type, Number value)
    : KxRenderableData(type, KX_DATA_NOT_OWNED), nValue(value), cpFormat(Kind<Number>::initial_format) {}

template <class Number>
KxNumericData<Number>::KxNumericData(const KxNumericData& other)
    : KxRenderableData(other), nValue(other.nValue), cpFormat(nullptr) {
    TakeFormat(other);
}

template <class Number> KxNumericData<Number>::~KxNumericData() {
    ReleaseFormat();
}

template <class Number> KxNumericData<Number>& KxNumericData<Number>::operator=(const KxNumericData& other) {
    if (this == &other)
        return *this;
    // Must run before the flags are replaced, since they say whether the old text is deleted.
    ReleaseFormat();
    wFlags = other.wFlags;
    nValue = other.nValue;
    TakeFormat(other);
    return *this;
}

template <class Number> void KxNumericData<Number>::ReleaseFormat() {
    if (!(wFlags & KX_DATA_NOT_OWNED))
        delete[] cpFormat;
    cpFormat = nullptr;
}

template <class Number> void KxNumericData<Number>::TakeFormat(const KxNumericData& other) {
    // A text the other does not own is shared as a pointer, so it must outlive both objects.
    cpFormat = other.cpFormat;
    if (other.wFlags & KX_DATA_NOT_OWNED)
        return;
    // The copy keeps its own text, so that each releases only its own.
    if (char* copy = CopyText(other.cpFormat, std::strlen(other.cpFormat))) {
        cpFormat = copy;
    } else {
        // Without memory for a copy the constant default stands in, flagged so that it is not
        // deleted.
        cpFormat = Kind<Number>::initial_format;
        AddFlags(KX_DATA_NOT_OWNED);
    }
}

template <class Number> int KxNumericData<Number>::SetFormat(const char* format) {
    if (!format || !IsValidFormat<Number>(format))
        return 0;
    // Copied before the old text goes, so a failed allocation changes nothing and the caller may
    // even pass the object's current text.
    char* copy = CopyText(format, std::strlen(format));
    if (!copy)
        return 0;
    ReleaseFormat();
    cpFormat = copy;
    RemoveFlags(KX_DATA_NOT_OWNED);
    return 1;
}

template <class Number> std::uint32_t KxNumericData<Number>::Format(char* text, std::uint32_t size) const {
    if constexpr (std::is_integral_v<Number>)
        return static_cast<std::uint32_t>(KxFrmtStrN(text, size, cpFormat, static_cast<int>(nValue)));
    else
        return static_cast<std::uint32_t>(KxFrmtStrN(text, size, cpFormat, nValue));
}

template <class Number> int KxNumericData<Number>::IsRenderable(const KxFormat& format) {
    return IsText(format) || format.GetID() == KX_FORMAT_FILE;
}

template <class Number> std::uint32_t KxNumericData<Number>::GetLen(const KxFormat& format) {
    if (IsText(format)) {
        char text[TEXT_SIZE];
        // The text must be rendered to learn its length; with the terminator, 42 through "%ld"
        // gives 3.
        return Format(text, sizeof text) + 1;
    }
    if (format.GetID() == KX_FORMAT_FILE)
        return static_cast<std::uint32_t>(VALUE_SIZE + 1 + std::strlen(cpFormat));
    return 0;
}

template <class Number>
std::uint32_t KxNumericData<Number>::GetData(void* buffer, std::uint32_t max, const KxFormat& format) {
    unsigned char record[TEXT_SIZE];
    std::uint32_t length = 0;
    if (IsText(format)) {
        length = Format(reinterpret_cast<char*>(record), sizeof record) + 1;
    } else if (format.GetID() == KX_FORMAT_FILE) {
        const std::size_t format_length = std::strlen(cpFormat);
        WriteValue(record, nValue);
        record[VALUE_SIZE] = static_cast<unsigned char>(format_length);
        std::memcpy(record + VALUE_SIZE + 1, cpFormat, format_length);
        length = static_cast<std::uint32_t>(VALUE_SIZE + 1 + format_length);
    }
    // Another format leaves length 0 and copies nothing. A smaller max cuts the result, and cut
    // text has no terminator.
    const std::uint32_t count = std::min(length, max);
    std::memcpy(buffer, record, count);
    return count;
}

template <class Number>
std::uint32_t KxNumericData<Number>::SetData(const void* data, std::uint32_t len, const KxFormat& format) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (IsText(format)) {
        char text[SCANNED_CHARS + 1] = {};
        const std::size_t length =
            data ? strnlen(static_cast<const char*>(data), std::min(len, SCANNED_CHARS)) : 0;
        std::memcpy(text, data, length);
        Number value{};
        // Empty or unreadable text leaves the value as it was.
        if (!length || !Scan(cpFormat, text, value))
            return 0;
        SetValue(value);
        return static_cast<std::uint32_t>(length + 1);
    }
    // The length byte must lie inside the data before it is read; the whole record is checked
    // after that.
    if (format.GetID() != KX_FORMAT_FILE || !data || len < VALUE_SIZE + 1)
        return 0;
    const std::uint32_t format_length = bytes[VALUE_SIZE];
    const std::uint32_t record_length = VALUE_SIZE + 1 + format_length;
    if (len < record_length)
        return 0;
    // A length of 0 keeps the conversion text already set.
    if (format_length) {
        const auto* text = reinterpret_cast<const char*>(bytes + VALUE_SIZE + 1);
        // A zero byte inside the stored text would shorten it as a C string, so such a record is
        // refused.
        if (strnlen(text, format_length) != format_length)
            return 0;
        const std::string stored(text, format_length);
        if (!SetFormat(stored.c_str()))
            return 0;
    }
    // Comes last, so a record with a bad conversion text changes neither value nor text.
    SetValue(ReadValue<Number>(bytes));
    return record_length;
}

template <class Number> void* KxNumericData<Number>::GetDataPtr(const KxFormat&) {
    return nullptr;
}

template <class Number> int KxNumericData<Number>::Clear(int) {
    nValue = 0;
    RemoveFlags(KX_DATA_MODIFIED);
    return 1;
}

template <class Number> void KxNumericData<Number>::Display(const char* prefix) {
    char text[TEXT_SIZE];
    Format(text, sizeof text);
    DispObjectMsg("%s%s", prefix ? prefix : "", text);
}

// The members are defined in this source file, so these lines supply their code for both types;
// another type would need its own.
template class KxNumericData<std::int32_t>;
template class KxNumericData<double>;

KxInteger::KxInteger(std::int32_t value) : KxNumericData(KX_TYPE_INTEGER, value) {}

KxRenderableData* KxInteger::Dup() {
    return new KxInteger(*this);
}

const void* KxInteger::GetKey() {
    // Negative values key by their unsigned 32-bit pattern: -1 becomes 4294967295.
    return KxNumKey(static_cast<std::uint32_t>(nValue));
}

KxFloat::KxFloat(double value) : KxNumericData(KX_TYPE_FLOAT, value) {}

KxRenderableData* KxFloat::Dup() {
    return new KxFloat(*this);
}
