/*
 * Formats printf-style text into a caller's buffer, with integers of 16 bits unless marked long,
 * and with conversions of its own such as b for binary and r for packed fixed point. The public
 * functions all end in formatInto, which walks the format once, copies plain characters to Output
 * and turns each % sequence into a Conversion that selects a formatter. Arguments holds the single
 * reading position in the variable arguments, so reads must follow the format's order: starred
 * width, starred precision, then the value. Numbers and text reach emit as a Field, so that
 * padding is settled in one place.
 */
#include <kx/core/object/kxformat.h>

#include <win/memory.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Widths and precisions are 16-bit ints; longer digit runs saturate.
constexpr int kMaxFieldValue = 0x7FFF;
// An integer never has more digits than this, leading zeros included.
constexpr int kMaxIntegerDigits = 40;
// A double's exact decimal expansion ends within this many digits after the point (2^-1074), so digits
// asked beyond it are zeros and need no conversion.
constexpr int kMaxExactFractionDigits = 1074;
// The packed fixed-point value that stands for "no value".
constexpr double kNoValueMark = DBL_MAX;

// Where the characters go: at most size - 1 are stored, then a terminator (nothing at all for size 0).
class Output {
public:
    Output(char* out, std::size_t size) : out_(out), size_(size) {}

    void put(char c) {
        // Written as an addition because size_ - 1 would wrap around for size 0. The last byte
        // stays free for the terminator: size 4 stores three characters.
        if (stored_ + 1 < size_) {
            out_[stored_++] = c;
        }
        // Counts characters that found no room as well, which is the number the n conversion
        // reports.
        ++produced_;
    }
    void put(std::string_view text) {
        for (char c : text) {
            put(c);
        }
    }
    void repeat(char c, int count) {
        for (int i = 0; i < count; ++i) {
            put(c);
        }
    }
    // Forgets the stored text but keeps the produced count; terminate then leaves an empty string.
    void clear() { stored_ = 0; }
    void terminate() {
        if (size_ != 0) {
            out_[stored_] = '\0';
        }
    }
    std::size_t stored() const { return stored_; }
    std::size_t produced() const { return produced_; }

private:
    char* out_;
    std::size_t size_;
    std::size_t stored_ = 0;
    std::size_t produced_ = 0;
};

// The variable arguments, in a form that can be handed from function to function.
class Arguments {
public:
    // Works on a copy of the list, so the reads made here do not advance the caller's own list.
    explicit Arguments(va_list source) { va_copy(list_, source); }
    ~Arguments() { va_end(list_); }
    Arguments(const Arguments&) = delete;
    Arguments& operator=(const Arguments&) = delete;

    // Integer arguments arrive promoted to int; a plain conversion uses their low 16 bits.
    std::int16_t nextShort() { return static_cast<std::int16_t>(va_arg(list_, int)); }
    std::int32_t nextLong() { return static_cast<std::int32_t>(va_arg(list_, int)); }
    double nextDouble() { return va_arg(list_, double); }
    const char* nextString() { return va_arg(list_, const char*); }
    const void* nextPointer() { return va_arg(list_, const void*); }
    std::int16_t* nextCountPointer() { return va_arg(list_, std::int16_t*); }

private:
    va_list list_;
};

struct Conversion {
    bool leftJustify = false;
    bool forceSign = false;
    bool spaceSign = false;
    bool alternate = false;
    bool zeroFill = false;
    int width = 0;
    int precision = -1; // none
    bool isLong = false;
    char letter = '\0';

    // A negative precision means none was given, which differs from an explicit 0; each conversion
    // supplies its own default here.
    int precisionOr(int fallback) const { return precision < 0 ? fallback : precision; }
};

// What a conversion lays into its field: a sign or prefix, then the body (head, zeros, tail).
struct Field {
    // The views own nothing: the characters behind them must stay alive until emit returns.
    std::string_view prefix{};
    std::string_view head{};
    int zeros = 0;
    std::string_view tail{};
    // Cleared for text, characters, infinities and NaNs, which are padded with spaces even when
    // the format asks for zeros.
    bool zeroFillable = true;

    int length() const { return static_cast<int>(prefix.size() + head.size() + tail.size()) + zeros; }
};

// Lays out one field. Space fill goes before the prefix but zero fill goes after it: -42 in width
// 6 becomes "   -42" or "-00042". Left justification overrides zero fill, and a body wider than
// the field is written whole.
void emit(Output& output, const Conversion& conversion, const Field& field) {
    const int fill = std::max(conversion.width - field.length(), 0);
    const bool zeroFill = conversion.zeroFill && field.zeroFillable && !conversion.leftJustify;
    if (!conversion.leftJustify && !zeroFill) {
        output.repeat(' ', fill);
    }
    output.put(field.prefix);
    if (zeroFill) {
        output.repeat('0', fill);
    }
    output.put(field.head);
    output.repeat('0', field.zeros);
    output.put(field.tail);
    if (conversion.leftJustify) {
        output.repeat(' ', fill);
    }
}

// A minus wins over both flags, and a forced plus wins over the space.
std::string_view signOf(bool negative, const Conversion& conversion) {
    if (negative) {
        return "-";
    }
    if (conversion.forceSign) {
        return "+";
    }
    return conversion.spaceSign ? " " : "";
}

int parseNumber(const char*& cursor) {
    int value = 0;
    while (*cursor >= '0' && *cursor <= '9') {
        // Clamping at each digit keeps the product far below the int limit, however long the digit
        // run is. Without digits the result is 0.
        value = std::min(value * 10 + (*cursor - '0'), kMaxFieldValue);
        ++cursor;
    }
    return value;
}

// Reads the part of a conversion after its %; leaves the cursor after the letter.
Conversion parseConversion(const char*& cursor, Arguments& args) {
    Conversion conversion;
    for (;; ++cursor) {
        if (*cursor == '-') {
            conversion.leftJustify = true;
        } else if (*cursor == '+') {
            conversion.forceSign = true;
        } else if (*cursor == ' ') {
            conversion.spaceSign = true;
        } else if (*cursor == '#') {
            conversion.alternate = true;
        } else {
            break;
        }
    }
    // The zero is looked for after the other flags, so "%-05d" parses while a flag behind the zero
    // does not. Later digits belong to the width: "%08d" is zero fill and width 8.
    if (*cursor == '0') {
        conversion.zeroFill = true;
        ++cursor;
    }
    if (*cursor == '*') {
        ++cursor;
        const int width = args.nextShort();
        // A negative starred width means left justification in its absolute value: -8 acts like
        // "-8" written in the format.
        conversion.leftJustify = conversion.leftJustify || width < 0;
        conversion.width = std::abs(width);
    } else {
        conversion.width = parseNumber(cursor);
    }
    if (*cursor == '.') {
        ++cursor;
        if (*cursor == '*') {
            ++cursor;
            // Any negative starred precision becomes -1, the mark for none.
            conversion.precision = std::max<int>(args.nextShort(), -1);
        } else {
            // A point without digits gives precision 0, not the default.
            conversion.precision = parseNumber(cursor);
        }
    }
    if (*cursor == 'l' || *cursor == 'L') {
        // Both letters are consumed, but only the small l selects 32-bit integers.
        conversion.isLong = *cursor == 'l';
        ++cursor;
    }
    conversion.letter = *cursor;
    // At the end of the format the cursor stays on the terminator, so the caller's loop cannot run
    // past it. The letter is then '\0', which no conversion accepts.
    if (*cursor != '\0') {
        ++cursor;
    }
    return conversion;
}

// ---- Integers ----

// Digits of an integer, written from the right.
class IntegerDigits {
public:
    // minLength counts every character; withColon puts a colon after the four low digits once there are
    // more.
    IntegerDigits(std::uint32_t value, unsigned base, bool upperCase, int minLength, bool withColon)
        : withColon_(withColon) {
        const char* digitSet = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
        // The body runs before the test so that value 0 still yields one digit, even with
        // precision 0.
        do {
            push(digitSet[value % base]);
            value /= base;
        } while (value != 0);
        // The cap keeps the padding inside chars_. The longest unpadded result, 32 binary digits,
        // also fits.
        while (length() < std::min(minLength, kMaxIntegerDigits)) {
            push('0');
        }
    }

    std::string_view text() const { return {chars_ + begin_, sizeof chars_ - begin_}; }

private:
    int length() const { return static_cast<int>(sizeof chars_ - begin_); }
    void push(char digit) {
        // The colon goes in just before the fifth digit from the right, so four digits or fewer
        // stay without one. Value 0x12345678 in base 16 becomes "1234:5678".
        if (withColon_ && length() == 4) {
            chars_[--begin_] = ':';
        }
        chars_[--begin_] = digit;
    }

    char chars_[kMaxIntegerDigits + 1];
    std::size_t begin_ = sizeof chars_;
    bool withColon_;
};

unsigned baseOf(char letter) {
    switch (letter) {
    case 'o':
        return 8;
    case 'b':
        return 2;
    case 'x':
    case 'X':
        return 16;
    default:
        return 10;
    }
}

void formatSigned(Output& output, const Conversion& conversion, Arguments& args) {
    const std::int32_t value = conversion.isLong ? args.nextLong() : args.nextShort();
    // Negating in unsigned arithmetic keeps the most negative value defined: -2147483648 gives
    // magnitude 2147483648.
    const std::uint32_t magnitude =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    const IntegerDigits digits(magnitude, 10, false, conversion.precision, false);
    emit(output, conversion, {.prefix = signOf(value < 0, conversion), .head = digits.text()});
}

void formatUnsigned(Output& output, const Conversion& conversion, Arguments& args) {
    // The short is converted to 16 unsigned bits before widening, so an argument of -1 prints as
    // 65535 and not as 4294967295.
    const std::uint32_t value = conversion.isLong ? static_cast<std::uint32_t>(args.nextLong())
                                                  : static_cast<std::uint16_t>(args.nextShort());
    const unsigned base = baseOf(conversion.letter);
    const bool upperCase = conversion.letter == 'X';
    const IntegerDigits digits(value, base, upperCase, conversion.precision, false);
    // The prefix of hexadecimal takes the place of the sign.
    std::string_view prefix = signOf(false, conversion);
    // Zero gets no prefix. Because the prefix precedes zero fill, 255 with "%#06x" gives "0x00ff".
    if (conversion.alternate && value != 0 && base == 16) {
        prefix = upperCase ? "0X" : "0x";
    }
    emit(output, conversion, {.prefix = prefix, .head = digits.text()});
}

void formatPointer(Output& output, const Conversion& conversion, Arguments& args) {
    const void* pointer = args.nextPointer();
    const std::uint32_t farAddress =
        static_cast<std::uint32_t>(SELECTOROF(pointer)) << 16 | OFFSETOF(pointer);
    // The default length 9 covers eight digits and the colon, so small addresses are padded to the
    // full form, such as "0000:001F".
    const IntegerDigits digits(farAddress, 16, true, conversion.precisionOr(9), true);
    emit(output, conversion, {.head = digits.text()});
}

// ---- Floating point ----

// Text of one floating-point body: characters, zeros beyond the exact digits, then an exponent part.
class FloatText {
public:
    // Fixed point with the given decimals; a point only with decimals or the alternate form.
    static FloatText fixed(double magnitude, int decimals, bool alternate) {
        FloatText text;
        text.convert(magnitude, std::chars_format::fixed, decimals);
        text.addPoint(decimals, alternate);
        return text;
    }

    // d.ddd followed by letter, the exponent's sign and three digits.
    static FloatText scientific(double magnitude, int decimals, bool alternate, char letter) {
        FloatText text;
        text.convert(magnitude, std::chars_format::scientific, decimals);
        const char* mark = std::find(text.chars_, text.chars_ + text.length_, 'e');
        int exponent = 0;
        // from_chars accepts a minus but no plus, so a plus is skipped together with the 'e' while
        // a minus is left for it to read.
        std::from_chars(mark + (mark[1] == '+' ? 2 : 1), text.chars_ + text.length_, exponent);
        // The exponent is cut off before addPoint runs, so that an added point lands behind the
        // digits. It returns later as the field's tail, after any extra zeros.
        text.length_ = static_cast<std::size_t>(mark - text.chars_);
        text.addPoint(decimals, alternate);
        text.setExponentPart(letter, exponent);
        return text;
    }

    // Drops trailing zeros after the point, then a trailing point.
    void trimFraction() {
        // Without a point the zeros are integer digits, and trimming would turn "100" into "1".
        if (std::find(chars_, chars_ + length_, '.') == chars_ + length_) {
            return;
        }
        extraZeros_ = 0;
        // The point found above stops this loop: "1.500" ends as "1.5", and "2.000" as "2." before
        // the point goes too.
        while (chars_[length_ - 1] == '0') {
            --length_;
        }
        if (chars_[length_ - 1] == '.') {
            --length_;
        }
    }

    // The field looks into this object's buffers, so the object must outlive it.
    Field field(std::string_view sign) const {
        return {.prefix = sign, .head = {chars_, length_}, .zeros = extraZeros_, .tail = {exponentPart_}};
    }

private:
    void convert(double magnitude, std::chars_format format, int decimals) {
        // Digits beyond the exact expansion are only counted, not stored, which keeps chars_
        // bounded: precision 2000 converts 1074 digits and leaves 926 zeros for emit.
        const int exact = std::min(decimals, kMaxExactFractionDigits);
        length_ = static_cast<std::size_t>(
            std::to_chars(chars_, chars_ + sizeof chars_, magnitude, format, exact).ptr - chars_);
        extraZeros_ = decimals - exact;
    }
    void addPoint(int decimals, bool alternate) {
        // With decimals the conversion has already written the point; only a bare integer part
        // needs one added.
        if (decimals == 0 && alternate) {
            chars_[length_++] = '.';
        }
    }
    void setExponentPart(char letter, int exponent) {
        exponentPart_[0] = letter;
        exponentPart_[1] = exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        // Three digits suffice, as a double's decimal exponent stays within -324 and 308. Exponent
        // 7 becomes "e+007".
        exponentPart_[2] = static_cast<char>('0' + magnitude / 100);
        exponentPart_[3] = static_cast<char>('0' + magnitude / 10 % 10);
        exponentPart_[4] = static_cast<char>('0' + magnitude % 10);
    }

    // Room for DBL_MAX's 309 integer digits, the point and every exact fraction digit.
    char chars_[DBL_MAX_10_EXP + 2 + kMaxExactFractionDigits + 8];
    std::size_t length_ = 0;
    int extraZeros_ = 0;
    // The zeros double as the terminator, so fixed-point text, which never sets this, has an empty
    // tail.
    char exponentPart_[6] = {};
};

// Infinities and NaNs, which have no digits to lay out.
void emitNonFinite(Output& output, const Conversion& conversion, double value) {
    const bool upperCase = conversion.letter == 'E' || conversion.letter == 'G';
    std::string_view text = std::isnan(value) ? (upperCase ? "NAN" : "nan") : (upperCase ? "INF" : "inf");
    emit(output, conversion,
         {.prefix = signOf(std::signbit(value), conversion), .head = text, .zeroFillable = false});
}

// Digits before the point of the value itself, as 0.ddd x 10^point: taken before any rounding to the
// precision, so that 9999999.6 has seven of them however it is then printed.
int digitsBeforePoint(double magnitude) {
    // The shortest text that reads back as the same double needs at most 24 characters here.
    char shortest[32];
    const char* end =
        std::to_chars(shortest, shortest + sizeof shortest, magnitude, std::chars_format::scientific).ptr;
    const char* mark = std::find(static_cast<const char*>(shortest), end, 'e');
    int exponent = 0;
    std::from_chars(mark + (mark[1] == '+' ? 2 : 1), end, exponent);
    return exponent + 1;
}

FloatText generalText(double magnitude, const Conversion& conversion) {
    // Precision counts decimals here, not significant digits as in C's printf.
    const int precision = conversion.precisionOr(6);
    const int point = digitsBeforePoint(magnitude);
    // With precision 6, fixed point serves values with point from -3 to 7. 0.0001 has point -3 and
    // prints as "0.0001"; 12345678 has point 8 and prints as "1.234568e+007".
    FloatText text = point >= -3 && point <= precision + 1
                         ? FloatText::fixed(magnitude, precision, conversion.alternate)
                         : FloatText::scientific(magnitude, precision, conversion.alternate,
                                                 conversion.letter == 'G' ? 'E' : 'e');
    if (!conversion.alternate) {
        text.trimFraction();
    }
    return text;
}

void formatFloat(Output& output, const Conversion& conversion, double value) {
    if (!std::isfinite(value)) {
        emitNonFinite(output, conversion, value);
        return;
    }
    const double magnitude = std::fabs(value);
    // The text is kept in a local because the field passed to emit refers to its buffers.
    FloatText text = [&] {
        switch (conversion.letter) {
        case 'e':
        case 'E':
            return FloatText::scientific(magnitude, conversion.precisionOr(6), conversion.alternate,
                                         conversion.letter);
        case 'g':
        case 'G':
            return generalText(magnitude, conversion);
        default:
            return FloatText::fixed(magnitude, conversion.precisionOr(6), conversion.alternate);
        }
    }();
    // The sign comes from the sign bit rather than a comparison, so negative zero keeps its minus.
    emit(output, conversion, text.field(signOf(std::signbit(value), conversion)));
}

// Packed fixed point: the int's bits above the low four give the width, the low four the decimals.
void formatPacked(Output& output, Conversion conversion, Arguments& args) {
    const std::uint16_t packed = static_cast<std::uint16_t>(args.nextShort());
    // The double is read before the layout is examined, so the argument position is right on every
    // path.
    const double value = args.nextDouble();
    // A packed 0 stands for width 3 without decimals. Otherwise 0x62 means width 6 and two
    // decimals, and 3.14159 prints as "  3.14".
    const std::uint16_t layout = packed == 0 ? 0x30 : packed;
    const int width = layout >> 4;
    const int decimals = layout & 0xF;
    if (value == kNoValueMark) {
        // The point and decimals are taken out of the width first: 0x62 without a value prints
        // "///.//". If they alone exceed the width, no slash precedes the point.
        const int pointPart = decimals == 0 ? 0 : decimals + 1;
        output.repeat('/', std::max(width - pointPart, 0));
        if (decimals != 0) {
            output.put('.');
            output.repeat('/', decimals);
        }
        return;
    }
    // The conversion is a private copy, so the packed layout replaces any width and precision from
    // the format while the flags still apply.
    conversion.width = width;
    conversion.precision = decimals;
    conversion.letter = 'f';
    formatFloat(output, conversion, value);
}

// ---- Text ----

void formatString(Output& output, const Conversion& conversion, Arguments& args) {
    const char* text = args.nextString();
    if (text == nullptr) {
        text = "(null)";
    }
    std::size_t length = 0;
    // The precision is tested before the character is read, so text with a precision needs no
    // terminator within that many characters.
    while ((conversion.precision < 0 || length < static_cast<std::size_t>(conversion.precision)) &&
           text[length] != '\0') {
        ++length;
    }
    emit(output, conversion, {.head = {text, length}, .zeroFillable = false});
}

void formatCharacter(Output& output, const Conversion& conversion, Arguments& args) {
    // Held in a local because the field points at it until emit is done. A zero character is laid
    // out like any other.
    const char character = static_cast<char>(args.nextShort());
    emit(output, conversion, {.head = {&character, 1}, .zeroFillable = false});
}

// Formats one conversion; false for a letter outside the set.
bool formatConversion(Output& output, const Conversion& conversion, Arguments& args) {
    switch (conversion.letter) {
    case 'd':
    case 'i':
        formatSigned(output, conversion, args);
        return true;
    case 'u':
    case 'o':
    case 'b':
    case 'x':
    case 'X':
        formatUnsigned(output, conversion, args);
        return true;
    case 'p':
        formatPointer(output, conversion, args);
        return true;
    case 'c':
        formatCharacter(output, conversion, args);
        return true;
    case 's':
        formatString(output, conversion, args);
        return true;
    case 'n':
        *args.nextCountPointer() = static_cast<std::int16_t>(output.produced());
        return true;
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'G':
        formatFloat(output, conversion, args.nextDouble());
        return true;
    case 'r':
        formatPacked(output, conversion, args);
        return true;
    // Takes no value argument and ignores width and flags.
    case '%':
        output.put('%');
        return true;
    default:
        return false;
    }
}

std::size_t formatInto(char* out, std::size_t size, const char* format, va_list list) {
    Output output(out, size);
    Arguments args(list);
    for (const char* cursor = format; *cursor != '\0';) {
        if (*cursor != '%') {
            output.put(*cursor++);
            continue;
        }
        ++cursor;
        // The conversion is parsed completely before the formatter runs, so starred arguments are
        // taken ahead of the value.
        if (!formatConversion(output, parseConversion(cursor, args), args)) {
            // An unknown letter leaves no reliable position in the arguments, so formatting stops
            // with an empty result and count 0.
            output.clear();
            break;
        }
    }
    output.terminate();
    return output.stored();
}

} // namespace

// The size limit is effectively absent here, so the caller must provide room for the whole text
// and its terminator.
int KxFrmtStrList(char* out, const char* format, va_list args) {
    return static_cast<int>(formatInto(out, SIZE_MAX, format, args));
}

int KxFrmtStr(char* out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int count = KxFrmtStrList(out, format, args);
    va_end(args);
    return count;
}

// The count is of characters stored, without the terminator, and not of the length the full text
// would need: a result of size - 1 may be an exact fit or a cut text.
std::size_t KxFrmtStrListN(char* out, std::size_t size, const char* format, va_list args) {
    return formatInto(out, size, format, args);
}

std::size_t KxFrmtStrN(char* out, std::size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::size_t count = KxFrmtStrListN(out, size, format, args);
    va_end(args);
    return count;
}
