// What the control tests share: a white parent window that logs what its controls tell it, and
// tables of messages with the answers a control must give.
#pragma once

#include "window_log.h"

#include <initializer_list>

namespace wintest {

// One message to a control and what it must answer.
struct MessageCase {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT answer;
};

inline LPARAM text_param(const char* text) {
    return reinterpret_cast<LPARAM>(text);
}

class ControlTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        parent = create(WS_POPUP | WS_VISIBLE, {0, 0, 300, 300});
        fill_with(parent, RGB(255, 255, 255));
    }

    // Sends each message in turn; a table stops at nothing, so that every wrong answer shows.
    static void expect_answers(HWND control, std::initializer_list<MessageCase> cases) {
        for (const MessageCase& a : cases)
            EXPECT_EQ(SendMessage(control, a.message, a.wParam, a.lParam), a.answer) << a.what;
    }
    // The notification codes the parent got, in order.
    std::vector<WORD> notes() const {
        std::vector<WORD> codes;
        for (const Logged& l : logged(parent, WM_COMMAND))
            codes.push_back(HIWORD(l.lParam));
        return codes;
    }
    static void chord(UINT modifier, UINT key) {
        kxhost::press_key(modifier);
        kxhost::tap_key(key);
        kxhost::release_key(modifier);
    }
    // The middle of a list's item on the screen.
    static POINT item_point(HWND list, int index) {
        RECT r;
        SendMessage(list, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(list, &p);
        return p;
    }

    HWND parent;
};

} // namespace wintest
