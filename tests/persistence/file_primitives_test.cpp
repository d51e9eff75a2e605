// The stored forms of the typed primitives, lengths, strings and blocks.
#include "stream_bytes.h"

#include <cstring>
#include <functional>

namespace {

using kxtest::Bytes;
using kxtest::Contents;
using kxtest::StreamFile;

// Checks how KxFile stores values by comparing saved bytes with literal ones and loading them
// back. Written() runs one save on an empty stream file, expects it to succeed and returns the
// contents; StreamFile(bytes) starts from the other end, with given contents to load. The expected
// bytes are spelled out, so a save and a load that err in the same way are still caught. Other
// cases feed shortened or malformed bytes and look at the answer and at what the output argument
// holds afterwards.
Bytes Written(const std::function<int(KxFile&)>& save) {
    auto file = StreamFile();
    EXPECT_TRUE(save(*file));
    return Contents(*file);
}

struct PrimitiveCase {
    const char* name;
    std::function<int(KxFile&)> save;
    Bytes bytes;
    // True only if the load succeeds and gives the saved value. It runs on the full bytes and
    // again on shortened ones, where the load fails and && keeps the unset variable from being
    // read.
    std::function<bool(KxFile&)> loads_back;
};

TEST(FilePrimitives, StoreLeastSignificantByteFirstAndLoadBack) {
    const PrimitiveCase cases[] = {
        {"byte",
         [](KxFile& f) { return f.SaveByte(0xAB); },
         {0xAB},
         [](KxFile& f) {
             unsigned char v;
             return f.LoadByte(v) && v == 0xAB;
         }},
        {"bool",
         [](KxFile& f) { return f.SaveBool(1); },
         {0x01, 0x00},
         [](KxFile& f) {
             // A bool takes two bytes in the file, the same as an int.
             short v;
             return f.LoadBool(v) && v == 1;
         }},
        {"int",
         [](KxFile& f) { return f.SaveInt(-2); },
         {0xFE, 0xFF},
         [](KxFile& f) {
             short v;
             return f.LoadInt(v) && v == -2;
         }},
        {"word",
         [](KxFile& f) { return f.SaveWord(0xA002); },
         {0x02, 0xA0},
         [](KxFile& f) {
             unsigned short v;
             return f.LoadWord(v) && v == 0xA002;
         }},
        {"coord",
         [](KxFile& f) { return f.SaveCoord(-32768); },
         {0x00, 0x80},
         [](KxFile& f) {
             short v;
             return f.LoadCoord(v) && v == -32768;
         }},
        {"long",
         [](KxFile& f) { return f.SaveLong(-2); },
         {0xFE, 0xFF, 0xFF, 0xFF},
         [](KxFile& f) {
             std::int32_t v;
             return f.LoadLong(v) && v == -2;
         }},
        {"dblword",
         [](KxFile& f) { return f.SaveDblWord(0x12345678); },
         {0x78, 0x56, 0x34, 0x12},
         [](KxFile& f) {
             std::uint32_t v;
             return f.LoadDblWord(v) && v == 0x12345678;
         }},
        {"float",
         [](KxFile& f) { return f.SaveFloat(1.0f); },
         {0x00, 0x00, 0x80, 0x3F},
         [](KxFile& f) {
             float v;
             return f.LoadFloat(v) && v == 1.0f;
         }},
        {"double",
         [](KxFile& f) { return f.SaveDouble(-2.5); },
         {0, 0, 0, 0, 0, 0, 0x04, 0xC0},
         [](KxFile& f) {
             // -2.5 is -1.25 times 2, which as a double is 0xC004 followed by zeros; low byte
             // first, the 04 and C0 come last.
             double v;
             return f.LoadDouble(v) && v == -2.5;
         }},
        {"null pointer",
         [](KxFile& f) { return f.SavePtr(nullptr); },
         {0, 0, 0, 0},
         [](KxFile& f) {
             std::uint32_t v;
             return f.LoadPtr(v) && v == 0;
         }},
        {"pointer",
         [](KxFile& f) { return f.SavePtr(&f); },
         {1, 0, 0, 0},
         [](KxFile& f) {
             // The address itself is not stored, just 1 or 0 for whether there was one, so what
             // comes back cannot be used as a pointer.
             std::uint32_t v;
             return f.LoadPtr(v) && v == 1;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = Written(c.save);
        EXPECT_EQ(bytes, c.bytes);
        auto file = StreamFile(bytes);
        EXPECT_TRUE(c.loads_back(*file));
        // Every byte short of the whole value fails.
        auto truncated = StreamFile(Bytes(bytes.begin(), bytes.end() - 1));
        EXPECT_FALSE(c.loads_back(*truncated));
    }
}

TEST(FilePrimitives, LengthsInSevenBitGroupsMostSignificantFirst) {
    // Each byte holds seven bits, and its top bit says that more follow. 300 is 2 * 128 + 44, so
    // it becomes 0x80 | 2 = 0x82 and then 44 = 0x2C. Four bytes reach 28 bits; a full 32-bit value
    // needs a fifth, whose group holds the top four bits (0x8F).
    const std::pair<std::uint32_t, Bytes> cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x81, 0x00}},
        {300, {0x82, 0x2C}},
        {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
        {0xFFFFFFFE, {0x8F, 0xFF, 0xFF, 0xFF, 0x7E}},
    };
    for (const auto& [length, bytes] : cases) {
        SCOPED_TRACE(length);
        EXPECT_EQ(Written([&](KxFile& f) { return f.SaveLength(length); }), bytes);
        auto file = StreamFile(bytes);
        EXPECT_EQ(file->LoadLength(), length);
    }
}

TEST(FilePrimitives, UnreadableLengthsGiveAllBitsSet) {
    const Bytes cases[] = {
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, // a fifth byte that still continues
        {0x81},                         // the end of the file inside a length
        {},
        {0x8F, 0xFF, 0xFF, 0xFF, 0x7F}, // the one value that means failure
    };
    for (const auto& bytes : cases) {
        auto file = StreamFile(bytes);
        // All failures share this one value, so 0xFFFFFFFE is the greatest length that can be told
        // from an error.
        EXPECT_EQ(file->LoadLength(), KX_BAD_LENGTH);
    }
}

TEST(FilePrimitives, StringsAreALengthAndTheCharacters) {
    EXPECT_EQ(Written([](KxFile& f) { return f.SaveString("abc"); }), (Bytes{3, 'a', 'b', 'c'}));
    EXPECT_EQ(Written([](KxFile& f) { return f.SaveString(""); }), (Bytes{0}));
    // A null pointer is stored like an empty string, so the difference is lost on loading.
    EXPECT_EQ(Written([](KxFile& f) { return f.SaveStringPtr(nullptr); }), (Bytes{0}));

    auto file = StreamFile({3, 'a', 'b', 'c', 0});
    char* text = nullptr;
    ASSERT_TRUE(file->LoadStringPtr(text));
    EXPECT_STREQ(text, "abc");
    // The caller owns the array and must free it before the pointer is reused, because the next
    // load replaces it.
    delete[] text;
    ASSERT_TRUE(file->LoadStringPtr(text));
    // An empty string also comes back as an array of its own, not as a null pointer.
    EXPECT_STREQ(text, "");
    delete[] text;
}

TEST(FilePrimitives, StringIntoBufferNeedsRoomForTheTerminator) {
    char buffer[4];
    std::memset(buffer, 'x', sizeof buffer);
    auto fits = StreamFile({3, 'a', 'b', 'c'});
    ASSERT_TRUE(fits->LoadString(buffer, 4));
    EXPECT_STREQ(buffer, "abc");

    std::memset(buffer, 'x', sizeof buffer);
    auto too_long = StreamFile({4, 'a', 'b', 'c', 'd'});
    // Four characters need five bytes. The load is refused before anything is copied, so the
    // buffer keeps its fill.
    EXPECT_FALSE(too_long->LoadString(buffer, 4));
    EXPECT_EQ(buffer[0], 'x');

    // Without a size: the stored length says how much comes, and a file too short for it fails.
    auto unsized = StreamFile({3, 'x', 'y', 'z'});
    // With no size given, the caller must know that the buffer holds the stored length plus a
    // terminator, here 3 + 1.
    ASSERT_TRUE(unsized->LoadString(buffer));
    EXPECT_STREQ(buffer, "xyz");
    std::memset(buffer, 'x', sizeof buffer);
    auto cut = StreamFile({3, 'a'});
    EXPECT_FALSE(cut->LoadString(buffer));
    EXPECT_EQ(buffer[0], 'x') << "nothing written for a length the file cannot hold";
}

TEST(FilePrimitives, StringLongerThanTheFileFailsWithoutAllocatingIt) {
    const Bytes cases[] = {
        {0x8F, 0xFF, 0xFF, 0xFF, 0x70, 'a'}, // about four thousand million characters claimed
        {5, 'a', 'b'},
        {1},
    };
    for (const auto& bytes : cases) {
        auto file = StreamFile(bytes);
        // Starts as some non-null address, so that the null found below must have been written by
        // the failed load. It is not dereferenced.
        char* text = reinterpret_cast<char*>(&file);
        EXPECT_FALSE(file->LoadStringPtr(text));
        EXPECT_EQ(text, nullptr);
    }
}

TEST(FilePrimitives, FarBlocksOfAnySizeRoundTrip) {
    // The sizes lie around 1024 and beyond 65535, which a 16-bit count could not hold; 0 must
    // succeed without moving any data.
    for (std::uint32_t size : {0u, 1u, 1023u, 1024u, 1025u, 70000u}) {
        SCOPED_TRACE(size);
        Bytes block(size);
        // Neighbouring bytes differ, so data shifted by one place would show.
        for (std::uint32_t i = 0; i < size; ++i)
            block[i] = static_cast<unsigned char>(i * 7);
        const Bytes bytes = Written([&](KxFile& f) { return f.SaveFarBlk(block.data(), size); });
        // The block is stored without a length, so the reader has to know its size.
        EXPECT_EQ(bytes, block);

        auto file = StreamFile(bytes);
        Bytes loaded(size);
        EXPECT_TRUE(file->LoadFarBlk(loaded.data(), size));
        EXPECT_EQ(loaded, block);
        // An empty block has no last byte to leave out.
        if (size) {
            auto short_file = StreamFile(Bytes(bytes.begin(), bytes.end() - 1));
            EXPECT_FALSE(short_file->LoadFarBlk(loaded.data(), size));
        }
    }
}

TEST(FilePrimitives, HasBytesComparesWithWhatRemains) {
    auto file = StreamFile({1, 2, 3});
    EXPECT_TRUE(file->HasBytes(3));
    EXPECT_FALSE(file->HasBytes(4));
    unsigned char byte;
    file->LoadByte(byte);
    EXPECT_TRUE(file->HasBytes(2));
    EXPECT_FALSE(file->HasBytes(3));
    // Just the one LoadByte has moved the position; asking with HasBytes does not consume
    // anything.
    EXPECT_EQ(file->GetPos(), 1);
}

} // namespace
