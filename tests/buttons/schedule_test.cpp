// Which slots run at a moment, and what a run leaves in them.
#include <schedule.h>

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {

// 4 April 1993 is a Sunday.
LocalMoment At(WORD day, WORD hour, WORD minute) {
    // The fields are year, month, day of week, day, hour, minute, second and millisecond. The day
    // of week is passed as 0 for any date, so the weekday has to come out of the date itself: 5
    // April must give Monday although this field would say Sunday.
    return MomentOf(SYSTEMTIME{1993, 4, 0, day, hour, minute, 0, 0});
}

// Weekdays count from Monday as 0, so Sunday is 6. The same number picks Sunday's entry in a
// button's slots array.
constexpr int kSunday = 6;

TEST(Schedule, TheMomentCountsWeekdaysFromMondayAndSecondsFrom1970) {
    EXPECT_EQ(At(4, 9, 30).weekday, kSunday);
    EXPECT_EQ(At(5, 0, 0).weekday, 0);
    // 9 * 60 + 30 = 570 minutes since midnight, the unit a slot's time is kept in.
    EXPECT_EQ(At(4, 9, 30).minutes, 570);
    // 2 January 1970 at 0:00:01 is one day and one second: 86400 + 1.
    EXPECT_EQ(MomentOf(SYSTEMTIME{1970, 1, 0, 2, 0, 0, 1, 0}).seconds, 86401);
    char day[16];
    FormatDay(At(4, 23, 59).seconds, day);
    EXPECT_STREQ(day, "04:04:1993");
    FormatDay(0, day);
    EXPECT_STREQ(day, "01:01:1970");
}

TEST(Schedule, AWeeklySlotRunsOnceOnItsDayAfterItsTime) {
    // Time 540 is 9:00. A lastRun of 0 falls on 1 January 1970, so it cannot count as a run on the
    // day tested.
    TimerSlot sunday{.active = 1, .time = 540, .once = 0, .lastRun = 0};
    EXPECT_FALSE(SlotIsDue(sunday, At(4, 8, 59)));
    ASSERT_TRUE(SlotIsDue(sunday, At(4, 9, 0)));
    MarkSlotRun(sunday, At(4, 9, 0));
    EXPECT_EQ(sunday.active, 1) << "still armed for next week";
    EXPECT_FALSE(SlotIsDue(sunday, At(4, 9, 5)));
    EXPECT_FALSE(SlotIsDue(sunday, At(4, 23, 59)));
    EXPECT_TRUE(SlotIsDue(sunday, At(11, 9, 0))) << "the next Sunday";
}

TEST(Schedule, AOnceSlotRunsAtTheNextCheckAndIsDisarmed) {
    // 480 is 8:00. With lastRun on the same day a weekly slot would be held back, so the once flag
    // alone makes this one due.
    TimerSlot once{.active = 1, .time = 480, .once = 1, .lastRun = At(4, 8, 0).seconds};
    ASSERT_TRUE(SlotIsDue(once, At(4, 12, 0))) << "a once slot runs even when it ran today";
    MarkSlotRun(once, At(4, 12, 0));
    EXPECT_EQ(once.active, 0);
    EXPECT_EQ(once.lastRun, At(4, 12, 0).seconds);
    EXPECT_FALSE(SlotIsDue(once, At(4, 12, 5)));
}

TEST(Schedule, DueSlotsRunButtonByButtonTheWeekdaysSlotFirst) {
    ButtonRecords buttons;
    ClearButtons(buttons);
    std::strcpy(buttons[0].path, "C:\\A.ZSC");
    // The values are active, time, once and lastRun in that order; 600 is 10:00.
    buttons[0].slots[kDailySlot] = {1, 600, 0, 0};
    buttons[0].slots[kSunday] = {1, 600, 1, 0};
    buttons[0].slots[0] = {1, 0, 0, 0};         // Monday's
    buttons[1].slots[kSunday] = {1, 600, 0, 0}; // no path: never runs
    std::strcpy(buttons[2].path, "C:\\C.ZSC");
    buttons[2].slots[kDailySlot] = {1, 601, 0, 0}; // not yet

    std::vector<std::pair<char, int>> calls;
    // Each callback notes its letter and the button's index, so calls shows the order of the two
    // callbacks as well as which buttons ran.
    const auto check = [&](const LocalMoment& now) {
        RunDueSlots(
            buttons, now, [&](int index) { calls.emplace_back('r', index); },
            [&](int index) { calls.emplace_back('s', index); });
    };
    check(At(4, 10, 0));
    // Button 0 appears twice because its Sunday slot and its daily slot are both due. Monday's
    // slot is past its time but belongs to another weekday.
    EXPECT_EQ(calls, (std::vector<std::pair<char, int>>{{'r', 0}, {'s', 0}, {'r', 0}, {'s', 0}}));
    EXPECT_EQ(buttons[0].slots[kSunday].active, 0);
    EXPECT_EQ(buttons[0].slots[kDailySlot].lastRun, At(4, 10, 0).seconds);

    calls.clear();
    // 601 minutes is 10:01, so button 2 is now due, while button 0's daily slot is stamped with
    // today's run and stays quiet.
    check(At(4, 10, 1));
    EXPECT_EQ(calls, (std::vector<std::pair<char, int>>{{'r', 2}, {'s', 2}}));
}

} // namespace
