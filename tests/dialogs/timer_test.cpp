// Timers tick while a modal dialog runs: its loop lets the ticks of the task's windows through.
#include "dialog_fixture.h"

namespace dlgtest {
namespace {

using DialogTimerTest = DialogTest;

TEST_F(DialogTimerTest, TheOwnersTimerTicksInsideAModalDialog) {
    SetTimer(owner, 4, 100, nullptr);
    open_dialog_box("KEYS");
    ASSERT_TRUE(dialog);
    SetTimer(dialog, 5, 100, nullptr);
    for (int i = 0; i < 3; ++i) {
        session().advance_clock(100);
        kxhost::settle();
    }
    auto ticks = [&](Source source, WPARAM id) {
        return std::count_if(trace.begin(), trace.end(), [&](const Traced& t) {
            return t.source == source && t.message == WM_TIMER && t.wParam == id;
        });
    };
    EXPECT_EQ(ticks(Source::owner_window, 4), 3);
    EXPECT_EQ(ticks(Source::dialog_procedure, 5), 3);
    EXPECT_FALSE(result) << "the dialog still runs";
}

} // namespace
} // namespace dlgtest
