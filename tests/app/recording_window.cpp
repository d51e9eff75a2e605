/*
 * Gives each test a small window whose procedure appends every message's number and wParam to a
 * static list shared by the tests, then passes the message to the default handling.
 */
#include "recording_window.h"

namespace kxtest {

Received RecordingWindowTest::received;

LRESULT CALLBACK RecordingWindowTest::record(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    received.emplace_back(message, wParam);
    return DefWindowProc(window, message, wParam, lParam);
}

void RecordingWindowTest::SetUp() {
    CoreTest::SetUp();
    WNDCLASS wc{};
    wc.lpfnWndProc = &record;
    wc.hInstance = session().host_instance();
    wc.lpszClassName = "Recorder";
    ASSERT_TRUE(RegisterClass(&wc));
    window =
        CreateWindow("Recorder", "", WS_OVERLAPPED, 0, 0, 10, 10, HWND(), HMENU(), wc.hInstance, nullptr);
    ASSERT_TRUE(window);
    // Drops the messages that creating the window has already recorded.
    received.clear();
}

void RecordingWindowTest::TearDown() {
    received.clear();
    CoreTest::TearDown();
}

} // namespace kxtest
