// The memory monitor, switched on from WIN.INI. The tests hold as well with KX_MEMMON=1, where the
// monitor is on from the process's first allocation.
#include <kx/core/object/kxmem.h>

#include <kxhost.h>
#include <kxhost_memory.h>
#include <session_fixture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

// Switches the allocation monitor on and checks its dump, its reports of undeleted blocks and what
// it does with a bogus delete. The path is the same in most tests: switch_on writes the setting,
// restarts the monitor and opens the dump; the test then allocates and frees; finally it reads the
// message boxes or the dump text. Monitor, callback and profile are process-wide state, so
// TearDown resets them before the session goes. A test that counts new blocks first calls
// REPORTUNDELETED, which makes everything allocated so far old, and clears the box it may have
// shown.
class Monitor : public kxtest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        dump_ = (session().windows_directory() / "MEMMON.LOG").string();
    }
    void TearDown() override {
        CLOSEDUMPFILE();
        REGISTERBOGUSDELETECALLBACK(nullptr);
        // A null key deletes the whole section, so MemMon and WalkHeap don't stay on for the next
        // test.
        WriteProfileString("Quorant", nullptr, nullptr);
        KxCloseMemoryMonitor();
        SessionTest::TearDown();
    }
    static bool switched_on_by_environment() {
        const char* value = std::getenv("KX_MEMMON");
        return value && *value && *value != '0';
    }
    void switch_on() {
        // The setting must be written before the monitor closes and the next allocation reads it.
        // The boxes are cleared last, so that a test sees only its own.
        WriteProfileString("Quorant", "MemMon", "1");
        KxCloseMemoryMonitor();   // as at the library's start (under KX_MEMMON the table stays)
        KxFreeMem(KxAllocMem(1)); // the next allocation reads the settings
        OPENDUMPFILE(dump_.c_str());
        session().clear_message_boxes();
    }
    std::string dump() {
        // The dump is closed first so that buffered text reaches the disk. Nothing is logged after
        // this unless the file is opened again.
        CLOSEDUMPFILE();
        std::ifstream in(dump_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::string far_text(const void* p) {
        char text[16];
        std::snprintf(text, sizeof text, "%04X:%04X", SELECTOROF(p), OFFSETOF(p));
        return text;
    }
    std::string dump_;
};

TEST_F(Monitor, OffUntilWinIniSwitchesItOn) {
    if (switched_on_by_environment())
        GTEST_SKIP() << "KX_MEMMON has the monitor on from the start";
    KxFreeMem(KxAllocMem(1));
    EXPECT_EQ(KxGetMemMonitorInfo().dwCapacity, 0u);
    switch_on();
    EXPECT_EQ(KxGetMemMonitorInfo().dwCapacity, 2000u);
    EXPECT_GT(KxGetMemMonitorInfo().dwHighWater, 0u);
}

TEST_F(Monitor, AnEditOnDiskSwitchesItOnAfterAFlush) {
    if (switched_on_by_environment())
        GTEST_SKIP() << "KX_MEMMON has the monitor on from the start";
    KxCloseMemoryMonitor();
    KxFreeMem(KxAllocMem(1)); // reads the settings: off
    // Writes past the profile calls, so the cached profile doesn't see the change: the allocation
    // that follows still finds the monitor off.
    std::ofstream(session().windows_directory() / "WIN.INI", std::ios::app) << "[Quorant]\r\nMemMon=1\r\n";
    KxFreeMem(KxAllocMem(1));
    EXPECT_EQ(KxGetMemMonitorInfo().dwCapacity, 0u) << "the profile is answered from memory";
    // Three null arguments flush the cached WIN.INI, so the next allocation reads the edited file.
    WriteProfileString(nullptr, nullptr, nullptr);
    KxFreeMem(KxAllocMem(1));
    EXPECT_EQ(KxGetMemMonitorInfo().dwCapacity, 2000u);
}

TEST_F(Monitor, ThePlatformsOwnRecordsAreNoneOfItsBusiness) {
    if (switched_on_by_environment())
        GTEST_SKIP() << "KX_MEMMON has the monitor on from the start";
    KxCloseMemoryMonitor();
    void* older = KxAllocMem(8); // made while the monitor is off
    switch_on();
    REPORTUNDELETED();
    session().clear_message_boxes();
    void* record;
    {
        // While this object lives, allocations and releases count as the platform's own. Its scope
        // must enclose both calls, since the monitor never recorded the older block and would
        // otherwise take its release for a bogus delete.
        kxhost::PlatformBookkeeping bookkeeping;
        record = KxAllocMem(24);
        KxFreeMem(older); // a record of the platform's, older than the table
    }
    REPORTUNDELETED();
    EXPECT_TRUE(boxes().empty()) << "neither a bogus delete nor a change of the framework's blocks";
    KxFreeMem(record);
    EXPECT_EQ(dump().find(", 24\r\n"), std::string::npos) << "nor a line of the dump";
}

TEST_F(Monitor, LogsEachAllocationAndRelease) {
    switch_on();
    void* p = KxAllocMem(10);
    KxFreeMem(p);
    // An allocation line holds 'a', a number, the address and the size. The back-reference demands
    // the same number in the 'd' line, and the optional minus allows for numbers printed as
    // negative.
    std::regex line("a(-?\\d+)\\. " + far_text(p) + ", 10\r\nd\\1\\. " + far_text(p) + ", 10\r\n");
    EXPECT_TRUE(std::regex_search(dump(), line)) << dump();
}

TEST_F(Monitor, ADoubleDeleteIsBogus) {
    switch_on();
    // The allocation functions themselves: an optimiser may drop a new-expression and its delete.
    void* volatile p = ::operator new(sizeof(int)); // volatile: the second delete is meant
    ::operator delete(p);
    ::operator delete(p);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].second, "Bogus delete (no registered callback).");
}

void* bogus_pointer;
void note_bogus(void* p) {
    bogus_pointer = p;
}

void* reported_block;
void* callback_block;
unsigned bogus_reports;
void allocate_on_report(void* p) {
    reported_block = p;
    ++bogus_reports;
    // Allocates on the first report only and keeps the block, so the test can see which address
    // was free at that moment.
    if (!callback_block)
        callback_block = KxAllocMem(10);
}

std::vector<void*> nested_reports;
void* unknown_block;
unsigned report_depth, deepest_report;
void release_unknown_on_report(void* p) {
    // The depth rises on entry and falls on exit, so it reaches 2 only if a report starts inside
    // another one.
    deepest_report = std::max(deepest_report, ++report_depth);
    nested_reports.push_back(p);
    // Only the first report releases the unknown block; without this condition the second report
    // would release it again.
    if (nested_reports.size() == 1)
        KxFreeMem(unknown_block); // a block the monitor never saw
    --report_depth;
}

TEST_F(Monitor, ARegisteredCallbackHearsOfTheBogusDelete) {
    switch_on();
    REGISTERBOGUSDELETECALLBACK(&note_bogus);
    void* p = KxAllocMem(10);
    KxFreeMem(p);
    KxFreeMem(p);
    EXPECT_EQ(bogus_pointer, p);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Monitor, ABogusDeleteIsReleasedBeforeItIsReported) {
    switch_on();
    REGISTERBOGUSDELETECALLBACK(&allocate_on_report);
    void* before = KxAllocMem(10);
    void* p = KxAllocMem(10);
    void* after = KxAllocMem(10); // p's place stays a place of its own once freed
    KxFreeMem(p);
    KxFreeMem(p);
    EXPECT_EQ(reported_block, p);
    ASSERT_EQ(callback_block, p) << "the report's own allocation takes the released place";
    EXPECT_TRUE(LocalHandleIn(SELECTOROF(p), OFFSETOF(p))) << "and keeps it";
    for (void* block : {callback_block, before, after})
        KxFreeMem(block);
    // One report in all: freeing the callback's block at p's address is a proper delete, not a
    // third release of p.
    EXPECT_EQ(bogus_reports, 1u);
}

TEST_F(Monitor, ABogusDeleteFoundDuringAReportWaitsForItsEnd) {
    HGLOBAL global = GlobalAlloc(GHND, 64);
    unknown_block = GlobalLock(global);
    switch_on();
    REGISTERBOGUSDELETECALLBACK(&release_unknown_on_report);
    void* p = KxAllocMem(10);
    KxFreeMem(p);
    KxFreeMem(p);
    // The unknown block is released during the report on p, yet its own report comes second and at
    // depth 1, after the first has returned.
    EXPECT_EQ(nested_reports, (std::vector<void*>{p, unknown_block}));
    EXPECT_EQ(deepest_report, 1u);
    EXPECT_EQ(GlobalSize(global), 0u) << "the unknown block was released all the same";
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Monitor, AReportCountsWhatIsNewSinceTheLastOne) {
    switch_on();
    REPORTUNDELETED();
    session().clear_message_boxes();
    std::array<void*, 5> blocks;
    for (void*& p : blocks)
        p = KxAllocMem(10);
    REPORTUNDELETED();
    ASSERT_EQ(boxes().size(), 1u);
    // The figures are bytes and blocks: five blocks of 10 bytes make 50(5).
    EXPECT_NE(boxes()[0].second.find("\nnew=50(5)"), std::string::npos) << boxes()[0].second;
    EXPECT_EQ(boxes()[0].second.rfind("MaxAlloc=", 0), 0u);
    for (void* p : blocks)
        KxFreeMem(p);
    EXPECT_NE(dump().find("------------> Report Undeleted <------------\r\n"), std::string::npos);
}

TEST_F(Monitor, NewCountsHoldWhereTheNumbersWrapPast16Bits) {
    switch_on();
    REPORTUNDELETED();
    session().clear_message_boxes();
    // Each round uses up one number, so the loop ends with FFFE next in the low 16 bits. A plain
    // comparison of those bits would take 0, 1 and 2 for older than the last report.
    while (KxGetMemMonitorInfo().dwSequence % 0x10000 != 0xFFFE)
        KxFreeMem(KxAllocMem(1));
    std::array<void*, 5> blocks;
    for (void*& p : blocks)
        p = KxAllocMem(10); // numbered FFFE, FFFF, 0, 1, 2
    REPORTUNDELETED();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].second.find("\nnew=50(5)"), std::string::npos) << boxes()[0].second;
    for (void* p : blocks)
        KxFreeMem(p);
}

TEST_F(Monitor, AReportWithNoChangeShowsNothing) {
    switch_on();
    // Makes sure that the first report has something new; the two after it find the same blocks
    // and stay silent.
    void* kept = KxAllocMem(100);
    for (int report = 0; report < 3; ++report) // the session keeps a record of every box shown
        REPORTUNDELETED();
    ASSERT_EQ(boxes().size(), 1u) << "only the first report has news";
    EXPECT_NE(boxes()[0].second.find("\nnew="), std::string::npos);
    KxFreeMem(kept);
}

TEST_F(Monitor, TheAllocationAfterAFullTableGrowsItBy1000Entries) {
    switch_on();
    // Read instead of assumed, because with KX_MEMMON set the table may already have grown.
    DWORD capacity = KxGetMemMonitorInfo().dwCapacity;
    if (!switched_on_by_environment()) {
        EXPECT_EQ(capacity, 2000u) << "so the 2001st live allocation grows it";
    }
    std::vector<void*> blocks;
    blocks.reserve(capacity + 1);
    // Fills the table to its last entry. A full table doesn't grow yet; the next allocation takes
    // it from 2000 to 3000 when it started at 2000.
    while (KxGetMemMonitorInfo().dwLive < capacity)
        blocks.push_back(KxAllocMem(8));
    EXPECT_EQ(KxGetMemMonitorInfo().dwCapacity, capacity);
    blocks.push_back(KxAllocMem(8));
    EXPECT_EQ(KxGetMemMonitorInfo().dwCapacity, capacity + 1000);
    EXPECT_EQ(KxGetMemMonitorInfo().dwLive, capacity + 1);
    for (void* p : blocks)
        KxFreeMem(p);
    EXPECT_TRUE(boxes().empty());
}

void* volatile forgotten; // kept in a volatile so that the optimiser keeps the allocation

int PASCAL ForgetfulMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    forgotten = new char[12]; // never deleted (a new-expression could be dropped by the optimiser)
    return 0;
}

TEST_F(Monitor, ReportsABlockThatAProgramForgotToDelete) {
    switch_on();
    // Sets the starting point before the program runs, so that its 12 bytes count as new in the
    // report after its exit.
    REPORTUNDELETED();
    session().clear_message_boxes();
    session().register_program({.name = "FORGETFUL", .win_main = &ForgetfulMain});
    HINSTANCE program = session().start("FORGETFUL");
    ASSERT_TRUE(program);
    session().run_until_exit(program);
    REPORTUNDELETED();
    ASSERT_FALSE(boxes().empty());
    EXPECT_NE(boxes().back().second.find("new="), std::string::npos);
    std::smatch leaked;
    std::string log = dump();
    ASSERT_TRUE(std::regex_search(log, leaked, std::regex("a(-?\\d+)\\. ([0-9A-F]{4}:[0-9A-F]{4}), 12\r\n")));
    // A release would have logged 'd' with the same number and address; its absence shows that the
    // block is still live.
    EXPECT_EQ(log.find("d" + leaked[1].str() + ". " + leaked[2].str()), std::string::npos)
        << "never released";
}

TEST_F(Monitor, WalkHeapWritesTheArenasOfTheTaskHeap) {
    // Written before switch_on, whose first allocation reads the settings.
    WriteProfileString("Quorant", "WalkHeap", "1");
    switch_on();
    WALKHEAP();
    std::string log = dump();
    // A line gives an arena's address, the address of the next one, a size and a one-digit state.
    std::regex arena("([0-9A-F]{4}):([0-9A-F]{4})->([0-9A-F]{4}):([0-9A-F]{4}), (\\d+), ([013])\r\n");
    auto lines = std::distance(std::sregex_iterator(log.begin(), log.end(), arena), std::sregex_iterator());
    EXPECT_GE(lines, 2);
    char segment[8];
    std::snprintf(segment, sizeof segment, "%04X", GetTaskStackSegment());
    EXPECT_NE(log.find(std::string(segment) + ":"), std::string::npos);
    // The back-reference matches an arena whose next address is its own, which ends the chain,
    // with size 0.
    std::regex last("([0-9A-F]{4}:[0-9A-F]{4})->\\1, 0, 1\r\n");
    EXPECT_TRUE(std::regex_search(log, last)) << "the last arena is its own successor";
}

} // namespace
