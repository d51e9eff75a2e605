// FindResource, LoadResource, LockResource, SizeofResource, FreeResource and LoadString on
// modules loaded into a session.
#include "session_fixture.h"

#include <restest_ids.h>
#include <windows.h>

#include <cstring>
#include <string>

namespace kxtest {
namespace {

// A library called RESTEST is registered with the host, and each ResourceTest loads it into a
// fresh session and calls the Windows 3.x resource functions on its handle. The usual path is
// FindResource, LoadResource, LockResource, then as many unlocks and frees as there were locks and
// loads. Two tests register hand-written images under other module names, to reach damaged data
// and resources that change between loads. The last test looks at the string table of KXCORE
// instead.
const kxhost::ImageRegistration restest{
    kxhost::ModuleImage{.name = "RESTEST", .kind = kxhost::ModuleKind::library}};

class ResourceTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        module = session().load_library("RESTEST");
        // Values below 32 are error codes of the Windows 3.x loader, not instances.
        ASSERT_GE(module.value(), 32);
    }

    // Runs one whole load cycle and copies the data out before the free, after which the pointer
    // may no longer be used. A resource that can't be locked gives an empty string. Each call
    // undoes its own lock and load, so counts seen by later checks stay as they were.
    std::string bytes_of(HRSRC resource) {
        HGLOBAL loaded = LoadResource(module, resource);
        const char* data = static_cast<const char*>(LockResource(loaded));
        std::string bytes = data ? std::string(data, SizeofResource(module, resource)) : std::string();
        UnlockResource(loaded);
        FreeResource(loaded);
        return bytes;
    }

    HINSTANCE module;
};

TEST_F(ResourceTest, FindsResourcesByNumberNameAndType) {
    struct Case {
        LPCSTR name;
        LPCSTR type;
        bool found;
    };
    // "#100" and the ordinal 100 name the same resource, and names match in any letter case but
    // only as a whole, so "Confi" fails. "#1x" is no number and finds nothing. Strings are found
    // by block: IDS_HELLO / 16 + 1 is 1.
    const Case cases[] = {
        {MAKEINTRESOURCE(IDD_ABOUT), RT_DIALOG, true},
        {"#100", RT_DIALOG, true},
        {MAKEINTRESOURCE(IDD_ABOUT), "#5", true},
        {"Config", RT_RCDATA, true},
        {"config", "#10", true},
        {"CONFIG", RT_RCDATA, true},
        {"Config", RT_DIALOG, false},
        {"Confi", RT_RCDATA, false},
        {MAKEINTRESOURCE(IDD_ABOUT + 1), RT_DIALOG, false},
        {"#1x", RT_DIALOG, false},
        {nullptr, RT_DIALOG, false},
        {MAKEINTRESOURCE(IDS_HELLO / 16 + 1), RT_STRING, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bool(FindResource(module, c.name, c.type)), c.found)
            << (IS_INTRESOURCE(c.name) ? "#" + std::to_string(INTRESOURCE_ID(c.name))
                                       : std::string(c.name ? c.name : "null"));
}

TEST_F(ResourceTest, LoadsTheCompiledBytes) {
    HRSRC config = FindResource(module, "Config", RT_RCDATA);
    EXPECT_EQ(SizeofResource(module, config), 6u);
    // The words 1 and 2 and an unterminated "xy". The length 6 is passed because the data holds
    // zero bytes.
    EXPECT_EQ(bytes_of(config), std::string("\x01\x00\x02\x00xy", 6));
    EXPECT_EQ(bytes_of(FindResource(module, "Notes", RT_RCDATA)), "Kept as written.\n");
    std::string dialog = bytes_of(FindResource(module, MAKEINTRESOURCE(IDD_ABOUT), RT_DIALOG));
    // The style 0x80C00000 with its lowest byte first, then the one-byte item count.
    EXPECT_EQ(dialog.substr(0, 5), std::string("\x00\x00\xC0\x80\x01", 5)); // style, one item
}

TEST_F(ResourceTest, LoadingTwiceSharesOneCopyUntilTheLastFree) {
    HRSRC config = FindResource(module, "Config", RT_RCDATA);
    // Spelling does not matter to the handle: the same resource gives the same HRSRC.
    EXPECT_EQ(FindResource(module, "CONFIG", RT_RCDATA), config);
    HGLOBAL first = LoadResource(module, config);
    HGLOBAL second = LoadResource(module, config);
    ASSERT_TRUE(first);
    EXPECT_EQ(second, first);
    auto* bytes = static_cast<char*>(LockResource(first));
    ASSERT_NE(bytes, nullptr);
    // A second lock returns the same address and raises the lock count to 2, which the two unlocks
    // below take back.
    EXPECT_EQ(LockResource(first), bytes);
    EXPECT_TRUE(UnlockResource(first));  // still locked once
    EXPECT_FALSE(UnlockResource(first)); // now unlocked
    bytes[0] = 'Z';                      // a loaded resource is the caller's copy

    // FreeResource returns FALSE on success. Two loads were made, so this one only lowers the
    // count.
    EXPECT_FALSE(FreeResource(first));
    EXPECT_EQ(LockResource(first), bytes); // one load is left
    UnlockResource(first);
    EXPECT_FALSE(FreeResource(first));
    EXPECT_EQ(LockResource(first), nullptr); // discarded: the handle is stale
    // With no load left the call fails, which is reported as TRUE.
    EXPECT_TRUE(FreeResource(first));

    EXPECT_EQ(bytes_of(config)[0], '\x01'); // a fresh load copies the module's bytes again
}

TEST_F(ResourceTest, RefusesHandlesOfOtherModulesAndStaleHandles) {
    // The handle is valid, but only together with the module it was found in.
    HRSRC config = FindResource(module, "Config", RT_RCDATA);
    HINSTANCE host = session().host_instance();
    EXPECT_EQ(SizeofResource(host, config), 0u);
    EXPECT_FALSE(LoadResource(host, config));
    EXPECT_EQ(SizeofResource(module, HRSRC(WORD(0x7777))), 0u);
    EXPECT_FALSE(LoadResource(module, HRSRC()));
    EXPECT_EQ(LockResource(HGLOBAL()), nullptr);
    EXPECT_FALSE(UnlockResource(HGLOBAL(WORD(0x7777))));
    EXPECT_FALSE(FindResource(HINSTANCE(WORD(0x7777)), "Config", RT_RCDATA));
}

TEST_F(ResourceTest, LoadStringCopiesAtMostMaxMinusOneAndTerminates) {
    struct Case {
        UINT id;
        int max;
        int length;
        const char* text; // the buffer afterwards
    };
    // The limit counts the terminator, so "Hello" needs 6, and 5 leaves "Hell". A limit of 1
    // writes just the terminator, while 0 writes nothing. An empty string and a missing one look
    // alike: both return 0 and leave the buffer alone. Id 41 shares block 3 with id 40, so there
    // the block exists but its slot is empty.
    const Case cases[] = {
        {IDS_HELLO, 80, 5, "Hello"},
        {IDS_HELLO, 6, 5, "Hello"},
        {IDS_HELLO, 5, 4, "Hell"},
        {IDS_LONG, 2, 1, "A"},
        {IDS_HELLO, 1, 0, ""},
        {IDS_HELLO, 0, 0, "untouched"},
        {IDS_EMPTY, 80, 0, "untouched"},
        {IDS_SECOND_BLOCK, 80, 12, "Second block"},
        {IDS_SECOND_BLOCK + 1, 80, 0, "untouched"},
        {999, 80, 0, "untouched"},
    };
    for (const Case& c : cases) {
        // A new buffer for each case, so "untouched" can only remain if the call wrote nothing.
        char buffer[80] = "untouched";
        EXPECT_EQ(LoadString(module, c.id, buffer, c.max), c.length) << c.id << " max " << c.max;
        EXPECT_STREQ(buffer, c.text) << c.id << " max " << c.max;
    }
    EXPECT_EQ(LoadString(module, IDS_HELLO, nullptr, 80), 0);
}

TEST_F(ResourceTest, InstanceHandlesReachTheirModulesResources) {
    char buffer[16] = "";
    // Id 1 is "Hello" in RESTEST and "host" here, so the answer depends on the instance passed in.
    EXPECT_EQ(LoadString(session().host_instance(), 1, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "host");
    // RESTEST has a string with this id, and the host must not fall back to it.
    EXPECT_EQ(LoadString(session().host_instance(), IDS_LONG, buffer, sizeof buffer), 0);
}

TEST_F(ResourceTest, DamagedImagesFindNothingAndNeverReadPastTheirEnd) {
    static const kxhost::ImageRegistration damaged{
        kxhost::ModuleImage{.name = "DAMAGED", .kind = kxhost::ModuleKind::library}};
    // One RCDATA resource 7 holding "abc", then a resource whose size runs past the end.
    const std::uint8_t image[] = {0xFF, 10,  0,   0xFF, 7, 0,   0x30, 0,    3, 0,    0,    0, 'a', 'b', 'c',
                                  'N',  'A', 'M', 'E',  0, 'X', 0,    0x30, 0, 0xFF, 0xFF, 0, 0,   'z'};
    // Cuts the image at every length from 0 to the whole, so that the end falls inside each field
    // once.
    for (std::size_t size = 0; size <= sizeof image; ++size) {
        auto copy = std::make_unique<std::uint8_t[]>(size + 1); // exactly `size` bytes are valid
        std::memcpy(copy.get(), image, size);
        kxhost::register_resources("DAMAGED", {copy.get(), size});
        HINSTANCE library = session().load_library("DAMAGED");
        ASSERT_GE(library.value(), 32);
        // Resource 7 takes 3 bytes of type, 3 of name, 2 of flags, 4 of size and 3 of data, 15
        // together. From there on it must be found even though the resource behind it is damaged.
        bool complete = size >= 15;
        EXPECT_EQ(bool(FindResource(library, MAKEINTRESOURCE(7), RT_RCDATA)), complete) << size;
        // Its size field says 65535 with one byte left, so it must not be found even at full
        // length.
        EXPECT_FALSE(FindResource(library, "X", "NAME")) << size;
        EXPECT_FALSE(FindResource(library, MAKEINTRESOURCE(8), RT_RCDATA)) << size;
        session().free_library(library);
        // Withdraws the bytes before `copy` is released at the end of the pass.
        kxhost::register_resources("DAMAGED", {});
    }
}

TEST_F(ResourceTest, AModuleLoadedAnewWithOtherResourcesAtTheSameAddressFindsItsOwn) {
    static const kxhost::ImageRegistration changing{
        kxhost::ModuleImage{.name = "CHANGING", .kind = kxhost::ModuleKind::library}};
    // RCDATA resource 7 of 5 bytes, then of 3 bytes, in the same memory.
    std::uint8_t image[17] = {0xFF, 10, 0, 0xFF, 7, 0, 0x30, 0, 5, 0, 0, 0, 'a', 'b', 'c', 'd', 'e'};
    for (std::uint8_t size : {5, 3}) {
        // Byte 8 is the low byte of the size field, after 3 bytes of type, 3 of name and 2 of
        // flags. The span is the 12-byte header plus the data.
        image[8] = size;
        kxhost::register_resources("CHANGING", {image, std::size_t(12 + size)});
        HINSTANCE library = session().load_library("CHANGING");
        HRSRC found = FindResource(library, MAKEINTRESOURCE(7), RT_RCDATA);
        // The image address is the same in both passes, so anything remembered by address from the
        // first would answer 5 in the second.
        EXPECT_EQ(SizeofResource(library, found), size);
        HGLOBAL loaded = LoadResource(library, found);
        EXPECT_TRUE(loaded) << int(size);
        FreeResource(loaded);
        // The library goes before the next pass rewrites the bytes it was loaded with.
        session().free_library(library);
    }
    kxhost::register_resources("CHANGING", {});
}

class CoreStringsTest : public CoreTest {};

TEST_F(CoreStringsTest, KxcoreHoldsTheClassNamesAndItsModuleName) {
    HINSTANCE core = GetModuleHandle("KXCORE");
    ASSERT_TRUE(core);
    char buffer[80];
    int names = 0;
    for (UINT id = 3000; id <= 3160; ++id)
        names += LoadString(core, id, buffer, sizeof buffer) > 0;
    EXPECT_EQ(names, 144);
    struct Case {
        UINT id;
        const char* text;
    };
    // 3401 lies outside the range counted above and holds the module name.
    for (Case c : {Case{3001, "KxObject"}, Case{3027, "KxMainWindow"}, Case{3143, "KxItemList"},
                   Case{3144, "KxString"}, Case{3156, "KxText"}, Case{3401, "KXCORE"}}) {
        ASSERT_GT(LoadString(core, c.id, buffer, sizeof buffer), 0) << c.id;
        EXPECT_STREQ(buffer, c.text);
    }
    // Some of the gaps by number, so that a shifted table is caught even if the total stays at
    // 144.
    for (UINT gap : {3000, 3028, 3050, 3052, 3055, 3093, 3099, 3101, 3105, 3106, 3157})
        EXPECT_EQ(LoadString(core, gap, buffer, sizeof buffer), 0) << gap;
}

} // namespace
} // namespace kxtest
