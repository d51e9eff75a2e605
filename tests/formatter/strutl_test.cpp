/*
 * Checks the string and memory helpers at their edges: limits of zero and of the exact length,
 * overlapping blocks, and sizes above 64 KB. Many destinations are filled with 'x' or zero first,
 * so that a byte written too far shows up. The KxNearStr tests share one static buffer, where each
 * call replaces the text of the one before.
 */
#include "object/kxstatic.h"
#include <kx/core/object/kxstrutl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Blocks larger than 64 KB must be handled whole.
constexpr std::uint32_t kHugeSize = 70000;

TEST(StringCopy, CopiesWithTerminator) {
    char dst[8];
    std::memset(dst, 'x', sizeof dst);
    KxCopyStr(dst, "abc");
    EXPECT_STREQ(dst, "abc");
    EXPECT_EQ(dst[4], 'x');
}

// The limit counts the terminator: 4 keeps "abc", and 7 is the exact fit for six characters.
TEST(StringCopy, LimitedCopyKeepsNMinusOneCharacters) {
    struct Case {
        std::uint32_t n;
        const char* expected;
    };
    for (const Case& c :
         {Case{4, "abc"}, Case{1, ""}, Case{6, "abcde"}, Case{7, "abcdef"}, Case{50, "abcdef"}}) {
        char dst[64];
        std::memset(dst, 'x', sizeof dst);
        KxCopyLimStr(dst, "abcdef", c.n);
        EXPECT_STREQ(dst, c.expected) << "n = " << c.n;
        // The byte behind the terminator must survive even for n = 50: the rest of the limit is
        // not filled with zeros, as strncpy would do.
        EXPECT_EQ(dst[std::strlen(c.expected) + 1], 'x') << "n = " << c.n;
    }
}

TEST(StringCopy, LimitZeroStoresOnlyTheTerminator) {
    char dst[4] = {'x', 'x', 'x', 'x'};
    // A limit of 0 still writes one byte, so the destination needs room for it.
    KxCopyLimStr(dst, "abc", 0);
    EXPECT_EQ(dst[0], '\0');
    EXPECT_EQ(dst[1], 'x');
}

TEST(StringAppend, AppendsAtTheEnd) {
    char dst[16] = "ab";
    KxApndStr(dst, "cd");
    EXPECT_STREQ(dst, "abcd");
}

TEST(StringAppend, LimitIsTheWholeDestination) {
    char dst[16] = "ab";
    // The limit covers the text already there, the added text and the terminator: "ab", "cd" and
    // '\0' make 5. The count of strncat covers only the added characters.
    KxApndLimStr(dst, "cdef", 5);
    EXPECT_STREQ(dst, "abcd");
}

TEST(StringAppend, DestinationAtOrOverTheLimitIsLeftAlone) {
    for (std::uint32_t n : {4u, 3u, 0u}) {
        char dst[16] = "abcd";
        dst[5] = 'x';
        KxApndLimStr(dst, "ef", n);
        EXPECT_STREQ(dst, "abcd") << "n = " << n;
        EXPECT_EQ(dst[5], 'x') << "n = " << n;
    }
}

// A terminator takes part as 0, so "abc" against "ab" gives 'c' itself, not merely 1.
TEST(StringCompare, SignedDifferenceOfTheFirstDifferingCharacters) {
    EXPECT_EQ(KxCmpStr("abc", "abc"), 0);
    EXPECT_EQ(KxCmpStr("", ""), 0);
    EXPECT_EQ(KxCmpStr("abc", "ab"), 'c');
    EXPECT_EQ(KxCmpStr("ab", "abc"), -'c');
    EXPECT_EQ(KxCmpStr("abd", "abc"), 1);
    EXPECT_EQ(KxCmpStr("A", "a"), 'A' - 'a');
    EXPECT_EQ(KxCmpStr("\x80", "a"), -128 - 'a'); // characters are signed 8-bit
}

TEST(StringLength, CountsHugeStrings) {
    EXPECT_EQ(KxGetStrLen(""), 0u);
    EXPECT_EQ(KxGetStrLen("abc"), 3u);
    // A length kept in 16 bits would come out as 4464.
    const std::string huge(kHugeSize, 'a');
    EXPECT_EQ(KxGetStrLen(huge.c_str()), kHugeSize);
}

TEST(StringSearch, FindsTheFirstMatchAndNeverTheTerminator) {
    char text[] = "abcabc";
    EXPECT_EQ(KxFindStrChr(text, 'b'), text + 1);
    EXPECT_EQ(KxFindStrChr(static_cast<const char*>(text), 'c'), text + 2);
    EXPECT_EQ(KxFindStrChr(text, 'z'), nullptr);
    // Here strchr would return the address of the terminator.
    EXPECT_EQ(KxFindStrChr(text, '\0'), nullptr);
}

// The first copy moves text down and works from the front; the second moves it up and must work as
// if from the back. Copied from the front, it would repeat its own output and give "0101010189".
TEST(MemoryCopy, OverlappingBlocksInBothDirections) {
    char forward[] = "0123456789";
    KxCopyMem(forward, forward + 2, 6);
    EXPECT_STREQ(forward, "2345676789");
    char backward[] = "0123456789";
    KxCopyMem(backward + 2, backward, 6);
    EXPECT_STREQ(backward, "0101234589");
}

TEST(MemoryCopy, HugeBlockAndEmptyCount) {
    std::vector<char> source(kHugeSize);
    for (std::size_t i = 0; i < source.size(); ++i) {
        source[i] = static_cast<char>(i * 7);
    }
    std::vector<char> target(kHugeSize, 0);
    KxCopyMem(target.data(), source.data(), kHugeSize);
    EXPECT_EQ(target, source);
    // Null pointers are accepted when the count is 0.
    KxCopyMem(nullptr, nullptr, 0);
}

TEST(MemoryFill, FillsExactlyCountBytes) {
    // One spare byte at each end catches a fill that starts early or runs over.
    std::vector<unsigned char> block(kHugeSize + 2, 0);
    KxSetMem(block.data() + 1, 0xAB, kHugeSize);
    EXPECT_EQ(block.front(), 0);
    EXPECT_EQ(block.back(), 0);
    EXPECT_EQ(std::count(block.begin(), block.end(), 0xAB), static_cast<long>(kHugeSize));
}

TEST(NearString, CopiesIntoTheStaticBuffer) {
    char* first = KxNearStr("first");
    EXPECT_EQ(first, KxStaticStrBuf());
    EXPECT_STREQ(first, "first");
    // The earlier pointer now shows the new text, so a caller that needs the old one must copy it
    // first.
    KxNearStr("second");
    EXPECT_STREQ(first, "second");
}

TEST(NearString, LongTextIsCutToTheBuffer) {
    const std::string longText(kKxStaticStrBufSize * 2, 'a');
    EXPECT_EQ(KxGetStrLen(KxNearStr(longText.c_str())), kKxStaticStrBufSize - 1);
}

} // namespace
