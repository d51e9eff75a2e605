// Timed runs on the session clock: weekly and once slots, checked every five seconds.
#include "bar_fixture.h"
#include "quorant_peer.h"

#include <gtest/gtest.h>

namespace buttons_test {
namespace {

// The path has 20 characters; its zero byte makes 21.
const std::string kPoke = "runScript 21 bytes: C:\\SCRIPTS\\DAILY.ZSC<NUL>";

// Button 1 with a script and one armed slot; the session starts on Sunday at 8:59.
std::string ProfileWithSlot(int key, int minutes, int once) {
    // Keys in the profile count from 1: 1 to 7 are Monday to Sunday, so Sunday is 7 here and index
    // 6 in the slots array, and 8 is the daily slot.
    const std::string k = std::to_string(key);
    // Numbers are written with a leading zero but are decimal: 540 becomes 0540 and must be read
    // as 9:00.
    return "[BUTTON 1]\r\nName=Daily\r\nPath=C:\\SCRIPTS\\DAILY.ZSC\r\nActive_" + k + "=01\r\nTime_" + k +
           "=0" + std::to_string(minutes) + "\r\nOnce_" + k + "=0" + std::to_string(once) + "\r\n";
}

class TimedRuns : public BarTest {};

TEST_F(TimedRuns, AWeeklySundaySlotRunsOnceOnSundayAfterItsTime) {
    WriteProfile(ProfileWithSlot(7, 540, 0));
    ASSERT_TRUE(StartBar());
    // From 8:59:00 this passes the check at 8:59:55 and stops 100 ms short of the one at 9:00:00.
    RunFor(59900);
    EXPECT_TRUE(kxtest::QuorantLog().empty()) << "8:59:59.9: not yet";
    RunFor(100);
    EXPECT_EQ(kxtest::QuorantLog(), (std::vector<std::string>{kPoke})) << "the check at 9:00:00";
    // 8494 days from 1 January 1970 to 4 April 1993 make 733881600 seconds, and 9 hours add 32400.
    EXPECT_EQ(ProfileValue("BUTTON 1", "LastActiveTime_7"), "733914000")
        << "the button's section keeps the run";
    EXPECT_EQ(ProfileValue("BUTTON 1", "Active_7"), "01") << "still armed for next week";
    // Two minutes bring 24 more checks, all of them past the slot's time on the same day.
    RunFor(120000);
    EXPECT_EQ(kxtest::QuorantLog().size(), 1u) << "not again that day";
    EXPECT_TRUE(BoxCaptions().empty());
}

TEST_F(TimedRuns, AOnceSlotPastItsTimeRunsAtTheNextCheckAndIsDisarmed) {
    WriteProfile(ProfileWithSlot(8, 480, 1)); // the daily row, "Today" at 8:00
    ASSERT_TRUE(StartBar());
    // The slot's time is 59 minutes gone when the session starts, yet nothing runs before the
    // first check at five seconds.
    RunFor(4900);
    EXPECT_TRUE(kxtest::QuorantLog().empty());
    RunFor(100);
    EXPECT_EQ(kxtest::QuorantLog(), (std::vector<std::string>{kPoke}));
    // Disarming clears the active flag and leaves the once flag as it was set.
    EXPECT_EQ(ProfileValue("BUTTON 1", "Active_8"), "00");
    EXPECT_EQ(ProfileValue("BUTTON 1", "Once_8"), "01");
    RunFor(10000);
    EXPECT_EQ(kxtest::QuorantLog().size(), 1u);
}

TEST_F(TimedRuns, ASlotOfAButtonWithoutAScriptNeverRuns) {
    // 060 is 1:00, long past at 8:59, so the missing path is the one thing that holds the slot
    // back.
    WriteProfile("[BUTTON 2]\r\nActive_8=01\r\nTime_8=060\r\n");
    ASSERT_TRUE(StartBar());
    RunFor(10000);
    // Counting starts shows that the bar did not even launch Quorant for it.
    EXPECT_EQ(kxtest::QuorantStarts(), 0);
}

} // namespace
} // namespace buttons_test
