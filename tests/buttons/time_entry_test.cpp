// Times as the timer dialog takes and shows them.
#include <time_entry.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TimeEntry, TakesHoursAndMinutesWithBlanksAroundThem) {
    // Expected values are hours * 60 + minutes: 9:05 gives 545 and 23:59 gives 1439, the largest
    // there is. An empty or blank entry is accepted and gives 0, the same value as 0:00.
    const struct {
        const char* entry;
        WORD minutes;
    } valid[] = {{" 9:05", 545}, {"9:5", 545}, {"0:00", 0}, {"23:59", 1439},
                 {"9 :05", 545}, {"", 0},      {"   ", 0}};
    for (const auto& [entry, minutes] : valid) {
        // 9999 lies outside the day's minutes, so a parser that reports success without storing a
        // result fails even where 0 is expected.
        WORD parsed = 9999;
        EXPECT_TRUE(ParseTimeEntry(entry, parsed)) << '"' << entry << '"';
        EXPECT_EQ(parsed, minutes) << '"' << entry << '"';
    }
}

TEST(TimeEntry, RefusesWhatIsNoTimeOfDay) {
    // The limits are narrow: one blank before the hour is accepted above, two are refused here,
    // and a blank may stand before the colon but not between digits.
    for (const char* entry : {"24:00", "7:60", "12:345", "ab:cd", "9", "9:", ":30", "1:2:3", "1 2:0", "-1:00",
                              "9.05", "  9:05"}) {
        WORD parsed = 77;
        EXPECT_FALSE(ParseTimeEntry(entry, parsed)) << '"' << entry << '"';
        EXPECT_EQ(parsed, 77) << "untouched";
    }
}

TEST(TimeEntry, ShowsTimesAsTheDialogTakesThemBack) {
    // 0 is left out because it is shown as an empty text, which the checks below cover.
    for (WORD minutes : {1, 545, 600, 1439}) {
        char text[kTimeEntrySize];
        FormatTimeEntry(minutes, text);
        WORD parsed = 0;
        EXPECT_TRUE(ParseTimeEntry(text, parsed)) << text;
        EXPECT_EQ(parsed, minutes);
    }
    char text[kTimeEntrySize];
    FormatTimeEntry(545, text);
    EXPECT_EQ(std::string(text), " 9:05");
    FormatTimeEntry(0, text);
    EXPECT_EQ(std::string(text), "") << "no time";
    // The same 0 reads differently by function: FormatTimeEntry takes it for an unset time,
    // FormatClock for an hour to show.
    FormatClock(0, text);
    EXPECT_EQ(std::string(text), " 0:00") << "the clock shows midnight";
}

} // namespace
