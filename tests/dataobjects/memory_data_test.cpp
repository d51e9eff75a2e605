// Memory blocks: insertion, overwriting and deletion at offsets, the block size's growth and
// shrinking, blocks held by reference, and the dump.
#include "session_fixture.h"
#include "stream_bytes.h"

#include <kxextra.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using MemoryDataTest = kxtest::CoreTest;

// Reads pointer and length separately, so bytes of zero inside the block are kept. A missing block
// gives the same empty string as a block of length zero, and a test that must tell them apart asks
// GetBlock.
std::string Contents(KxMemoryData& data) {
    const auto* block = static_cast<const char*>(data.GetDataPtr(KX_FMT_DEFAULT));
    return block ? std::string(block, data.GetLen(KX_FMT_DEFAULT)) : std::string();
}

TEST_F(MemoryDataTest, WritesAtOffsets) {
    struct Case {
        std::uint32_t offset;
        const char* bytes;
        int insert;
        std::uint32_t result;
        const char* after;
    };
    // From the eight bytes, inserting "xyz" at 5 moves "fgh" back, while overwriting replaces it.
    // Offset 8 equals the length and appends in both modes. Offset 9 would leave a gap, so nothing
    // is written and the result is 0.
    for (const Case& c : {
             Case{5, "xyz", 1, 3, "abcdexyzfgh"},
             Case{5, "xyz", 0, 3, "abcdexyz"},
             Case{8, "ij", 0, 2, "abcdefghij"},
             Case{8, "ij", 1, 2, "abcdefghij"},
             Case{0, "__", 1, 2, "__abcdefgh"},
             Case{9, "ij", 0, 0, "abcdefgh"},
             Case{3, "", 1, 0, "abcdefgh"},
         }) {
        KxMemoryData data("abcdefgh", 8, 0);
        // Cleared first, so that the last check sees only what SetData does: the flag is set when
        // bytes were written and stays off when the result is 0.
        data.RemoveFlags(KX_DATA_MODIFIED);
        EXPECT_EQ(data.SetData(c.offset, c.bytes, static_cast<std::uint32_t>(std::strlen(c.bytes)), c.insert),
                  c.result)
            << c.offset << " " << c.bytes;
        EXPECT_EQ(Contents(data), c.after) << c.offset << " " << c.bytes;
        EXPECT_EQ(data.HasFlags(KX_DATA_MODIFIED), c.result != 0);
    }
}

TEST_F(MemoryDataTest, ReadsAndDeletesAtOffsets) {
    KxMemoryData data("abcdefgh", 8, 0);
    char buffer[8] = {};
    // Only two bytes follow offset 6, so the count is 2 and not 5. The zeros in the buffer supply
    // the terminator that the string comparison needs.
    EXPECT_EQ(data.GetData(6, buffer, 5), 2u);
    EXPECT_STREQ(buffer, "gh");
    EXPECT_EQ(data.GetData(8, buffer, 5), 0u);
    EXPECT_EQ(data.GetData(0, buffer, 0), 0u);

    EXPECT_EQ(data.DeleteData(2, 3), 3u);
    EXPECT_EQ(Contents(data), "abfgh");
    EXPECT_EQ(data.DeleteData(3, 100), 2u) << "clamped to the end";
    EXPECT_EQ(Contents(data), "abf");
    // Offset 3 is now the length itself, so there is nothing to delete.
    EXPECT_EQ(data.DeleteData(3, 1), 0u);
    EXPECT_EQ(data.DeleteData(0, 3), 3u);
    EXPECT_EQ(data.GetBlock(), nullptr) << "deleting everything releases the block";
    EXPECT_EQ(data.GetBufLen(), 0u);
}

TEST_F(MemoryDataTest, GrowsByBlocksAndGivesLargeDeletionsBack) {
    KxMemoryData data(nullptr, 0, 0);
    const std::string hundred(100, 'a');
    ASSERT_EQ(data.SetData(0, hundred.data(), 100, 1), 100u);
    EXPECT_EQ(data.GetBufLen(), 100u) << "a first block is exactly as large as asked";
    const std::string more(500, 'b');
    ASSERT_EQ(data.SetData(100, more.data(), 500, 1), 500u);
    EXPECT_EQ(data.GetBufLen(), 1536u) << "600 div 512, plus 2, times 512";
    // 600 and 2000 make 2600 bytes: 2600 div 512 is 5, plus 2, times 512 gives 3584.
    ASSERT_EQ(data.SetData(600, std::string(2000, 'c').data(), 2000, 1), 2000u);
    EXPECT_EQ(data.GetBufLen(), 3584u);

    // The 400 bytes are 90 of 'a' and 310 of 'b'. The 2200 left would fit in 3072 by the growth
    // formula, yet the block stays as it is.
    EXPECT_EQ(data.DeleteData(10, 400), 400u);
    EXPECT_EQ(data.GetBufLen(), 3584u) << "a deletion within one block keeps the room";
    // Takes the last 190 of 'b' and 1810 of 'c', which leaves ten of 'a' and 190 of 'c'.
    EXPECT_EQ(data.DeleteData(10, 2000), 2000u);
    EXPECT_EQ(data.GetBufLen(), 1024u) << "200 bytes left: 200 div 512, plus 2, times 512";
    EXPECT_EQ(Contents(data), std::string(10, 'a') + std::string(190, 'c'));
}

TEST_F(MemoryDataTest, ABlockHeldByReferenceIsTheCallersUntilItMustGrow) {
    // An array and not a pointer to a literal, because the data object writes into it.
    char bytes[] = "abcdef";
    KxMemoryData data(bytes, 6, KX_DATA_REFERENCE);
    EXPECT_EQ(data.GetDataPtr(KX_FMT_DEFAULT), bytes);
    EXPECT_EQ(data.SetData(0, "AB", 2, 0), 2u);
    EXPECT_STREQ(bytes, "ABcdef") << "written in place";
    // Eight bytes are needed and the caller's block is known to hold six, so the bytes move to a
    // new block and the reference flag goes. The caller's text then stays at its last state.
    EXPECT_EQ(data.SetData(6, "gh", 2, 1), 2u);
    EXPECT_NE(data.GetDataPtr(KX_FMT_DEFAULT), bytes) << "grown into a block of its own";
    EXPECT_FALSE(data.HasFlags(KX_DATA_REFERENCE));
    EXPECT_EQ(Contents(data), "ABcdefgh");
    EXPECT_STREQ(bytes, "ABcdef");

    KxMemoryData copy(data);
    EXPECT_NE(copy.GetBlock(), data.GetBlock());
    EXPECT_EQ(Contents(copy), "ABcdefgh");
    KxMemoryData assigned(nullptr, 0, 0);
    assigned = copy;
    EXPECT_EQ(Contents(assigned), "ABcdefgh");
}

TEST_F(MemoryDataTest, RendersItsBytesAndStoresThem) {
    KxMemoryData data("hello", 5, 0);
    EXPECT_TRUE(data.IsRenderable(KX_FMT_FILE));
    EXPECT_FALSE(data.IsRenderable(KX_FMT_TEXT));
    // Four bytes take "hell" with no terminator, so the check below gives the length explicitly.
    char buffer[4];
    EXPECT_EQ(data.GetData(buffer, sizeof buffer, KX_FMT_DEFAULT), 4u);
    EXPECT_EQ(std::string(buffer, 4), "hell");
    // Setting data without an offset replaces the whole content: "bye" remains, not "byelo".
    EXPECT_EQ(data.SetData("bye", 3, KX_FMT_DEFAULT), 3u);
    EXPECT_EQ(Contents(data), "bye");

    const kxtest::Bytes saved = kxtest::Saved(data);
    // After two leading bytes comes the length 3 in four bytes, lowest first, then the data
    // without a terminator.
    EXPECT_EQ(saved, (kxtest::Bytes{0x9B, 0xA0, 3, 0, 0, 0, 'b', 'y', 'e'}));
    KxMemoryData loaded(nullptr, 0, 0);
    EXPECT_EQ(kxtest::LoadFrom(loaded, saved), 1);
    EXPECT_EQ(Contents(loaded), "bye");
}

TEST_F(MemoryDataTest, DisplayShowsTheFirstSixteenBytes) {
    KxMemoryData data("\x01\x02\x03", 3, 0);
    data.Display("m: ");
    ASSERT_EQ(session().message_boxes().size(), 1u);
    const std::string text = session().message_boxes()[0].text;
    // The prefix and "lpData=" are ten characters, so with eight digits of address the line ends
    // at position 18.
    EXPECT_EQ(text.substr(0, 10), "m: lpData=");
    EXPECT_EQ(text.find("\ndwLen"), 18u) << "eight digits of the address";
    // Only three bytes exist, and the places after them are shown as 00.
    EXPECT_NE(text.find("\ndwLen=3\ndwBufLen=3\nwFlags=0000\n[0..15]=\n01 02 03 00\n00 00 00 00\n"),
              std::string::npos)
        << text;
}

} // namespace
