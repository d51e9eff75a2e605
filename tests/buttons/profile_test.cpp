// The bar's profile file read and written directly, in a session's Windows directory.
#include "session_fixture.h"

#include <profile.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class ProfileTest : public kxtest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // Reading can leave a field as it was, as with a run time that is out of range, so the
        // records must start out cleared.
        ClearButtons(buttons);
    }
    std::string bytes() const {
        // Binary mode keeps the line ends as they are in the file, so that tests can compare them
        // exactly.
        std::ifstream file(path(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the profile is read.
    void write_file(const std::string& text) const { std::ofstream(path(), std::ios::binary) << text; }
    std::filesystem::path path() const {
        return std::filesystem::path(kxhost::Session::current()->windows_directory()) / kDefaultProfile;
    }
    void read() { ReadProfile(kDefaultProfile, settings, buttons); }

    BarSettings settings;
    ButtonRecords buttons;
};

TEST_F(ProfileTest, AProfileWithoutSectionsGivesTheDefaultBar) {
    read();
    EXPECT_EQ(settings.horizontal, 1);
    EXPECT_EQ(settings.barPosition.x, 24);
    EXPECT_EQ(settings.barPosition.y, 187);
    EXPECT_EQ(settings.sizeVariant, 0);
    EXPECT_FALSE(settings.password.IsSet());
    EXPECT_EQ(settings.editPosition.x, 56);
    EXPECT_EQ(settings.prefPosition.y, 93);
    for (const ButtonRecord& button : buttons) {
        EXPECT_STREQ(button.name, "Empty");
        EXPECT_STREQ(button.path, "");
        EXPECT_EQ(button.slots[kDailySlot].active, 0);
    }
}

TEST_F(ProfileTest, AVerticalBarWithoutAPlaceTakesTheVerticalDefaults) {
    write_file("[Coordinates]\r\nHorizontal=00\r\nEditX=0100\r\nEditY=0120\r\n");
    read();
    EXPECT_EQ(settings.horizontal, 0);
    EXPECT_EQ(settings.barPosition.x, 232);
    EXPECT_EQ(settings.barPosition.y, 131);
    // A vertical bar starts in variant 2, where the horizontal one starts in 0.
    EXPECT_EQ(settings.sizeVariant, 2);
    EXPECT_EQ(settings.timerPosition.x, 100) << "the timer dialog starts at the button dialog's place";
    EXPECT_EQ(settings.timerPosition.y, 120);
}

TEST_F(ProfileTest, TheCoordinatesAreWrittenWithLeadingZeros) {
    read();
    settings.corners[kLowerRight] = 1;
    // 5 is written as 05 and 300 as 0300: one zero goes in front whatever the length of the
    // number.
    settings.barPosition = {5, 300};
    ASSERT_TRUE(WriteCoordinates(kDefaultProfile, settings));
    EXPECT_EQ(bytes(), "[Coordinates]\r\nHorizontal=01\r\nKeepOnTop=00\r\nCornerUL=00\r\nCornerUR=00\r\n"
                       "CornerLL=00\r\nCornerLR=01\r\nEditX=056\r\nEditY=093\r\nBBarX=05\r\nBBarY=0300\r\n")
        << "no password key without a lock, no preferences place";
}

TEST_F(ProfileTest, AButtonIsWrittenAndReadBackWhole) {
    ButtonRecord& button = buttons[2];
    std::strcpy(button.name, "TWELVE CHARS");
    std::strcpy(button.path, "C:\\SCRIPTS\\DAILY.ZSC");
    // The fields are active, time, once and last run. Time 540 is 9:00 in minutes since midnight,
    // and index 6 becomes the keys ending in _7.
    button.slots[6] = {1, 540, 0, 733838400};
    button.slots[7] = {1, 5, 1, 0};
    // Index 2 is written as section BUTTON 3.
    ASSERT_TRUE(WriteButton(kDefaultProfile, 2, button));
    std::string expected = "[BUTTON 3]\r\nName=TWELVE CHARS\r\nPath=C:\\SCRIPTS\\DAILY.ZSC\r\n";
    for (int key = 1; key <= 5; ++key)
        expected += "Time_" + std::to_string(key) + "=00\r\nActive_" + std::to_string(key) + "=00\r\nOnce_" +
                    std::to_string(key) + "=00\r\nLastActiveTime_" + std::to_string(key) + "=0\r\n";
    expected += "Time_6=00\r\nActive_6=00\r\nOnce_6=00\r\nLastActiveTime_6=0\r\n"
                "Time_7=0540\r\nActive_7=01\r\nOnce_7=00\r\nLastActiveTime_7=733838400\r\n"
                "Time_8=05\r\nActive_8=01\r\nOnce_8=01\r\nLastActiveTime_8=0\r\n";
    EXPECT_EQ(bytes(), expected);

    // Reads into separate, cleared records, so that the values compared can only have come from
    // the file.
    ButtonRecords read_back;
    ClearButtons(read_back);
    ReadProfile(kDefaultProfile, settings, read_back);
    EXPECT_STREQ(read_back[2].name, "TWELVE CHARS") << "a name the dialog took survives a restart";
    EXPECT_STREQ(read_back[2].path, button.path);
    EXPECT_EQ(read_back[2].slots[6].lastRun, 733838400) << "32 bits of seconds";
    EXPECT_EQ(read_back[2].slots[6].time, 540);
    EXPECT_EQ(read_back[2].slots[7].once, 1);
    // BUTTON 2 has no section in the file and keeps the default name.
    EXPECT_STREQ(read_back[1].name, "Empty");
}

TEST_F(ProfileTest, TooLongValuesAreCutToTheirFields) {
    // Of the 26 letters 15 are kept, and of the 100 characters of the path 80.
    write_file("[BUTTON 1]\r\nName=ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\nPath=" + std::string(100, 'P') +
               "\r\nLastActiveTime_1=99999999999\r\nLastActiveTime_2=-5\r\n");
    // A recognisable value, to show that a number too large for the field leaves it untouched
    // instead of being clipped or set to zero.
    buttons[0].slots[0].lastRun = 42;
    read();
    EXPECT_STREQ(buttons[0].name, "ABCDEFGHIJKLMNO");
    EXPECT_EQ(std::string(buttons[0].path), std::string(80, 'P'));
    EXPECT_EQ(buttons[0].slots[0].lastRun, 42) << "beyond 32 bits: kept";
    // The field is signed, so a negative number is taken as it stands.
    EXPECT_EQ(buttons[0].slots[1].lastRun, -5);
}

TEST_F(ProfileTest, APlainPasswordIsAcceptedOnceAndWrittenBackHashed) {
    write_file("[Coordinates]\r\nPassword=open sesame\r\n");
    read();
    ASSERT_TRUE(settings.password.IsSet());
    // The plain password is hashed while the profile is read, so the settings never hand out its
    // plain text from here on.
    EXPECT_TRUE(IsHashedPassword(settings.password.Text()));
    char entry[kPasswordEntrySize] = "open sesame";
    EXPECT_TRUE(settings.password.Matches(entry));
    ASSERT_TRUE(WriteCoordinates(kDefaultProfile, settings));
    const std::string written = bytes();
    EXPECT_EQ(written.find("open sesame"), std::string::npos);
    // The file must hold exactly the text in memory: hashing anew on writing would draw another
    // salt and give a different one.
    EXPECT_NE(written.find(std::string("Password=") + settings.password.Text() + "\r\n"), std::string::npos);

    BarSettings again;
    ReadProfile(kDefaultProfile, again, buttons);
    EXPECT_STREQ(again.password.Text(), settings.password.Text()) << "the hashed form is taken as it is";
    // A value that is already hashed needs no conversion, so reading it leaves nothing to save.
    EXPECT_FALSE(again.password.NeedsWriting());
    // The earlier Matches wiped the entry, so it is filled again.
    std::strcpy(entry, "open sesame");
    EXPECT_TRUE(again.password.Matches(entry));
}

TEST_F(ProfileTest, AnUnchangedPasswordIsNotWrittenAgain) {
    write_file("[Coordinates]\r\nPassword=$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA\r\n");
    read();
    // Changes another setting, so that the write has something to add beside the untouched
    // password.
    settings.horizontal = 0;
    ASSERT_TRUE(WriteCoordinates(kDefaultProfile, settings));
    // Searching backwards from position 0 can only match at the very start, so this tests how the
    // file begins and leaves the keys after Horizontal open.
    EXPECT_EQ(
        bytes().rfind(
            "[Coordinates]\r\nPassword=$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA\r\nHorizontal=00\r\n", 0),
        0u);
}

} // namespace
