// Data formats and the renderable-data base: names, registration, copies and assignment.
#include "session_fixture.h"

#include <kx/core/object/kxrender.h>

#include <windows.h>

#include <cstring>
#include <initializer_list>
#include <string>

namespace {

class DataFormatTest : public kxtest::CoreTest {};

TEST_F(DataFormatTest, NamesOfTheTableAndNumbersOutsideIt) {
    // Numbers with a name in the table or among the library's own formats give that name; others,
    // such as 10 and 77, give their decimal digits. Both 0 and KX_FORMAT_DEFAULT read as the
    // default format.
    const std::pair<unsigned short, const char*> cases[] = {
        {0, "KX_FORMAT_DEFAULT"},
        {1, "TEXT"},
        {2, "BITMAP"},
        {3, "METAFILEPICT"},
        {7, "OEMTEXT"},
        {9, "PALETTE"},
        {KX_FORMAT_DEFAULT, "KX_FORMAT_DEFAULT"},
        {KX_FORMAT_FILE, "KX_FORMAT_FILE"},
        {KX_FORMAT_LISTBOX, "KX_FORMAT_LISTBOX"},
        {77, "77"},
        {10, "10"},
    };
    for (const auto& [id, name] : cases)
        EXPECT_STREQ(KxFormat(id).GetFormatName(nullptr, 0), name) << id;
}

TEST_F(DataFormatTest, RegisteredFormatsKeepTheirNumberAndName) {
    KxFormat rich("Rich Text Format");
    // Windows numbers registered formats from 0xC000 upwards.
    EXPECT_GE(rich.GetID(), 0xC000);
    // Names are matched without regard to case, so this finds the existing format and does not add
    // one.
    EXPECT_EQ(KxFormat("RICH TEXT FORMAT").GetID(), rich.GetID());
    EXPECT_NE(KxFormat("Other").GetID(), rich.GetID());
    char name[40];
    EXPECT_STREQ(rich.GetFormatName(name, sizeof name), "Rich Text Format");
    // The static buffer is used with a size of 19.
    EXPECT_STREQ(rich.GetFormatName(nullptr, 0), "Rich Text Format");
    // 18 characters and the terminator fill the 19 bytes, so the name is cut after "lo".
    EXPECT_STREQ(KxFormat("A format with a long name").GetFormatName(nullptr, 0), "A format with a lo");
    EXPECT_EQ(KxFormat("").GetID(), 0);
    // Windows accepts names of at most 255 characters. One of 256, like an empty one, gives format
    // 0.
    EXPECT_EQ(KxFormat(std::string(256, 'x').c_str()).GetID(), 0);
    // A format made without arguments is text, not the default format.
    EXPECT_EQ(KxFormat().GetID(), CF_TEXT);
}

TEST_F(DataFormatTest, TableNamesAreCopiedLikeStrncpy) {
    char buffer[8];
    // The filler shows which bytes the call writes. With a size of 6 the four letters are followed
    // by two zeros and the last two bytes stay as they were.
    std::memset(buffer, 'x', sizeof buffer);
    KxFormat(CF_TEXT).GetFormatName(buffer, 6);
    EXPECT_EQ(std::string(buffer, 8), std::string("TEXT\0\0xx", 8));
    std::memset(buffer, 'x', sizeof buffer);
    // A name longer than the size is cut without a terminator: four letters, then the old filler.
    // The caller has to terminate the buffer.
    KxFormat(KX_FORMAT_FILE).GetFormatName(buffer, 4);
    EXPECT_EQ(std::string(buffer, 8), "KX_Fxxxx");
}

TEST_F(DataFormatTest, PlatformRegistryAnswersOnlyForRegisteredFormats) {
    char name[8] = "-";
    // Predefined formats have no registered name, so the answer is 0 even for a valid one; the
    // same goes for a number nobody registered.
    EXPECT_EQ(GetClipboardFormatName(CF_TEXT, name, sizeof name), 0);
    EXPECT_EQ(GetClipboardFormatName(0xC123, name, sizeof name), 0);
    const UINT id = RegisterClipboardFormat("Spreadsheet");
    // Seven characters and the terminator fill the buffer; the terminator is not counted in the
    // result.
    EXPECT_EQ(GetClipboardFormatName(id, name, sizeof name), 7);
    EXPECT_STREQ(name, "Spreads");
    EXPECT_EQ(RegisterClipboardFormat(nullptr), 0);
}

// Data of one fixed text in the default format, counting how its data is taken.
class Text : public KxRenderableData {
public:
    Text(std::string text, unsigned short flags)
        : KxRenderableData(KX_USER_BASE_OBJ + 9, flags), text_(text) {}
    std::uint32_t GetLen(const KxFormat&) override { return static_cast<std::uint32_t>(text_.size()); }
    std::uint32_t GetData(void* buffer, std::uint32_t max, const KxFormat&) override {
        // Never copies more than the caller's buffer holds, and returns the number of bytes
        // copied.
        const auto n = std::min<std::uint32_t>(max, GetLen(KX_FMT_DEFAULT));
        std::memcpy(buffer, text_.data(), n);
        return n;
    }
    std::uint32_t SetData(const void* data, std::uint32_t len, const KxFormat& format) override {
        // The count and the format show whether the base class's assignment passed the data
        // through here, and how it asked for it.
        ++set_calls;
        last_format = format.GetID();
        text_.assign(static_cast<const char*>(data), len);
        return len;
    }
    std::string text_;
    int set_calls = 0;
    unsigned short last_format = 0;
};

TEST_F(DataFormatTest, AssignmentCopiesDataAndFlagsButKeepsTheType) {
    // A short and a longer text must both arrive whole, with the target either plain or marked as
    // a reference.
    for (std::size_t size : {3, 300}) {
        for (unsigned short target_flags : std::initializer_list<unsigned short>{0, KX_DATA_REFERENCE}) {
            Text source(std::string(size, 's'), KX_DATA_MODIFIED | KX_DATA_NOTIFY);
            // Differs from the target's type, so the last check can tell whether the type was
            // copied.
            source.SetType(KX_USER_BASE_OBJ + 10);
            Text target("old", target_flags);
            // The cast picks the base class's assignment, which moves the data with GetData and
            // SetData. Text's own assignment would copy the members as well and hide the result.
            static_cast<KxRenderableData&>(target) = source;
            EXPECT_EQ(target.text_, std::string(size, 's'));
            EXPECT_EQ(target.last_format, KX_FORMAT_DEFAULT);
            // The source's flags replace the target's, so KX_DATA_REFERENCE is gone afterwards.
            EXPECT_EQ(target.GetFlags(), KX_DATA_MODIFIED | KX_DATA_NOTIFY);
            EXPECT_EQ(target.GetType(), KX_USER_BASE_OBJ + 9);
        }
    }
    Text empty("", KX_DATA_RAW);
    Text target("kept", 0);
    // With no data in the source SetData is not called and the old text stays, yet the flags are
    // still copied.
    static_cast<KxRenderableData&>(target) = empty;
    EXPECT_EQ(target.text_, "kept");
    EXPECT_EQ(target.set_calls, 0);
    EXPECT_EQ(target.GetFlags(), KX_DATA_RAW);
}

TEST_F(DataFormatTest, BaseDupHasTypeAndFlagsAndNoData) {
    Text source("abc", KX_DATA_NOT_OWNED);
    // The qualified name calls the base class's version. It returns a new object with the type and
    // flags but without the text, and the caller deletes it.
    KxRenderableData* dup = source.KxRenderableData::Dup();
    EXPECT_EQ(dup->GetType(), source.GetType());
    EXPECT_EQ(dup->GetFlags(), KX_DATA_NOT_OWNED);
    EXPECT_EQ(dup->GetLen(KX_FMT_DEFAULT), 0u);
    EXPECT_TRUE(dup->IsRenderable(KX_FMT_FILE));
    EXPECT_FALSE(dup->IsRenderable(KX_FMT_TEXT));
    delete dup;
}

} // namespace
