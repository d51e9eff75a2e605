/*
 * Checks the functions that turn a profile value or a list of names into the result of a profile
 * call: a 16-bit number, a cut string, or a list of terminated names. The tables run each function
 * over values and buffer sizes around its limits. The copying tests work on a buffer filled with a
 * guard character, so they check the bytes written, the returned count and the place where writing
 * stopped.
 */
#include "kernel/profile_answers.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace kx::platform {
namespace {

TEST(ProfileNumberTest, ReadsLeadingDigitsAsWindowsDoes) {
    struct Case {
        const char* value;
        UINT expected;
    };
    const UINT fallback = 77;
    // Digits are read as decimal up to the first other character, so "0540" is 540 and "0x1F" is
    // 0. Results wrap at 16 bits: 70000 - 65536 = 4464. A minus before a digit gives 0, while a
    // value without leading digits gives the fallback.
    const Case cases[] = {
        {"0540", 540},     {"  12abc", 12},  {"12 34", 12},    {"0x1F", 0},        {"65535", 65535},
        {"65536", 0},      {"70000", 4464},  {"-5", 0},        {"-0", 0},          {"", fallback},
        {"abc", fallback}, {"-x", fallback}, {"+5", fallback}, {" - 5", fallback},
    };
    for (const auto& c : cases)
        EXPECT_EQ(profile_number(c.value, fallback), c.expected) << '"' << c.value << '"';
}

// A buffer with guard bytes after the part that a call may use.
struct Buffer {
    std::array<char, 16> bytes;
    Buffer() { bytes.fill('#'); }
    // Takes a count instead of stopping at a zero, so terminators and guard bytes can be compared
    // too. The count must not exceed 16.
    std::string image(std::size_t count) const { return std::string(bytes.data(), count); }
};

TEST(CopyProfileStringTest, CutsToTheBufferAndTerminates) {
    struct Case {
        int size;
        int expected;
        std::string image; // the start of the buffer afterwards
    };
    // The returned count leaves out the terminator: size 3 holds "ab" and a zero and returns 2. A
    // size of 0 or less must not touch the buffer.
    const Case cases[] = {
        {-1, 0, "#"},
        {0, 0, "#"},
        {1, 0, std::string("\0#", 2)},
        {3, 2, std::string("ab\0#", 4)},
        {6, 5, std::string("abcde\0#", 7)},
        {9, 5, std::string("abcde\0###", 9)},
    };
    for (const auto& c : cases) {
        Buffer buffer;
        EXPECT_EQ(copy_profile_string("abcde", buffer.bytes.data(), c.size), c.expected) << c.size;
        EXPECT_EQ(buffer.image(c.image.size()), c.image) << c.size;
    }
    EXPECT_EQ(copy_profile_string("abc", nullptr, 10), 0);
}

TEST(CopyProfileListTest, EndsWithTwoTerminatorsAlsoWhenCut) {
    const std::array<std::string_view, 2> keys = {"ab", "cd"}; // the whole list is "ab\0cd\0\0"
    struct Case {
        int size;
        int expected;
        std::string image;
    };
    // Two bytes are kept for the terminators, so a cut list returns size - 2: size 5 holds "ab\0"
    // and two zeros and returns 3. The whole list needs 7 bytes and returns 6, which counts the
    // zero after each name but not the final one. At size 1 only one terminator fits.
    const Case cases[] = {
        {0, 0, "#"},
        {1, 0, std::string("\0#", 2)},
        {2, 0, std::string("\0\0#", 3)},
        {4, 2, std::string("ab\0\0#", 5)},
        {5, 3, std::string("ab\0\0\0#", 6)},
        {6, 4, std::string("ab\0c\0\0#", 7)},
        {7, 6, std::string("ab\0cd\0\0#", 8)},
        {12, 6, std::string("ab\0cd\0\0#", 8)},
    };
    for (const auto& c : cases) {
        Buffer buffer;
        EXPECT_EQ(copy_profile_list(keys, buffer.bytes.data(), c.size), c.expected) << c.size;
        EXPECT_EQ(buffer.image(c.image.size()), c.image) << c.size;
    }
}

TEST(CopyProfileListTest, EmptyListIsOneTerminator) {
    Buffer buffer;
    EXPECT_EQ(copy_profile_list({}, buffer.bytes.data(), 8), 0);
    EXPECT_EQ(buffer.image(2), std::string("\0#", 2));
}

} // namespace
} // namespace kx::platform
