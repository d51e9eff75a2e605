/*
 * Checks the formatter by running tables of format strings and arguments against the text they
 * must give. expect formats one row through KxFrmtStrList into a shared buffer, checks the
 * returned count and hands back a Case; checkAll then compares the texts. Tests about failures,
 * very long results or return values call KxFrmtStr directly. The bounded tests call KxFrmtStrN on
 * a buffer filled beforehand with a marker character, which shows where writing stopped.
 */
#include <kx/core/object/kxformat.h>

#include <gtest/gtest.h>
#include <windows.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One formatted result beside the text it should be.
struct Case {
    std::string format;
    std::string actual;
    std::string expected;
};

Case expect(const char* expected, const char* format, ...) {
    // All calls share this buffer, so the returned Case has to copy the text before the next row
    // overwrites it. KxFrmtStrList is told no size: a row's output and its terminator must fit in
    // 4096 bytes.
    static char out[4096];
    va_list args;
    va_start(args, format);
    const int count = KxFrmtStrList(out, format, args);
    va_end(args);
    // The count leaves out the terminator. A row that put a '\0' in the middle of its output would
    // fail here, because strlen stops there.
    EXPECT_EQ(count, static_cast<int>(std::strlen(out))) << "format " << format;
    return {format, out, expected};
}

void checkAll(const std::vector<Case>& cases) {
    // The rows were formatted while the list was built, so a mismatch in one does not keep the
    // others from being compared.
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << "format \"" << c.format << "\"";
    }
}

// Without l, a conversion uses the low 16 bits of its argument, signed for %d and unsigned for %u,
// %o, %x and %b. So 0xFFFF prints as -1 with %d, -1 prints as 65535 with %u, and 0x12345 loses its
// leading 1 with %x.
TEST(Formatter, Integers) {
    checkAll({
        expect("42 -42", "%d %i", 42, -42),
        expect("4464", "%d", 70000), // low 16 bits of 0x11170
        expect("-1", "%d", 0xFFFF),
        expect("65535", "%u", -1),
        expect("-70000", "%ld", std::int32_t{-70000}),
        expect("-2147483648", "%ld", INT32_MIN),
        expect("4294967295", "%lu", std::uint32_t{0xFFFFFFFF}),
        expect("-32768", "%d", -32768),
        expect("10", "%o", 8),
        expect("11111111", "%b", 255),
        expect("10000000000000000000000000000000", "%lb", std::uint32_t{0x80000000}),
        expect("ff ABCD", "%x %X", 255, 0xABCD),
        expect("2345", "%x", 0x12345),
        expect("12345678", "%lx", std::uint32_t{0x12345678}),
        expect("0xff 0XFF", "%#x %#X", 255, 255),
        expect("0", "%#x", 0),
        expect("377 11", "%#o %#b", 255, 3), // only hexadecimal has a prefix
        expect("5", "%Ld", 5),
    });
}

// Precision counts digits only, so the minus of -00042 comes on top of the five. A request for 50
// digits stops at 40. Zero with %.0d still prints "0", where the standard printf prints nothing.
TEST(Formatter, PrecisionAddsLeadingZerosUpToFortyDigits) {
    checkAll({
        expect("00042", "%.5d", 42),
        expect("-00042", "%.5d", -42),
        expect("0000000000000000000000000000000000000001", "%.50d", 1),
        expect("7", "%.d", 7),
        expect("0", "%.0d", 0),
    });
}

// Zero padding goes between the sign or prefix and the digits: -0042 in width 5, 0x00ff in width
// 6. A plus flag beats a space flag, and left alignment beats zero padding. Precision applies
// before width: %7.5d first makes 00042, then adds two spaces. A number wider than its field is
// not cut.
TEST(Formatter, SignsPrefixesAndWidth) {
    checkAll({
        expect("+5 -5", "%+d %+d", 5, -5),
        expect(" 5 -5", "% d % d", 5, -5),
        expect("+5", "%+ d", 5),
        // Unsigned numbers take the sign flags too; the hexadecimal prefix stands in the sign's place.
        expect("+5 +377 +11 +ff", "%+u %+o %+b %+x", 5, 255, 3, 255),
        expect(" 5 +0", "% u %#+x", 5, 0),
        expect("0xff", "%#+x", 255),
        expect("+00042 42   ", "%+06lu %-5u", std::uint32_t{42}, 42),
        expect("   42|42   |", "%5d|%-5d|", 42, 42),
        expect("-0042", "%05d", -42),
        expect("+0042", "%+05d", 42),
        expect("42   |", "%-05d|", 42),
        expect("0x00ff", "%#06x", 255),
        expect("  0xff", "%#6x", 255),
        expect("12345", "%2d", 12345),
        expect("  00042", "%7.5d", 42),
    });
}

// The star arguments are cut to 16 bits as well: 0x10005 acts as width 5. A negative width means
// left alignment in its absolute value, and a negative precision counts as none given.
TEST(Formatter, StarWidthAndPrecisionReadSixteenBitArguments) {
    checkAll({
        expect("   42", "%*d", 5, 42),
        expect("42   |", "%*d|", -5, 42),
        expect("007", "%.*d", 3, 7),
        expect("7", "%.*d", -1, 7),
        expect("  0007", "%*.*d", 6, 4, 7),
        expect("   42", "%*d", 0x10005, 42),
        expect("3.142", "%.*f", 3, 3.14159),
    });
}

// A global block makes the selector space exist, so that MAKELP gives addresses with chosen selectors.
class FarPointerFormat : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, which could not rely on its
    // selectors without the block.
    void SetUp() override { ASSERT_TRUE(block); }
    void TearDown() override { GlobalFree(block); }

    HGLOBAL block = GlobalAlloc(GMEM_FIXED, 16);
};

// Precision and width both count the whole text, colon included. "1234:0010" has nine characters,
// so %.12p puts three zeros before the selector and %12p puts three spaces there.
TEST_F(FarPointerFormat, SelectorColonOffset) {
    checkAll({
        expect("1234:0010", "%p", MAKELP(0x1234, 0x0010)),
        expect("0000:0000", "%p", nullptr),
        expect("0FED:CBA9", "%p", MAKELP(0x0FED, 0xCBA9)),
        expect("0001234:0010", "%.12p", MAKELP(0x1234, 0x0010)),
        expect("   1234:0010|", "%12p|", MAKELP(0x1234, 0x0010)),
        expect("1234:0010   |", "%-12p|", MAKELP(0x1234, 0x0010)),
    });
}

// The address of a local variable is not known in advance, so the expected text is built at run
// time from its selector and offset.
TEST_F(FarPointerFormat, AnyAddressShowsItsSelectorAndOffset) {
    const int local = 0;
    char expected[16];
    std::snprintf(expected, sizeof expected, "%04X:%04X", SELECTOROF(&local), OFFSETOF(&local));
    checkAll({expect(expected, "%p", &local)});
}

// %c keeps the low byte, so 0x141 prints 'A' (0x41). The zero flag pads characters and strings
// with spaces. Precision also limits how far %s reads: the array without a terminator relies on
// that, and the replacement text "(null)" is cut the same way. The last row mixes argument sizes
// to show that each conversion takes up exactly its own argument.
TEST(Formatter, CharactersAndStrings) {
    const char unterminated[3] = {'a', 'b', 'c'};
    checkAll({
        expect("A", "%c", 'A'),
        expect("A", "%c", 0x141),
        expect("  A|A  |", "%3c|%-3c|", 'A', 'A'),
        expect("  A", "%03c", 'A'),
        expect("abc", "%s", "abc"),
        expect("(null)", "%s", static_cast<const char*>(nullptr)),
        expect("(nu", "%.3s", static_cast<const char*>(nullptr)),
        expect("ab", "%.2s", "abc"),
        expect("abc", "%.3s", unterminated),
        expect("   ab|ab   |", "%5s|%-5s|", "ab", "ab"),
        expect("   ab", "%05s", "ab"),
        expect("100%", "100%%"),
        expect("1 x 70000 y", "%d %s %ld %c", 1, "x", std::int32_t{70000}, 'y'),
    });
}

// %n stores through a pointer to 16 bits and adds nothing to the output. It counts characters
// produced, not format characters: the second one sees "abcd" and stores 4.
TEST(Formatter, CountOfCharactersProducedSoFar) {
    std::int16_t first = -1;
    std::int16_t second = -1;
    checkAll({expect("abcdef", "ab%ncd%nef", &first, &second)});
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 4);
}

// The exponent has at least three digits. Rounding can carry into it: 9.9999999 to six decimals
// becomes 10.000000, which is written 1.000000e+001. The # flag keeps the point even when no
// decimals follow.
TEST(Formatter, Exponential) {
    checkAll({
        expect("1.500000e+002", "%e", 150.0),
        expect("1.500000E+002", "%E", 150.0),
        expect("0.000000e+000", "%e", 0.0),
        expect("-1.500000e-010", "%e", -1.5e-10),
        expect("1.00e+300", "%.2e", 1e300),
        expect("4.940656e-324", "%e", 5e-324),
        expect("2e+002", "%.0e", 150.0),
        expect("2.e+002", "%#.0e", 150.0),
        expect("+1.000000e+000", "%+e", 1.0),
        expect("   1.50e+002", "%12.2e", 150.0),
        expect("-0001.50e+002", "%013.2e", -150.0),
        expect("1.000000e+001", "%e", 9.9999999),
        expect("1.500000e+002", "%Le", 150.0),
    });
}

// Infinity is padded with spaces even under the zero flag, and the case of the conversion letter
// sets the case of "inf" and "nan".
TEST(Formatter, FixedPoint) {
    checkAll({
        expect("3.141590", "%f", 3.14159),
        expect("0.500000", "%f", 0.5),
        expect("3.14", "%.2f", 3.14159),
        expect("3", "%.0f", 2.7),
        expect("3.", "%#.0f", 2.7),
        expect("0.001", "%.3f", 0.0005),
        expect("  -3.142", "%8.3f", -3.14159),
        expect("-003.142", "%08.3f", -3.14159),
        expect("1.50    |", "%-8.2f|", 1.5),
        expect(" 1.000000", "% f", 1.0),
        expect("100000000000000000000.000000", "%f", 1e20),
        expect("inf -INF nan", "%f %E %g", INFINITY, -INFINITY, NAN),
        expect("  inf", "%05f", INFINITY),
    });
}

TEST(Formatter, FixedPointBeyondTheExactDigits) {
    char out[2048];
    // One digit, the point and 1200 decimals make 1202.
    ASSERT_EQ(KxFrmtStr(out, "%.1200f", 1.0), 1202);
    EXPECT_EQ(std::string(out), "1." + std::string(1200, '0'));
    // "2." and "e+000" add seven characters to the 1100 decimals.
    ASSERT_EQ(KxFrmtStr(out, "%.1100e", 2.0), 1107);
    EXPECT_EQ(std::string(out), "2." + std::string(1100, '0') + "e+000");
}

TEST(Formatter, LargestValueInFixedPoint) {
    char out[1024];
    // DBL_MAX is about 1.797e308, so it has 309 digits before the point.
    ASSERT_EQ(KxFrmtStr(out, "%.0f", DBL_MAX), 309);
    EXPECT_EQ(std::string(out, 6), "179769");
}

// Precision counts decimals here, not significant digits as in the standard printf: %.2g of
// 123.456 gives 123.46. The fixed form holds up to p + 1 digits before the point, so %.1g of the
// same value has one too many and turns exponential. Without #, trailing zeros are dropped.
TEST(Formatter, General) {
    checkAll({
        expect("0.0001", "%g", 0.0001),
        expect("1e-005", "%g", 0.00001),
        expect("1E-005", "%G", 0.00001),
        expect("150", "%g", 150.0),
        expect("100", "%g", 100.0),
        expect("0", "%g", 0.0),
        expect("0.5 -2.5", "%g %g", 0.5, -2.5),
        expect("150.000000", "%#g", 150.0),
        expect("1.000000e-005", "%#g", 0.00001),
        expect("1234567", "%g", 1234567.0),        // seven digits before the point: still fixed
        expect("1.234568e+007", "%g", 12345678.0), // eight exceed p + 1
        expect("1e+010", "%g", 1e10),
        // The value's own digits before the point choose the form, before any rounding.
        expect("9999999.6", "%g", 9999999.6),
        expect("1e+008", "%g", 99999999.6),
        expect("1e-004", "%g", 0.0000999999996),
        expect("0.0001", "%g", 0.000100000004),
        expect("999.7", "%.2g", 999.7),
        expect("123.46", "%.2g", 123.456),
        expect("1.2e+002", "%.1g", 123.456),
        expect("  150", "%5g", 150.0),
    });
}

// %r takes two arguments, an int for the layout and then the value. In these rows 0x52 gives five
// characters with two decimals, 0x62 gives six with two, and 0 gives three with none. A value too
// large for its field shows slashes in place of digits. The rows ending in %d show that both
// arguments are used up even then.
TEST(Formatter, PackedFixedPoint) {
    checkAll({
        expect(" 3.14", "%r", 0x52, 3.14159),
        expect("//.//", "%r", 0x52, DBL_MAX),
        expect("  3", "%r", 0, 2.7),
        expect("///", "%r", 0, DBL_MAX),
        expect("1.50  |", "%-r|", 0x62, 1.5),
        expect("+3.14", "%+r", 0x52, 3.14159),
        expect("-3.14", "%r", 0x52, -3.14159),
        expect("//.// 7", "%r %d", 0x52, DBL_MAX, 7),
        expect(" 3.14 7", "%r %d", 0x52, 3.14159, 7),
    });
}

// A bad conversion also discards what was produced before it, as in "ok %d then %y". The order of
// flags matters: %0-5d is refused, while %-05d is accepted.
TEST(Formatter, UnknownLetterStopsWithNothing) {
    for (const char* format : {"abc%k", "abc%", "%5", "%lld", "%0-5d", "ok %d then %y"}) {
        char out[64];
        // The fill makes sure that an empty result was stored by the call itself.
        std::memset(out, 'x', sizeof out);
        EXPECT_EQ(KxFrmtStr(out, format, 1, 2), 0) << format;
        EXPECT_STREQ(out, "") << format;
    }
}

TEST(Formatter, ReturnsCharactersStored) {
    char out[64];
    EXPECT_EQ(KxFrmtStr(out, "ab%dcd", 123), 7);
    EXPECT_EQ(KxFrmtStr(out, ""), 0);
    EXPECT_STREQ(out, "");
}

// The bounded form cuts the output, always terminates it and never writes past the size.
class BoundedFormatter : public ::testing::Test {
protected:
    static constexpr char kCanary = '#';
    char buffer[32];

    void SetUp() override { std::memset(buffer, kCanary, sizeof buffer); }
    // Callers pass the size they gave KxFrmtStrN: the terminator may take byte size - 1 at the
    // latest, so byte size is the first that must keep its marker.
    bool untouchedFrom(std::size_t index) const {
        for (std::size_t i = index; i < sizeof buffer; ++i) {
            if (buffer[i] != kCanary) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(BoundedFormatter, CutsLongText) {
    // The size includes the terminator, so 5 leaves room for four characters. The result is the
    // number stored, not the full length that snprintf would return.
    EXPECT_EQ(KxFrmtStrN(buffer, 5, "%s", "abcdefgh"), 4u);
    EXPECT_STREQ(buffer, "abcd");
    EXPECT_TRUE(untouchedFrom(5));
}

TEST_F(BoundedFormatter, ExactFitIsNotCut) {
    EXPECT_EQ(KxFrmtStrN(buffer, 9, "%s", "abcdefgh"), 8u);
    EXPECT_STREQ(buffer, "abcdefgh");
    EXPECT_TRUE(untouchedFrom(9));
}

TEST_F(BoundedFormatter, CutsPaddingAndNumbers) {
    EXPECT_EQ(KxFrmtStrN(buffer, 4, "%10d", 5), 3u);
    EXPECT_STREQ(buffer, "   ");
    // The buffer is not refilled between the two calls, so the marker can only be checked from the
    // larger size, 6.
    EXPECT_EQ(KxFrmtStrN(buffer, 6, "%e", 150.0), 5u);
    EXPECT_STREQ(buffer, "1.500");
    EXPECT_TRUE(untouchedFrom(6));
}

TEST_F(BoundedFormatter, SizeOneStoresOnlyTheTerminator) {
    EXPECT_EQ(KxFrmtStrN(buffer, 1, "abc"), 0u);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_TRUE(untouchedFrom(1));
}

TEST_F(BoundedFormatter, SizeZeroStoresNothing) {
    // With no room at all, even the terminator is left out.
    EXPECT_EQ(KxFrmtStrN(buffer, 0, "abc"), 0u);
    EXPECT_TRUE(untouchedFrom(0));
}

TEST_F(BoundedFormatter, CountConversionSeesTheWholeOutput) {
    std::int16_t count = 0;
    // The return value counts the two characters kept, while %n counts all six produced, so the
    // two differ once output is cut.
    EXPECT_EQ(KxFrmtStrN(buffer, 3, "abcdef%n", &count), 2u);
    EXPECT_EQ(count, 6);
}

TEST_F(BoundedFormatter, UnknownLetterLeavesItEmpty) {
    EXPECT_EQ(KxFrmtStrN(buffer, sizeof buffer, "abc%k"), 0u);
    EXPECT_STREQ(buffer, "");
}

} // namespace
