// Every address has one selector:offset pair, and MAKELP gives the address back.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// The tests take addresses apart into selector and offset and put them together again. Exact
// values are expected only for null and for integer resource names; for real addresses, which
// differ from run to run, the tests check the round trip or compare two selectors. This variable
// supplies the static address.
int static_datum;

void expect_round_trip(const void* address) {
    EXPECT_EQ(MAKELP(SELECTOROF(address), OFFSETOF(address)), address);
}

TEST(Selectors, NullIsZeroZero) {
    EXPECT_EQ(SELECTOROF(nullptr), 0);
    EXPECT_EQ(OFFSETOF(nullptr), 0);
    EXPECT_EQ(MAKELP(0, 0), nullptr);
}

TEST(Selectors, IntegerResourceNamesAreSelectorZero) {
    LPSTR name = MAKEINTRESOURCE(1011);
    EXPECT_EQ(SELECTOROF(name), 0);
    EXPECT_EQ(OFFSETOF(name), 1011);
    EXPECT_EQ(MAKELP(0, 1011), name);
}

TEST(Selectors, EveryKindOfAddressRoundTrips) {
    int local = 0;
    auto heap = std::make_unique<int>(0);
    void* c_heap = std::malloc(100);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 200000);
    auto* global = static_cast<char*>(GlobalLock(block));
    // The last address lies 70000 bytes into the block, past the 65535 that one offset can
    // express, so it needs a different selector from the block's start.
    const void* addresses[] = {&local, heap.get(), &static_datum, c_heap, global, global + 70000};
    for (const void* address : addresses)
        expect_round_trip(address);
    std::free(c_heap);
    GlobalFree(block);
}

TEST(Selectors, NeighbouringBytesShareTheSelector) {
    char bytes[2] = {};
    const char* a = &bytes[0];
    const char* b = &bytes[1];
    if (OFFSETOF(a) == 0xFFFF)
        GTEST_SKIP() << "the two bytes lie on either side of a 64 KB boundary";
    EXPECT_EQ(SELECTOROF(a), SELECTOROF(b));
    EXPECT_EQ(OFFSETOF(b), OFFSETOF(a) + 1);
}

TEST(Selectors, DistinctRegionsGetDistinctSelectors) {
    int local = 0;
    EXPECT_NE(SELECTOROF(&local), SELECTOROF(&static_datum));
}

} // namespace
