// The helpers that reach a dialog's controls by identifier, and the order of tab stops and groups.
#include "dialog_fixture.h"

namespace dlgtest {
namespace {

// Opens KEYS modeless, so the helpers can be called straight from the test with no modal loop
// holding the job.
class ItemsTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        open_dialog("KEYS");
        ASSERT_TRUE(dialog);
    }
};

// Values are 16 bits wide: 0 to 65535 unsigned, -32768 to 32767 signed. Text outside the range, or
// with anything but spaces around the number, gives 0 and FALSE.
TEST_F(ItemsTest, NumbersGoInAndComeOutOfTexts) {
    struct Case {
        const char* text;
        BOOL is_signed;
        UINT value;
        BOOL translated;
    };
    const Case cases[] = {
        {"123", FALSE, 123, TRUE},
        {"  42  ", FALSE, 42, TRUE},
        {"-5", TRUE, UINT(-5), TRUE},
        {"-5", FALSE, 0, FALSE},
        {"65535", FALSE, 65535, TRUE},
        {"65536", FALSE, 0, FALSE},
        {"32767", TRUE, 32767, TRUE},
        {"32768", TRUE, 0, FALSE},
        {"-32768", TRUE, UINT(-32768), TRUE},
        {"12a", FALSE, 0, FALSE},
        {"", FALSE, 0, FALSE},
        {"-", TRUE, 0, FALSE},
        {"99999999999999", FALSE, 0, FALSE},
    };
    for (const Case& c : cases) {
        SetDlgItemText(dialog, IDC_BOLD, c.text);
        // Neither TRUE nor FALSE, so a call that leaves the flag unwritten fails in every case.
        BOOL translated = -1;
        EXPECT_EQ(GetDlgItemInt(dialog, IDC_BOLD, &translated, c.is_signed), c.value) << c.text;
        EXPECT_EQ(translated, c.translated) << c.text;
    }
    char text[16];
    SetDlgItemInt(dialog, IDC_BOLD, UINT(-7), TRUE);
    GetDlgItemText(dialog, IDC_BOLD, text, sizeof text);
    EXPECT_STREQ(text, "-7");
    // The same bits read as unsigned: 65536 - 7 = 65529.
    SetDlgItemInt(dialog, IDC_BOLD, UINT(-7), FALSE);
    GetDlgItemText(dialog, IDC_BOLD, text, sizeof text);
    EXPECT_STREQ(text, "65529");
    EXPECT_EQ(GetDlgItemInt(dialog, 999, nullptr, FALSE), 0u) << "no such control";
    EXPECT_EQ(GetDlgItemText(dialog, 999, text, sizeof text), 0);
    EXPECT_STREQ(text, "") << "the buffer is emptied";
}

TEST_F(ItemsTest, CheckMarksByIdentifier) {
    // Checks one button and clears the others from 201 to 203, so the group's identifiers have to
    // be consecutive.
    CheckRadioButton(dialog, IDC_SMALL, IDC_LARGE, IDC_MEDIUM);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_SMALL), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_MEDIUM), 1u);
    CheckRadioButton(dialog, IDC_SMALL, IDC_LARGE, IDC_LARGE);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_MEDIUM), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_LARGE), 1u);
    CheckDlgButton(dialog, IDC_BOLD, 1);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_BOLD), 1u);
    // A missing control reads as 0, the same as an unchecked one.
    EXPECT_EQ(IsDlgButtonChecked(dialog, 999), 0u);
    EXPECT_EQ(SendDlgItemMessage(dialog, 999, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(SendDlgItemMessage(dialog, IDC_BOLD, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(GetDlgCtrlID(item(IDC_BOLD)), IDC_BOLD);
    EXPECT_EQ(GetDlgCtrlID(dialog), 0) << "a top-level window has no identifier";
}

TEST_F(ItemsTest, TheOrderSkipsHiddenAndDisabledControlsAndGoesRound) {
    // With no starting control the search gives the first stop going forward and the last going
    // back.
    EXPECT_EQ(GetNextDlgTabItem(dialog, HWND(), FALSE), item(IDC_NAME));
    EXPECT_EQ(GetNextDlgTabItem(dialog, HWND(), TRUE), item(IDC_HELP));
    EXPECT_EQ(GetNextDlgTabItem(dialog, item(IDC_HELP), FALSE), item(IDC_NAME));
    // The stops run name, small, bold, OK, Cancel, Help. With bold disabled and OK hidden, small
    // and Cancel become neighbours in both directions.
    EnableWindow(item(IDC_BOLD), FALSE);
    ShowWindow(item(IDOK), SW_HIDE);
    EXPECT_EQ(GetNextDlgTabItem(dialog, item(IDC_SMALL), FALSE), item(IDCANCEL));
    EXPECT_EQ(GetNextDlgTabItem(dialog, item(IDCANCEL), TRUE), item(IDC_SMALL));

    EXPECT_EQ(GetNextDlgGroupItem(dialog, item(IDC_LARGE), FALSE), item(IDC_SMALL)) << "round the group";
    EXPECT_EQ(GetNextDlgGroupItem(dialog, item(IDC_SMALL), TRUE), item(IDC_LARGE));
    // With the middle button disabled, the step from small lands on large.
    EnableWindow(item(IDC_MEDIUM), FALSE);
    EXPECT_EQ(GetNextDlgGroupItem(dialog, item(IDC_SMALL), FALSE), item(IDC_LARGE));
    EXPECT_EQ(GetNextDlgGroupItem(dialog, item(IDC_BOLD), FALSE), item(IDC_BOLD)) << "alone in its group";
    // OK, Cancel and Help form one group: going back from Cancel passes the hidden OK and wraps to
    // Help.
    EXPECT_EQ(GetNextDlgGroupItem(dialog, item(IDCANCEL), TRUE), item(IDC_HELP)) << "OK is hidden";
    // Unlike the tab search, the group search needs a control to start from.
    EXPECT_FALSE(GetNextDlgGroupItem(dialog, HWND(), FALSE));
}

} // namespace
} // namespace dlgtest
