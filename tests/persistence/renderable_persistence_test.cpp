// The generic stored form of renderable data: header word, 32-bit length, data; raw mode; big data.
#include "session_fixture.h"
#include "stream_bytes.h"

#include <kx/core/object/kxrender.h>

#include <cstring>

namespace {

using kxtest::Bytes;
using kxtest::LoadFrom;
using kxtest::Saved;

// Renderable data over a byte vector, counting the calls the generic persistence makes.
class Blob : public KxRenderableData {
public:
    // The class code is the first byte of the stored header, which the tests below expect as 0xCD.
    explicit Blob(Bytes data = {}, unsigned short flags = 0)
        : KxRenderableData(KX_USER_BASE_OBJ + 5, flags), data_(std::move(data)) {}

    std::uint32_t GetLen(const KxFormat&) override { return static_cast<std::uint32_t>(data_.size()); }
    // Copies no more than max bytes and returns the number copied. The counter shows whether the
    // persistence took this way or used the pointer.
    std::uint32_t GetData(void* buffer, std::uint32_t max, const KxFormat&) override {
        ++get_data_calls;
        const auto n = std::min<std::uint32_t>(max, static_cast<std::uint32_t>(data_.size()));
        std::memcpy(buffer, data_.data(), n);
        return n;
    }
    // Null means that no direct pointer is available, and the caller has to fetch the data through
    // GetData.
    void* GetDataPtr(const KxFormat&) override {
        return offer_pointer && !data_.empty() ? data_.data() : nullptr;
    }
    // Copies the bytes, so the caller may release its block straight after the call.
    std::uint32_t SetData(const void* data, std::uint32_t len, const KxFormat&) override {
        ++set_data_calls;
        const auto* bytes = static_cast<const unsigned char*>(data);
        data_.assign(bytes, bytes + len);
        return len;
    }

    const Bytes& data() const { return data_; }
    bool offer_pointer = false;
    int get_data_calls = 0;
    int set_data_calls = 0;

private:
    Bytes data_;
};

// 13 is odd, so the values 1, 14, 27 and so on repeat only after 256 bytes. Data shifted by any
// distance that is not a multiple of 256 fails the comparison.
Bytes Pattern(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(i * 13 + 1);
    return bytes;
}

class RenderablePersistenceTest : public kxtest::CoreTest {};

TEST_F(RenderablePersistenceTest, NoDataIsTheHeaderAndAZeroLength) {
    Blob empty;
    EXPECT_EQ(Saved(empty), (Bytes{0xCD, 0xA0, 0, 0, 0, 0}));
    // The target starts with three bytes to show that a stored length of zero succeeds without a
    // call to SetData.
    Blob loaded(Pattern(3));
    ASSERT_TRUE(LoadFrom(loaded, Saved(empty)));
    EXPECT_EQ(loaded.set_data_calls, 0);
}

TEST_F(RenderablePersistenceTest, DataOfEverySizeRoundTrips) {
    // The sizes lie on both sides of 256, where saving changes its method, and reach well beyond
    // it.
    for (std::size_t size : {1, 255, 256, 257, 1024, 5000}) {
        for (bool offer_pointer : {false, true}) {
            SCOPED_TRACE(testing::Message() << size << " bytes, pointer offered " << offer_pointer);
            Blob blob(Pattern(size));
            blob.offer_pointer = offer_pointer;
            const Bytes bytes = Saved(blob);
            // The six extra bytes are the two of the header word and the four of the length.
            ASSERT_EQ(bytes.size(), 6 + size);
            EXPECT_EQ(Bytes(bytes.begin() + 6, bytes.end()), Pattern(size));
            // Big data is written from the object's own pointer when it has one.
            EXPECT_EQ(blob.get_data_calls, size > 256 && offer_pointer ? 0 : 1);

            Blob loaded;
            ASSERT_TRUE(LoadFrom(loaded, bytes));
            EXPECT_EQ(loaded.data(), Pattern(size));
            EXPECT_EQ(loaded.set_data_calls, 1);
        }
    }
}

TEST_F(RenderablePersistenceTest, RawModeIsTheDataAlone) {
    Blob blob(Pattern(300), KX_DATA_RAW);
    EXPECT_EQ(Saved(blob), Pattern(300));
    // Raw bytes carry no header or length, so the loading object needs the raw flag as well and
    // takes everything up to the end of the file.
    Blob loaded({}, KX_DATA_RAW);
    ASSERT_TRUE(LoadFrom(loaded, Pattern(300)));
    EXPECT_EQ(loaded.data(), Pattern(300));

    Blob from_empty(Pattern(2), KX_DATA_RAW);
    // No bytes are valid raw data, so an empty file loads successfully and leaves the object
    // untouched.
    EXPECT_TRUE(LoadFrom(from_empty, {}));
    EXPECT_EQ(from_empty.set_data_calls, 0);
}

TEST_F(RenderablePersistenceTest, ShortDataOrALengthBeyondTheFileFails) {
    const Bytes cases[] = {
        {0xCD, 0xA0, 3, 0, 0, 0, 1, 2},                // small data cut short
        {0xCD, 0xA0, 0x00, 0x04, 0, 0, 1, 2, 3},       // 1024 bytes claimed
        {0xCD, 0xA0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3}, // 4 GB claimed
        {0xCD, 0xA0, 3, 0, 0},                         // the length itself cut
    };
    for (const auto& bytes : cases) {
        Blob loaded;
        EXPECT_FALSE(LoadFrom(loaded, bytes));
        // A failed load must stop before SetData, so the object never receives partial data.
        EXPECT_EQ(loaded.set_data_calls, 0);
    }
}

TEST_F(RenderablePersistenceTest, ReferenceObjectsLoadEvenSmallDataThroughABlock) {
    Blob blob(Pattern(10));
    // The flag is set on the loading object only; the saved form is the ordinary one.
    Blob loaded({}, KX_DATA_REFERENCE);
    ASSERT_TRUE(LoadFrom(loaded, Saved(blob)));
    EXPECT_EQ(loaded.data(), Pattern(10)); // the block was copied and released: the sanitizer checks it
}

} // namespace
