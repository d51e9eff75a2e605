// What a display back end hands in from a thread of its own reaches the windows as the host's own
// input does; closing the window that shows the screen ends the session as Windows' shutdown does.
#include "window_log.h"

#include "display/session_display.h"

#include <thread>

namespace wintest {
namespace {

namespace kp = kx::platform;
using Kind = kp::DisplayEventKind;

// As an X11 event thread hands events in: from another thread, while the session runs on.
void hand_in(const std::vector<kp::DisplayEvent>& events) {
    kp::InboundQueue& inbound = kp::display_backend().inbound();
    // Joining before the return means that the events are all queued when the caller goes on, and
    // that the references the thread holds stay valid while it runs.
    std::thread([&] {
        for (const kp::DisplayEvent& event : events)
            inbound.push(event);
    }).join();
}

kp::DisplayEvent key(Kind kind, WORD vk) {
    return {.kind = kind, .virtual_key = vk};
}

// The windows are driven only through events pushed into the back end's inbound queue;
// kxhost::settle or a run of the program then lets the session take them in.
class DisplaySeamTest : public WindowTest {
protected:
    bool refuse_end = true; // of the program's window, for WM_QUERYENDSESSION
};

TEST_F(DisplaySeamTest, EventsFromAnotherThreadReachTheWindowsAsTheHostsInputDoes) {
    HWND window = create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 300, 300});
    kxhost::settle();
    // Drops what creating the window logged, so that the checks below see only the effects of the
    // events.
    clear_log();
    hand_in({{.kind = Kind::mouse_move, .point = {150, 160}},
             {.kind = Kind::button_down},
             {.kind = Kind::button_up},
             key(Kind::key_down, VK_SHIFT),
             key(Kind::key_down, 'K'),
             key(Kind::key_up, 'K'),
             key(Kind::key_up, VK_SHIFT),
             key(Kind::key_down, 'X'),
             key(Kind::key_up, 'X')});
    // Pushing an event only queues it. The windows hear of it when the scheduler runs, here in the
    // settle that follows.
    EXPECT_TRUE(logged(window, WM_LBUTTONDOWN).empty()) << "nothing is taken in before the scheduler's turn";
    kxhost::settle();

    auto down = logged(window, WM_LBUTTONDOWN);
    ASSERT_EQ(down.size(), 1u);
    // The event carries a screen position and the message a client one, so the expected point is
    // converted the same way.
    POINT client{150, 160};
    ScreenToClient(window, &client);
    EXPECT_EQ(x_of(down[0].lParam), client.x);
    EXPECT_EQ(y_of(down[0].lParam), client.y);
    EXPECT_EQ(logged(window, WM_LBUTTONUP).size(), 1u);
    std::string typed;
    for (const Logged& l : logged(window, WM_CHAR))
        typed += char(l.wParam);
    // K was pressed with Shift held and X after Shift was released, hence one capital and one
    // small letter.
    EXPECT_EQ(typed, "Kx");
}

TEST_F(DisplaySeamTest, MouseOutsideTheScreenStopsAtItsEdgeAndLostFocusLetsKeysGo) {
    HWND window = create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 300, 300});
    kxhost::settle();
    // The screen is 480 rows high, so -20 becomes column 0 and 9000 becomes row 479. Control is
    // pressed and not released, which the second half of the test relies on.
    hand_in({{.kind = Kind::mouse_move, .point = {-20, 9000}}, key(Kind::key_down, VK_CONTROL)});
    kxhost::settle();
    EXPECT_EQ(kxhost::mouse_position().x, 0);
    EXPECT_EQ(kxhost::mouse_position().y, 479);
    EXPECT_TRUE(GetAsyncKeyState(VK_CONTROL) & 0x8000);

    clear_log();
    // Once the focus is lost, no release of a held key would arrive, so the session lets go of the
    // keys itself: Control, the only key held, gives exactly one WM_KEYUP.
    hand_in({{.kind = Kind::focus_lost}});
    kxhost::settle();
    EXPECT_FALSE(GetAsyncKeyState(VK_CONTROL) & 0x8000);
    auto up = logged(window, WM_KEYUP);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].wParam, WPARAM(VK_CONTROL));
}

// A close event sends WM_QUERYENDSESSION from the top window down. The first refusal stops the
// round, and the windows already asked learn from WM_ENDSESSION with a false wParam that the
// session goes on; if all agree, they get it with a true one.
TEST_F(DisplaySeamTest, ClosingTheScreenAsksEveryWindowAndARefusalKeepsTheSessionRunning) {
    HWND host_window = create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 10, 200, 200});
    // Created last and so on top, which makes it the first to be asked.
    HWND program_window = create_in_program(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {50, 50, 300, 300});
    // The program's task was added last, so it is at the back of the list.
    HINSTANCE program = session().tasks().back().instance;
    // Decides only the end-of-session question, by the member that the test switches between the
    // two rounds; for other messages it gives no answer.
    answers[program_window.value()] = [this](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_QUERYENDSESSION)
            return refuse_end ? 0 : 1;
        return std::nullopt;
    };
    const std::vector<UINT> ending{WM_QUERYENDSESSION, WM_ENDSESSION};
    clear_log();

    hand_in({{.kind = Kind::close}});
    // The run ends as stalled, not as ended: the program still lives and waits for messages.
    EXPECT_EQ(session().run(program).end, kxhost::RunEnd::stalled) << "refused: the program runs on, waiting";
    ASSERT_EQ(messages_of(program_window, ending), ending) << "the top window is asked first";
    EXPECT_FALSE(logged(program_window, WM_ENDSESSION)[0].wParam);
    EXPECT_TRUE(messages_of(host_window, ending).empty()) << "asking stops at the refusal";

    // In the second round the program window agrees, so the question also reaches the host window,
    // and both are told that the session ends.
    refuse_end = false;
    clear_log();
    hand_in({{.kind = Kind::close}});
    EXPECT_EQ(session().run(program).end, kxhost::RunEnd::session_ended);
    for (HWND window : {program_window, host_window}) {
        ASSERT_EQ(messages_of(window, ending), ending);
        EXPECT_TRUE(logged(window, WM_ENDSESSION)[0].wParam);
    }
}

} // namespace
} // namespace wintest
