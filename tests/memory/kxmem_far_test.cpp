// The explicit far- and near-memory functions and their messages.
#include <kx/core/object/kxmem.h>

#include <session_fixture.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks the explicit far and near memory functions, both when they work and when they refuse an
// argument. A refusal returns null, zero or an empty handle and shows one message box, which the
// session fixture records. The tests read the boxes through only_box, which also clears them, or
// require that none was shown.
class FarMemory : public kxtest::SessionTest {
protected:
    std::string only_box() {
        auto shown = boxes();
        session().clear_message_boxes();
        // Anything but a single box titled "Error" comes back as a count such as "(2 boxes)",
        // which matches no expected message and makes the failure readable.
        return shown.size() == 1 && shown[0].first == "Error"
                   ? shown[0].second
                   : "(" + std::to_string(shown.size()) + " boxes)";
    }
};

TEST_F(FarMemory, AllocReallocFree) {
    auto* p = static_cast<unsigned char*>(KxAllocFarMem(100000));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(OFFSETOF(p), 0);
    EXPECT_EQ(p[99999], 0);
    p[0] = 9;
    auto* grown = static_cast<unsigned char*>(KxReallocFarMem(p, 300000));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown[0], 9);
    EXPECT_EQ(grown[299999], 0);
    // Unlocking gives back the handle behind the pointer, and locking that handle must give the
    // same address again.
    HGLOBAL handle = KxUnlockFarMem(grown);
    EXPECT_EQ(KxLockFarMem(handle), grown);
    EXPECT_EQ(KxFreeFarMem(grown), 1);
    EXPECT_EQ(GlobalSize(handle), 0u);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(FarMemory, BadArgumentsAreReported) {
    auto* p = static_cast<char*>(KxAllocFarMem(64));
    // Its segment is no global block. With offset 0 the address passes the check that rejects p +
    // 4 as an invalid pointer, and fails only when the handle is looked up.
    int on_stack = 0;
    struct Case {
        std::function<void()> call;
        const char* message;
    };
    const Case cases[] = {
        {[&] { EXPECT_EQ(KxFreeFarMem(p + 4), 0); }, "KxFreeFarMem:  Invalid pointer."},
        {[&] { EXPECT_EQ(KxFreeFarMem(nullptr), 0); }, "KxFreeFarMem:  NULL pointer."},
        {[&] { EXPECT_EQ(KxFreeFarMem(MAKELP(SELECTOROF(&on_stack), 0)), 0); },
         "KxFreeFarMem:  NULL handle."},
        {[&] { EXPECT_EQ(KxReallocFarMem(nullptr, 10), nullptr); }, "KxReallocFarMem:  NULL pointer."},
        {[&] { EXPECT_EQ(KxReallocFarMem(p + 4, 10), nullptr); }, "KxReallocFarMem:  Invalid pointer."},
        {[&] { EXPECT_EQ(KxReallocFarMem(MAKELP(SELECTOROF(&on_stack), 0), 10), nullptr); },
         "KxReallocFarMem:  NULL handle."},
        {[&] { EXPECT_EQ(KxLockFarMem(HGLOBAL()), nullptr); }, "KxLockFarMem:  Passed NULL handle."},
        {[&] { EXPECT_EQ(KxLockFarMem(HGLOBAL(WORD(1))), nullptr); },
         "KxLockFarMem:  Unable to lock memory."},
        {[&] { EXPECT_EQ(KxUnlockFarMem(nullptr), HGLOBAL()); }, "KxUnlockFarMem:  Passed NULL pointer."},
        {[&] { EXPECT_EQ(KxUnlockFarMem(p + 4), HGLOBAL()); }, "KxUnlockFarMem:  Invalid pointer."},
        {[&] { EXPECT_EQ(KxUnlockFarMem(MAKELP(SELECTOROF(&on_stack), 0)), HGLOBAL()); },
         "KxUnlockFarMem:  Unable to convert global pointer to handle."},
        {[&] { EXPECT_EQ(KxReallocNearMem(nullptr, 10), nullptr); }, "KxReallocNearMem:  NULL pointer."},
        {[&] { EXPECT_EQ(KxReallocNearMem(&on_stack, 10), nullptr); }, "KxReallocNearMem:  NULL handle."},
        {[&] { EXPECT_EQ(KxLockNearMem(HLOCAL()), nullptr); }, "KxLockNearMem:  Passed NULL handle."},
        {[&] { EXPECT_EQ(KxLockNearMem(HLOCAL(WORD(0x1230))), nullptr); },
         "KxLockNearMem:  Unable to lock memory."},
        {[&] { EXPECT_EQ(KxUnlockNearMem(nullptr), HLOCAL()); }, "KxUnlockNearMem:  Passed NULL pointer."},
        {[&] { EXPECT_EQ(KxUnlockNearMem(&on_stack), HLOCAL()); },
         "KxUnlockNearMem:  Unable to convert local pointer to handle."},
    };
    // Reading the box clears it, so each case starts with none. The block p must survive all these
    // calls, since it is freed properly at the end.
    for (const Case& c : cases) {
        c.call();
        EXPECT_EQ(only_box(), c.message);
    }
    KxFreeFarMem(p);
}

TEST_F(FarMemory, NearMemoryLivesInTheTaskHeap) {
    HLOCAL block = LocalAlloc(LHND, 20);
    auto* p = static_cast<char*>(KxLockNearMem(block));
    ASSERT_NE(p, nullptr);
    // Near memory shares the task's stack segment, which lets a 16-bit offset reach it.
    EXPECT_EQ(SELECTOROF(p), GetTaskStackSegment());
    std::strcpy(p, "near");
    EXPECT_EQ(KxUnlockNearMem(p), block);
    auto* grown = static_cast<char*>(KxReallocNearMem(p, 2000));
    ASSERT_NE(grown, nullptr);
    EXPECT_STREQ(grown, "near");
    EXPECT_EQ(grown[1999], 0);
    // The handle from before the reallocation still frees the block, so growing it to 2000 bytes
    // kept the handle.
    EXPECT_FALSE(LocalFree(block));
    EXPECT_TRUE(boxes().empty());
}

} // namespace
