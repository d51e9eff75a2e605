// Integer and floating-point values: their text through the conversion text, their file record,
// conversions that are refused, and copies of a value whose conversion came from a file.
#include "session_fixture.h"
#include "stream_bytes.h"

#include <kxextra.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using NumberTest = kxtest::CoreTest;
using kxtest::Bytes;

// The zeroed buffer terminates the text even where GetData cuts it, since a cut text gets no
// terminator. Texts must stay below 64 characters.
template <class Number> std::string Text(Number& number) {
    char text[64] = {};
    number.GetData(text, sizeof text, KX_FMT_TEXT);
    return text;
}

// A file record of the value's bytes, a conversion's length and its text.
Bytes Record(Bytes value, const std::string& format) {
    // The length takes one byte, so a conversion of up to 255 characters fits. Its text follows
    // without a terminator.
    value.push_back(static_cast<unsigned char>(format.size()));
    value.insert(value.end(), format.begin(), format.end());
    return value;
}

TEST_F(NumberTest, AnIntegerRendersAsTextAndAsItsRecord) {
    KxInteger number(42);
    // Two digits and the terminator.
    EXPECT_EQ(number.GetLen(KX_FMT_TEXT), 3u);
    EXPECT_EQ(Text(number), "42");
    char cut[2];
    EXPECT_EQ(number.GetData(cut, 1, KX_FMT_TEXT), 1u) << "cut without terminator";
    EXPECT_EQ(cut[0], '4');

    // Four bytes of value, one for the length and three for "%ld".
    EXPECT_EQ(number.GetLen(KX_FMT_FILE), 8u);
    Bytes record(8);
    EXPECT_EQ(number.GetData(record.data(), 8, KX_FMT_FILE), 8u);
    EXPECT_EQ(record, Record({0x2A, 0, 0, 0}, "%ld"));
    EXPECT_EQ(number.GetLen(KX_FMT_BITMAP), 0u);
    EXPECT_FALSE(number.IsRenderable(KX_FMT_BITMAP));
    EXPECT_EQ(number.GetDataPtr(KX_FMT_TEXT), nullptr);
    EXPECT_EQ(KxKeyNum(number.GetKey()), 42u);
}

TEST_F(NumberTest, TextIsScannedWithTheConversion) {
    struct Case {
        const char* format;
        const char* text;
        std::uint32_t result;
        std::int32_t value;
    };
    // A successful scan returns the characters used plus the terminator, and a failed one returns
    // 0 and keeps the 5. For "%d", 70000 less 65536 gives 4464. In the last case 22 blanks leave
    // room for two digits among the 24 characters, so the value is 12 and the result 25.
    for (const Case& c : {
             Case{"%ld", "-17", 4, -17}, Case{"%ld", "abc", 0, 5}, Case{"%lx", "ff", 3, 255},
             Case{"%d", "70000", 6, 4464}, // an int of 16 bits
             Case{"%u", "65535", 6, 65535}, Case{"#%ld#", "#12#", 5, 12},
             Case{"%ld", "                      12345", 25, 12}, // 24 characters scanned
         }) {
        KxInteger number(5);
        ASSERT_TRUE(number.SetFormat(c.format)) << c.format;
        EXPECT_EQ(number.SetData(c.text, static_cast<std::uint32_t>(std::strlen(c.text) + 1), KX_FMT_TEXT),
                  c.result)
            << c.format << " " << c.text;
        EXPECT_EQ(number.GetValue(), c.value) << c.format << " " << c.text;
    }
}

TEST_F(NumberTest, AFloatRendersWithItsConversion) {
    KxFloat number(2.5);
    EXPECT_EQ(Text(number), "2.500000");
    // The default format is taken as text here: six characters and the terminator make 7.
    EXPECT_EQ(number.SetData("-0.125", 7, KX_FMT_DEFAULT), 7u);
    EXPECT_EQ(number.GetValue(), -0.125);
    ASSERT_TRUE(number.SetFormat("%.2e"));
    // The exponent is written with three digits.
    EXPECT_EQ(Text(number), "-1.25e-001");
    // Eight bytes of value, one for the length and four for "%.2e".
    Bytes record(9 + 4);
    EXPECT_EQ(number.GetData(record.data(), 100, KX_FMT_FILE), 13u);
    // -0.125 as an eight-byte IEEE number, lowest byte first.
    EXPECT_EQ(record, Record({0, 0, 0, 0, 0, 0, 0xC0, 0xBF}, "%.2e"));
}

TEST_F(NumberTest, RecordsReplaceValueAndConversion) {
    KxFloat number(0);
    const Bytes record = Record({0, 0, 0, 0, 0, 0, 0x04, 0x40}, "%5.1lf");
    // Eight bytes of value, the length byte and the six characters of "%5.1lf" make 15.
    EXPECT_EQ(number.SetData(record.data(), static_cast<std::uint32_t>(record.size()), KX_FMT_FILE), 15u);
    EXPECT_EQ(number.GetValue(), 2.5);
    EXPECT_EQ(Text(number), "  2.5");
    EXPECT_FALSE(number.HasFlags(KX_DATA_NOT_OWNED)) << "the loaded conversion is the number's own";

    KxFloat copy(number);
    EXPECT_NE(copy.GetFormat(), number.GetFormat()) << "each copy releases its own text";
    KxFloat assigned(1);
    assigned = copy;
    EXPECT_EQ(Text(assigned), "  2.5");

    const Bytes keepFormat = Record({0, 0, 0, 0, 0, 0, 0x08, 0x40}, "");
    // A length of 0 means that the record brings no conversion. The value becomes 3 and the
    // earlier "%5.1lf" stays, which pads the text to five characters.
    EXPECT_EQ(number.SetData(keepFormat.data(), 9, KX_FMT_FILE), 9u);
    EXPECT_EQ(Text(number), "  3.0");
}

TEST_F(NumberTest, ConversionsThatCouldReachBeyondTheValueAreRefused) {
    // Some of these take more than one argument or one of another type, some would make the text
    // too long for a fixed buffer, and some contain no complete conversion. One conversion that
    // fits the number must remain.
    for (const char* format : {"%s", "%n", "%p", "%c", "%ld%ld", "%*ld", "%.*ld", "%100ld", "%.100ld", "%lf",
                               "%hd", "%Ld", "%", "abc", "%l"}) {
        KxInteger number(7);
        const Bytes record = Record({9, 0, 0, 0}, format);
        // The record is refused as a whole: neither the 9 nor the new conversion is taken, so
        // value and text cannot get out of step.
        EXPECT_EQ(number.SetData(record.data(), static_cast<std::uint32_t>(record.size()), KX_FMT_FILE), 0u)
            << format;
        EXPECT_EQ(number.GetValue(), 7) << format;
        EXPECT_STREQ(number.GetFormat(), "%ld") << format;
    }
    KxInteger number(7);
    const Bytes shortRecord = Record({9, 0, 0, 0}, "%ld");
    // Six bytes hold the value, the length 3 and one character. With four bytes even the length is
    // missing.
    EXPECT_EQ(number.SetData(shortRecord.data(), 6, KX_FMT_FILE), 0u) << "the conversion runs past the data";
    EXPECT_EQ(number.SetData(shortRecord.data(), 4, KX_FMT_FILE), 0u);
    EXPECT_EQ(number.GetValue(), 7);
    // "%%" prints a percent sign and takes no argument, so it may stand beside the one conversion.
    // Flags, a small width and a small precision are allowed too.
    for (const char* format : {"%ld%%", "%-+ #08.3lX", "%%%5lo"})
        EXPECT_TRUE(number.SetFormat(format)) << format;
}

TEST_F(NumberTest, StoredAndLoadedThroughFiles) {
    KxInteger number(-2);
    ASSERT_TRUE(number.SetFormat("[%ld]"));
    const Bytes saved = kxtest::Saved(number);
    // After two leading bytes comes the length 10: four bytes of value, one length byte and five
    // characters. -2 is FE FF FF FF with the lowest byte first.
    EXPECT_EQ(saved, (Bytes{0x99, 0xA0, 10, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 5, '[', '%', 'l', 'd', ']'}));
    KxInteger loaded(0);
    EXPECT_EQ(kxtest::LoadFrom(loaded, saved), 1);
    EXPECT_EQ(Text(loaded), "[-2]");
}

TEST_F(NumberTest, ClearAndDisplay) {
    KxInteger number(9);
    number.SetValue(10);
    EXPECT_TRUE(number.HasFlags(KX_DATA_MODIFIED));
    // Clear sets the value to 0 and also takes back the modified flag that SetValue had set.
    EXPECT_EQ(number.Clear(1), 1);
    EXPECT_EQ(number.GetValue(), 0);
    EXPECT_FALSE(number.HasFlags(KX_DATA_MODIFIED));

    KxFloat(1.5).Display("f=");
    // A null prefix is allowed and leaves only the number in the box.
    KxInteger(3).Display(nullptr);
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[0].second, "f=1.500000");
    EXPECT_EQ(boxes()[1].second, "3");
}

} // namespace
