// The object base: header word, type names, destruction, type checks, errors and dumps.
#include "session_fixture.h"

#include <kx/core/object/kxfile.h>
#include <kxcore.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>

namespace {

// Exercises the object header, destruction, type checks, reference counts and message functions by
// calling them and then reading what they left behind. Most results are seen through the message
// boxes that the session records, so a test first provokes a box and then looks at the newest one.
// Where the header must be read after destruction, a test builds the object in its own byte array,
// whose bytes stay readable and can be overwritten to imitate damage.
class ObjectTest : public kxtest::CoreTest {
protected:
    // Needs at least one recorded box, since back() of an empty list is undefined.
    const kxhost::MessageBoxRecord& last_box() { return session().message_boxes().back(); }
    std::size_t box_count() { return session().message_boxes().size(); }
};

// Runs the destructor on storage that stays in place, as for an embedded object destroyed twice;
// the second run is on storage whose object has ended, which the sanitizer's type check would flag.
__attribute__((no_sanitize("vptr"))) void destroy_in_place(KxObject* object) {
    // The qualified name runs exactly this destructor without a virtual lookup, and no storage is
    // freed.
    object->KxObject::~KxObject();
}

class Derived : public KxObject {
public:
    // Type 201, one past the user base of 200, so its name reads KX_USER_BASE_OBJ+1.
    Derived() : KxObject(KX_USER_BASE_OBJ + 1) {}
};

TEST_F(ObjectTest, FreshObjectHeaderAndItsStoredForm) {
    KxObject object;
    // 0x4A is type 1 shifted up by six bits (0x40) with the live signature 0xA in the low four;
    // the two flag bits between them are clear.
    EXPECT_EQ(object.GetHeaderWord(), 0x004A);
    EXPECT_TRUE(object.IsValid());
    EXPECT_EQ(object.GetType(), 1);

    auto path = (session().windows_directory() / "header.bin").string();
    {
        // The inner block ends the KxFile before the stream opens the same path, so the read does
        // not depend on data the writer still holds.
        KxFile file(path.c_str(), KX_FILE_WRITE | KX_FILE_BINARY);
        ASSERT_TRUE(object.Save(&file));
    }
    std::ifstream in(path, std::ios::binary);
    unsigned char bytes[2] = {};
    in.read(reinterpret_cast<char*>(bytes), 2);
    // Low byte first this is 0xA001: the stored word has the signature in its top four bits and
    // the type at the bottom, the reverse of the order in memory.
    EXPECT_EQ(bytes[0], 0x01);
    EXPECT_EQ(bytes[1], 0xA0);
}

TEST_F(ObjectTest, LoadTakesTheStoredFieldsAndFailsOnAnyOtherSignature) {
    auto path = (session().windows_directory() / "words.bin").string();
    {
        std::ofstream out(path, std::ios::binary);
        // The second word, 0x5C2A, differs from the first only in its signature, so its failure
        // can have no other cause.
        const unsigned char words[] = {0x2A, 0xAC, 0x2A, 0x5C}; // 0xAC2A: live, both flags, type 42
        out.write(reinterpret_cast<const char*>(words), sizeof words);
    }
    KxFile file(path.c_str(), KX_FILE_READ | KX_FILE_BINARY);
    KxObject object;
    EXPECT_EQ(object.Load(&file), 1);
    EXPECT_EQ(object.GetType(), 42);
    // The flags move from bits 10 and 11 of the stored word to bits 4 and 5 here: 0xA80 | 0x30 |
    // 0xA gives 0xABA.
    EXPECT_EQ(object.GetHeaderWord(), (42 << 6) | 0x30 | 0xA);
    EXPECT_EQ(object.Load(&file), 0) << "signature 0x5 stored";
    // A failed load does not leave the previous, live header in place; the object now counts as
    // deleted.
    EXPECT_TRUE(object.IsDeleted());
    EXPECT_EQ(object.Load(&file), 0) << "end of file";
}

TEST_F(ObjectTest, TypeNamesFollowTheRegistryRules) {
    // The rows sit at the edges of the ranges: unnamed low numbers print in decimal, 157 to 199 as
    // an offset from 157 (199 gives 42), and from 200 up as an offset from 200 (1023 gives 823).
    struct Case {
        unsigned short type;
        const char* name;
    } cases[] = {
        {1, "KxObject"},
        {28, "28"},
        {114, "KxModule"},
        {143, "KxItemList"},
        {144, "144"},
        {150, "150"},
        {156, "156"},
        {0, "0"},
        {157, "KX_RESERVED_TYPES+0"},
        {199, "KX_RESERVED_TYPES+42"},
        {200, "KX_USER_BASE_OBJ+0"},
        {1023, "KX_USER_BASE_OBJ+823"},
    };
    for (const auto& c : cases) {
        KxObject object(c.type);
        EXPECT_STREQ(object.GetObjectTypeStr(), c.name) << c.type;
    }
    // Compares the two addresses, not the texts: a name must be used or copied before the next one
    // is asked for.
    EXPECT_EQ(KxObject(28).GetObjectTypeStr(), KxObject(1).GetObjectTypeStr()) << "one static buffer";
}

TEST_F(ObjectTest, DestroyingTwiceOrACorruptObjectIsReported) {
    alignas(KxObject) unsigned char storage[sizeof(KxObject)];
    auto* object = new (storage) KxObject(KX_TYPE_POSITION);
    destroy_in_place(object);
    EXPECT_EQ(box_count(), 0u);
    // The header word follows the virtual table pointer, and its low byte comes first, which holds
    // the signature.
    EXPECT_EQ(storage[sizeof(void*)] & 0x0F, KX_SIGNATURE_DELETED) << "the mark stays in the storage";
    destroy_in_place(object);
    ASSERT_EQ(box_count(), 1u);
    EXPECT_EQ(last_box().text, "Deleting object which has been deleted already.");
    // The type bits survive destruction, so the report can still name the object.
    EXPECT_EQ(last_box().caption, "KxPosition");

    auto* corrupt = new (storage) KxObject(KX_TYPE_SIZE);
    // Overwrites just the low header byte, giving a signature that is neither the live nor the
    // deleted one.
    storage[0 + sizeof(void*)] = 0x43; // signature 3
    destroy_in_place(corrupt);
    EXPECT_EQ(last_box().text, "Deleting corrupt object.");
}

TEST_F(ObjectTest, AssertTypeChecksTheExactType) {
    Derived derived;
    EXPECT_EQ(KxObject::AssertType(&derived, KX_USER_BASE_OBJ + 1, 10, "test", "opDerived"), 1);
    EXPECT_EQ(box_count(), 0u);

    // Derived is a KxObject to the compiler, but the check compares type numbers and ignores
    // inheritance.
    EXPECT_EQ(KxObject::AssertType(&derived, KX_TYPE_OBJECT, 10, "test", "opDerived"), 0);
    EXPECT_EQ(last_box().caption, "KX_USER_BASE_OBJ+1 Error");
    EXPECT_EQ(last_box().text,
              "Unexpected type for opDerived.\nExpected KxObject - Got KX_USER_BASE_OBJ+1\n at "
              "line 10 in file test.\n\nAbort?");
    EXPECT_EQ(last_box().style, MB_YESNO);

    // With no object to ask for a name, the caption is a fixed text.
    EXPECT_EQ(KxObject::AssertType(nullptr, KX_TYPE_BRUSH, 20, "brush", "opBitmap"), 0);
    EXPECT_EQ(last_box().caption, "Unknown (NULL pointer) object");
    EXPECT_EQ(last_box().text,
              "Null pointer:  opBitmap.\nExpected KxBrush.\n at line 20 in file brush.\n\nAbort?");
}

TEST_F(ObjectTest, AssertTypeOnADestroyedObjectShowsTheExpectedTypeInHex) {
    alignas(KxObject) unsigned char storage[sizeof(KxObject)];
    auto* object = new (storage) KxObject(KX_TYPE_PEN);
    destroy_in_place(object);
    EXPECT_EQ(KxObject::AssertType(object, KX_TYPE_BRUSH, 5, "brush", "opBrush"), 0);
    EXPECT_EQ(last_box().caption, "KxPen (deleted) Error");
    // The d in brackets is the expected type number in hexadecimal, 13.
    EXPECT_EQ(
        last_box().text,
        "Deleted object:opBrush.\nExpected KxBrush (d).\nGot KxPen).\n at line 5 in file brush.\n\nAbort?");

    storage[sizeof(void*)] = 0x41; // signature 1
    KxObject::AssertType(object, KX_TYPE_BRUSH, 5, "brush", "opBrush");
    // With a bad signature the type bits are not used for a name either.
    EXPECT_EQ(last_box().caption, "Unknown (corrupted) object");
    // Searching back from position 0 can match only at the start, so this checks a prefix and
    // leaves the rest of the text open.
    EXPECT_EQ(last_box().text.rfind("Bad object signature:opBrush.", 0), 0u);
}

TEST_F(ObjectTest, ErrorAsksToAbortAndYesPostsQuitWithCodeOne) {
    KxObject object(KX_TYPE_LIST);
    // The answers are used in order: No for the first failed assertion, Yes for the second.
    session().queue_message_box_answers({IDNO, IDYES});
    EXPECT_FALSE(object.Assert(0, 99, "list", "Assertion failure"));
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, HWND(), WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(last_box().caption, "KxList Error");
    EXPECT_EQ(last_box().text, "Assertion failure\n at line 99 in file list.\n\nAbort?");

    EXPECT_TRUE(object.Assert(1, 100, "list", "Assertion failure"));
    object.Assert(0, 101, "list", "Null pointer:  opItem");
    ASSERT_TRUE(PeekMessage(&msg, HWND(), WM_QUIT, WM_QUIT, PM_REMOVE));
    // The quit message carries the exit code in wParam.
    EXPECT_EQ(msg.wParam, 1);
}

TEST_F(ObjectTest, DumpsAndObjectMessages) {
    KxObject::DispObjectMsg(nullptr, "%d items", 3);
    EXPECT_EQ(last_box().caption, "NULL_OBJECT");
    EXPECT_EQ(last_box().text, "3 items");
    EXPECT_EQ(last_box().style, MB_OK);

    KxObject object;
    object.Display("prefix");
    EXPECT_EQ(last_box().caption, "KxObject");
    EXPECT_EQ(last_box().text, "prefix");
    object.Display(nullptr);
    EXPECT_EQ(last_box().text, "");

    std::string long_text(3000, 'x');
    object.DispObjectMsg("%s", long_text.c_str());
    EXPECT_EQ(last_box().text.size(), 1023u) << "cut to the 1024-byte buffer";
}

TEST_F(ObjectTest, DispObjectReferenceCountStopsAt255AndZero) {
    KxDispObject object(KX_TYPE_DISPOBJECT, nullptr);
    // The count starts at 0 and a refused decrement leaves it there, so the 255 increments below
    // all succeed.
    EXPECT_EQ(object.DecRefCnt(), 0);
    for (int i = 0; i < 255; ++i)
        ASSERT_EQ(object.IncRefCnt(), 1);
    // The 256th increment is refused, where a byte would otherwise wrap to 0.
    EXPECT_EQ(object.IncRefCnt(), 0);
    EXPECT_EQ(object.GetRefCnt(), 255);
    object.Display("d: ");
    EXPECT_EQ(last_box().caption, "KxDispObject");
    EXPECT_EQ(last_box().text, "d: hHandle=0000");
}

TEST_F(ObjectTest, MessageFunctionsUseTheErrorBox) {
    KxDispMsg("Cannot open %s.", "FILE.DAT");
    EXPECT_EQ(last_box().caption, "Error");
    EXPECT_EQ(last_box().text, "Cannot open FILE.DAT.");
    EXPECT_EQ(last_box().style, MB_ICONSTOP | MB_OK);

    KxDispAppMsg(KxGetDLLModule1(), "from the library");
    EXPECT_EQ(last_box().caption, "KXCORE");

    KxDispResMsg(3001 + 1, KxGetDLLModule1());
    EXPECT_EQ(last_box().text, "KxPosition");

    KxMsgBox box("question", "Caption", MB_YESNO | MB_DEFBUTTON2, nullptr, nullptr);
    // No answer is queued, so the default button counts: the second of Yes and No.
    EXPECT_EQ(box.GetResult(), IDNO);
    EXPECT_EQ(box.GetType(), KX_TYPE_MSGBOX);
    KxErrorBox error("stop", nullptr, nullptr);
    EXPECT_EQ(error.GetType(), KX_TYPE_ERRORBOX);
}

TEST_F(ObjectTest, VersionsScreenAndResourceStrings) {
    EXPECT_EQ(KxGetVersionNumber(), 222);
    EXPECT_EQ(KxGetWindowsVersion(), 310);
    EXPECT_EQ(KxGetScreenWidth(), 640);
    EXPECT_EQ(KxGetScreenHeight(), 480);

    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    // The limit of 5 includes a terminator, which leaves four characters. Another zero goes to
    // buffer[5], so the caller needs one byte more than the limit it passes.
    KxGetResString(3001, buffer, 5, KxGetDLLModule1());
    EXPECT_STREQ(buffer, "KxOb");
    EXPECT_EQ(buffer[5], '\0') << "a terminator at buffer[max]";
    // Without a buffer the answer points to storage that is not the caller's.
    EXPECT_STREQ(KxGetResString(3401, nullptr, 80, KxGetDLLModule1()), "KXCORE");
}

} // namespace
