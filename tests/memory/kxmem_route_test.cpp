// Which heap operator new uses, by size and by switch, and what a failure ends in.
#include "object/kxmem_manager.h"
#include <kx/core/object/kxmem.h>

#include <kxhost_memory.h>
#include <session_fixture.h>

#include <gtest/gtest.h>

#include <new>

namespace {

// Each test allocates through the kxmem calls or operator new and tells which heap answered from
// the selector and offset of the pointer. A zero offset marks a segment of the block's own, the
// task's stack segment marks the task heap, and a selector on the manager's block list marks a
// sub-allocated piece. Heap switches, the failure handler and injected failures outlive a single
// call, so TearDown, the Switch objects or the test itself put them back.
class Routing : public kxtest::SessionTest {
protected:
    // Failures stop and the handler goes before the base class tears the session down, so its own
    // allocations neither fail nor reach a test's handler.
    void TearDown() override {
        kxhost::stop_failing_allocations();
        KxSetMemAllocErrorHandler(nullptr);
        SessionTest::TearDown();
    }
    // Compares selectors only, along the list from opFirstBlock. A task without a manager counts
    // as an empty list and gives false.
    static bool in_task_manager_block(const void* p) {
        KxMemoryManager* manager = KxFindMemoryManager(GetTaskStackSegment());
        for (KxMemBlock* block = manager ? manager->opFirstBlock : nullptr; block; block = block->opNext)
            if (block->wSelector == SELECTOROF(p))
                return true;
        return false;
    }
};

// Sets a switch for the life of the object.
class Switch {
public:
    // The members are initialised before the body runs, so saved_ holds the value from before
    // set_(1).
    Switch(int (*set)(int), int (*get)()) : set_(set), saved_(get()) { set_(1); }
    ~Switch() { set_(saved_); }

private:
    int (*set_)(int);
    int saved_;
};

TEST_F(Routing, DefaultSwitches) {
    EXPECT_EQ(KxGetUseMemManager(), 1);
    EXPECT_EQ(KxGetUseGlobalMem(), 0);
    EXPECT_EQ(KxGetUseLocalMem(), 0);
}

TEST_F(Routing, UpTo1024BytesAreSubAllocatedAndLargerGetTheirOwnSegment) {
    auto* small = new char[1024];
    EXPECT_NE(OFFSETOF(small), 0);
    EXPECT_TRUE(in_task_manager_block(small));
    auto* large = new char[1025];
    EXPECT_EQ(OFFSETOF(large), 0);
    // The handle is the low word of the answer. It is taken while the block is alive, because the
    // size of the same segment is asked for again after the delete.
    HGLOBAL segment(LOWORD(GlobalHandle(SELECTOROF(large))));
    // 1025 rounded up to the next multiple of 32 is 33 * 32 = 1056.
    EXPECT_EQ(GlobalSize(segment), 1056u);
    delete[] large;
    EXPECT_EQ(GlobalSize(segment), 0u) << "deleting it freed the segment";
    delete[] small;
}

TEST_F(Routing, UseGlobalSendsEveryRequestToGlobalMemory) {
    Switch global(&KxSetUseGlobalMem, &KxGetUseGlobalMem);
    void* p = KxAllocMem(10);
    EXPECT_EQ(OFFSETOF(p), 0);
    EXPECT_NE(GlobalHandle(SELECTOROF(p)), 0u);
    KxFreeMem(p);
    EXPECT_EQ(GlobalHandle(SELECTOROF(p)), 0u);
}

TEST_F(Routing, UseLocalServesFromTheLibraryHeap) {
    Switch local(&KxSetUseLocalMem, &KxGetUseLocalMem);
    void* p = KxAllocMem(10);
    EXPECT_EQ(SELECTOROF(p), GetProcessDataSegment()) << "KXCORE is not loaded: the process's heap";
    EXPECT_TRUE(LocalHandleIn(GetProcessDataSegment(), OFFSETOF(p)));
    KxFreeMem(p);
    EXPECT_FALSE(LocalHandleIn(GetProcessDataSegment(), OFFSETOF(p)));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Routing, WithoutTheManagerTheTaskHeapServesUntilItIsExhausted) {
    // Switch can only turn something on, so the manager is switched off and restored by hand. The
    // checks in between are EXPECTs, which do not leave the test before the restore.
    int saved = KxGetUseMemManager();
    KxSetUseMemManager(0);
    void* p = KxAllocMem(100);
    EXPECT_EQ(SELECTOROF(p), GetTaskStackSegment());
    KxFreeMem(p);
    EXPECT_FALSE(LocalHandle(OFFSETOF(p)));
    std::vector<void*> filled;
    // The comma expression allocates first and then looks at the selector, so the loop ends at the
    // first request that the task heap did not serve.
    for (void* q; (q = KxAllocMem(1000)), SELECTOROF(q) == GetTaskStackSegment();)
        filled.push_back(q);
    // A gap smaller than 1000 bytes may remain in the task heap, yet even 10 bytes now come from
    // elsewhere: one failed request redirects the later ones too.
    void* after = KxAllocMem(10);
    EXPECT_EQ(OFFSETOF(after), 0) << "the heap was found exhausted: small requests go to global memory";
    KxFreeMem(after);
    for (void* q : filled)
        KxFreeMem(q);
    KxSetUseMemManager(saved);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Routing, DeleteOfAPointerNoHeapKnows) {
    int on_stack = 0;
    Switch local(&KxSetUseLocalMem, &KxGetUseLocalMem);
    KxFreeMem(&on_stack);
    std::vector<std::string> expected{"delete:  Attempted to free invalid handle."};
    // The monitor's message comes before the heap's, hence the insertion at the front: two boxes
    // with the monitor, one without.
    if (KxGetMemMonitorInfo().dwCapacity != 0) // under KX_MEMMON: the monitor never saw it either
        expected.insert(expected.begin(), "Bogus delete (no registered callback).");
    std::vector<std::string> shown;
    for (const auto& box : boxes())
        shown.push_back(box.second);
    EXPECT_EQ(shown, expected);
}

TEST_F(Routing, AlignedNewIsServedAligned) {
    struct alignas(4096) Page {
        char bytes[4096];
    };
    auto* page = new Page;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(page) % 4096, 0u);
    delete page;
    // 0x40000 is 256 KB, four times what a 16-bit offset spans. The delete has to name the same
    // alignment as the new.
    void* wide = ::operator new (100, std::align_val_t{0x40000});
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide) % 0x40000, 0u);
    ::operator delete (wide, std::align_val_t{0x40000});
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Routing, AFailureEndsInTheMessageAndNull) {
    // One size lies below the 1024-byte limit and one above it, so both routes are made to fail.
    // The boxes are cleared each time because exactly one is expected per failure.
    for (std::size_t size : {std::size_t{10}, std::size_t{5000}}) {
        session().clear_message_boxes();
        kxhost::fail_allocation(1);
        EXPECT_EQ(::operator new[](size, std::nothrow), nullptr) << size;
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0], (std::pair<std::string, std::string>{"Error", "Memory allocation error."}));
    }
    kxhost::fail_allocation(1);
    EXPECT_THROW(::operator delete[](::operator new[](10)), std::bad_alloc)
        << "the throwing form cannot return null";
}

TEST_F(Routing, EveryLaterFailureStillShowsItsMessage) {
    kxhost::fail_allocation(1, kxhost::AllocationFailure::from_then_on);
    EXPECT_EQ(KxAllocMem(10), nullptr);
    EXPECT_EQ(KxAllocMem(20), nullptr);
    kxhost::stop_failing_allocations();
    EXPECT_EQ(boxes().size(), 2u);
}

char handler_memory[64];
DWORD handled_size;

void* handler(DWORD size, int zero) {
    // Adding the second argument makes a nonzero value visible: the sum is 33 for a request of 33
    // only if zero was 0.
    handled_size = size + static_cast<DWORD>(zero);
    return handler_memory;
}

TEST_F(Routing, TheFailureHandlerAnswersInsteadOfTheMessage) {
    EXPECT_EQ(KxGetMemAllocErrorHandler(), nullptr);
    KxSetMemAllocErrorHandler(&handler);
    kxhost::fail_allocation(1);
    EXPECT_EQ(KxAllocMem(33), handler_memory);
    EXPECT_EQ(handled_size, 33u);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Routing, ManagersAreFoundByTaskAndReset) {
    WORD task = GetTaskStackSegment();
    KxMemoryManager* manager = KxInitMemoryManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->wOwner, task);
    EXPECT_EQ(KxFindMemoryManager(task), manager);
    // A second initialisation for the same task hands back the existing manager instead of making
    // another.
    EXPECT_EQ(KxInitMemoryManager(), manager);
    EXPECT_EQ(KxFindMemoryManager(1), nullptr);
}

} // namespace
