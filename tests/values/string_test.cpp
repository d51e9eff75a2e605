// String objects: ownership by flags, copies, assignment and the renderable operations.
#include "session_fixture.h"

#include <kx/core/object/kxresid.h>
#include <kx/core/object/kxstring.h>

#include <windows.h>

#include <cstring>
#include <memory>

namespace {

// Exercises KxString: whether it copies the caller's text or shares the pointer, who frees the
// buffer, and how text is read and written through the renderable calls. Pointer comparisons prove
// sharing, string comparisons prove content. Where a test takes over the buffer, the string first
// has to give it up, through Clear(0) or KX_DATA_NOT_OWNED.
class StringTest : public kxtest::CoreTest {};

TEST_F(StringTest, CopiesUnlessHeldByReference) {
    char text[] = "abc";
    KxString copied(text, 0);
    KxString referenced(text, KX_DATA_REFERENCE);
    EXPECT_NE(copied.GetString(), text);
    EXPECT_EQ(referenced.GetString(), text);
    EXPECT_STREQ(copied.GetString(), "abc");
    EXPECT_TRUE(copied.HasFlags(KX_DATA_MODIFIED));
    EXPECT_EQ(copied.GetType(), KX_TYPE_STRING);
    EXPECT_EQ(KxString().GetString(), nullptr);
    EXPECT_EQ(KxString(KX_USER_BASE_OBJ, "x", 0).GetType(), KX_USER_BASE_OBJ);
}

TEST_F(StringTest, AssigningAReferenceStringReleasesTheOwnCopyAndShares) {
    char shared[] = "shared";
    KxString source(shared, KX_DATA_REFERENCE);
    KxString target("own copy", KX_DATA_NOTIFY);
    target = source;
    EXPECT_EQ(target.GetString(), shared);
    // KX_DATA_NOTIFY, which target was built with, is gone: assignment replaces the flags with
    // those of the source and marks the string modified.
    EXPECT_EQ(target.GetFlags(), KX_DATA_REFERENCE | KX_DATA_MODIFIED);

    KxString owner("mine", 0);
    // The temporary dies at the end of this statement, so owner has to hold text that outlives it.
    owner = KxString("next", 0);
    EXPECT_STREQ(owner.GetString(), "next");
}

TEST_F(StringTest, CopyConstructionAndDupTakeTypeFlagsAndText) {
    KxString original(KX_USER_BASE_OBJ + 3, "text", KX_DATA_NOTIFY);
    KxString copy(original);
    EXPECT_EQ(copy.GetType(), KX_USER_BASE_OBJ + 3);
    EXPECT_STREQ(copy.GetString(), "text");
    EXPECT_NE(copy.GetString(), original.GetString());
    // Dup hands a new object to the caller, hence the unique_ptr.
    std::unique_ptr<KxRenderableData> dup(original.Dup());
    EXPECT_EQ(dup->GetType(), KX_USER_BASE_OBJ + 3);
    EXPECT_STREQ(static_cast<KxString&>(*dup).GetString(), "text");
}

TEST_F(StringTest, ClearWithoutReleaseLeavesTheBufferToTheCaller) {
    KxString text("abc", 0);
    // Fetch the pointer before Clear: afterwards the string no longer knows the buffer and nobody
    // could free it.
    char* buffer = static_cast<char*>(text.GetDataPtr(KX_FMT_DEFAULT));
    EXPECT_TRUE(text.Clear(0));
    EXPECT_EQ(text.GetString(), nullptr);
    EXPECT_STREQ(buffer, "abc");
    delete[] buffer;
    KxString released("abc", 0);
    EXPECT_TRUE(released.Clear(1));
    EXPECT_EQ(released.GetString(), nullptr);
}

TEST_F(StringTest, NotOwnedTextIsNeverReleased) {
    auto text = std::make_unique<KxString>("abc", 0);
    // Without this flag the string's destructor and the unique_ptr below would both free the same
    // buffer.
    text->AddFlags(KX_DATA_NOT_OWNED);
    std::unique_ptr<char[]> buffer(static_cast<char*>(text->GetDataPtr(KX_FMT_DEFAULT)));
    text.reset();
    EXPECT_STREQ(buffer.get(), "abc");
}

TEST_F(StringTest, RenderingAsText) {
    KxString text("abc", 0);
    // The length counts the terminator: 3 characters + 1 = 4.
    EXPECT_EQ(text.GetLen(KX_FMT_TEXT), 4u);
    EXPECT_STREQ(static_cast<const char*>(text.GetKey()), "abc");
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(text.GetData(buffer, sizeof buffer, KX_FMT_TEXT), 4u);
    EXPECT_STREQ(buffer, "abc");
    std::memset(buffer, 'x', sizeof buffer);
    // With room for 3 bytes, two characters and the terminator are written. The 'x' fill would
    // expose a missing terminator.
    EXPECT_EQ(text.GetData(buffer, 3, KX_FMT_TEXT), 3u);
    EXPECT_STREQ(buffer, "ab");
    EXPECT_EQ(text.GetData(buffer, 0, KX_FMT_TEXT), 0u);

    for (unsigned id : {unsigned(CF_TEXT), unsigned(KX_FORMAT_DEFAULT), unsigned(KX_FORMAT_FILE),
                        unsigned(KX_FORMAT_LISTBOX)})
        EXPECT_TRUE(text.IsRenderable(KxFormat(static_cast<unsigned short>(id)))) << id;
    EXPECT_FALSE(text.IsRenderable(KxFormat(CF_BITMAP)));
    EXPECT_FALSE(text.IsRenderable(KxFormat(CF_OEMTEXT)));

    KxString none;
    // A string without text still reports one byte, for the terminator, and has an empty key, yet
    // GetData copies nothing and GetDataPtr gives null.
    EXPECT_EQ(none.GetLen(KX_FMT_TEXT), 1u);
    EXPECT_STREQ(static_cast<const char*>(none.GetKey()), "");
    EXPECT_EQ(none.GetData(buffer, sizeof buffer, KX_FMT_TEXT), 0u);
    EXPECT_EQ(none.GetDataPtr(KX_FMT_TEXT), nullptr);
}

TEST_F(StringTest, SetDataTakesUpToTheFirstZeroAndAlwaysTerminates) {
    struct Case {
        const char* data;
        std::uint32_t len;
        // Bytes consumed, including the terminator when one is found: the block "abc\0def" of 8
        // bytes stops after 4.
        std::uint32_t taken;
        const char* text;
    };
    const Case cases[] = {
        {"abc", 4, 4, "abc"},   {"abc\0def", 8, 4, "abc"},
        {"abcdef", 3, 3, "ab"}, // no terminator in the block: the last byte becomes one
        {"abc", 1, 1, ""},      {"abc", 0, 0, ""},
        {nullptr, 5, 0, ""},
    };
    for (const auto& c : cases) {
        // The old text is a referenced literal, so SetData has to move to a buffer of its own and
        // must not write through the pointer.
        KxString text("old", KX_DATA_REFERENCE);
        // Cleared so that the check below proves SetData sets the flag again, even in the rows
        // where it takes nothing.
        text.RemoveFlags(KX_DATA_MODIFIED);
        EXPECT_EQ(text.SetData(c.data, c.len, KX_FMT_FILE), c.taken) << c.len;
        EXPECT_STREQ(text.GetString(), c.text);
        EXPECT_TRUE(text.HasFlags(KX_DATA_MODIFIED));
    }
}

TEST_F(StringTest, ResourceStringsComeFromTheLibrarysTable) {
    // No text is passed, only a number, so this fails if the table entry is renumbered or
    // reworded.
    KxString name(KxResID(3002, nullptr));
    EXPECT_STREQ(name.GetString(), "KxPosition");
}

} // namespace
