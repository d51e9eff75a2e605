// The window procedure of message boxes: buttons pressed by the mouse, by Return and Space on
// the button with the focus, by their letters, and Escape for Cancel.
#include "user/message_box_window.h"
#include "kernel/session.h"

#include <win/rect.h>

#include <cctype>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace kx::platform {
namespace {

// Turns mouse, keyboard and close messages into the answer of a message box, which is recorded in
// its MessageBoxState. The state is handed over ahead of the window: expect_message_box stores it
// in the session, the next WM_NCCREATE of the class moves it into the map, and WM_NCDESTROY takes
// it out. In between, message_box_procedure looks the state up by window and updates the focus,
// the held button and the answer. Nothing here destroys the window when an answer arrives.
struct OpenBoxes {
    std::unordered_map<WORD, MessageBoxState*> by_window;
    MessageBoxState* creating = nullptr; // the state of the box that MessageBox makes next
};

MessageBoxState* state_of(HWND box) {
    auto& open = session_local<OpenBoxes>().by_window;
    auto found = open.find(box.value());
    return found == open.end() ? nullptr : found->second;
}

// The casts to SHORT keep the sign: while the mouse is captured it can be left of or above the
// client area, and 0xFFFF must read as -1, not 65535.
int button_at(const MessageBoxState& s, LPARAM lParam) {
    POINT p{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    for (std::size_t i = 0; i < s.buttons.size(); ++i)
        if (PtInRect(&s.buttons[i].rect, p))
            return int(i);
    return -1;
}

void redraw(HWND box) {
    InvalidateRect(box, nullptr, FALSE);
}

void move_focus(HWND box, MessageBoxState& s, int step) {
    auto count = int(s.buttons.size());
    // The second modulo wraps steps to the left: with 3 buttons, focus 0 and step -1 give -1 % 3 =
    // -1, then (-1 + 3) % 3 = 2. There must be at least one button, or this divides by zero.
    s.focus = std::size_t(((int(s.focus) + step) % count + count) % count);
    redraw(box);
}

// The letter underlined in a button's text answers it.
int answer_of_letter(const MessageBoxState& s, char c) {
    static const struct {
        int answer;
        char letter;
    } letters[] = {{IDABORT, 'A'}, {IDRETRY, 'R'}, {IDIGNORE, 'I'}, {IDYES, 'Y'}, {IDNO, 'N'}};
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A letter counts only if its button is in this box: 'y' gives IDYES in a Yes/No box and 0 in
    // one with only OK.
    for (const auto& b : s.buttons)
        for (const auto& l : letters)
            if (l.answer == b.answer && l.letter == upper)
                return b.answer;
    return 0;
}

LRESULT on_key(HWND box, MessageBoxState& s, WPARAM key) {
    bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (key) {
    case VK_TAB:
        move_focus(box, s, shift ? -1 : 1);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        move_focus(box, s, 1);
        break;
    case VK_LEFT:
    case VK_UP:
        move_focus(box, s, -1);
        break;
    case VK_RETURN:
    case VK_SPACE:
        s.answer = s.buttons[s.focus].answer;
        break;
    case VK_ESCAPE:
        s.answer = cancel_answer(s);
        break;
    }
    return 0;
}

LRESULT CALLBACK message_box_procedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only the box that MessageBox makes has a state: the class is global, and another window of
    // it gets the default procedure's answers, whatever its creation parameter.
    if (message == WM_NCCREATE)
        if (MessageBoxState* creating = std::exchange(session_local<OpenBoxes>().creating, nullptr))
            session_local<OpenBoxes>().by_window[box.value()] = creating;
    MessageBoxState* s = state_of(box);
    if (!s)
        return DefWindowProc(box, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(box, &ps);
        paint_message_box(hdc, *s, box);
        EndPaint(box, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // the paint fills the whole box
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        redraw(box);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A press that misses the buttons stores -1, so the moves and the release that follow are
        // ignored.
        s->pressed = button_at(*s, lParam);
        s->pressed_inside = s->pressed >= 0;
        if (s->pressed >= 0) {
            s->focus = std::size_t(s->pressed);
            // With the capture, the release arrives even outside the box; otherwise the button
            // could stay held.
            SetCapture(box);
            redraw(box);
        }
        return 0;
    case WM_MOUSEMOVE:
        // Repaints only when the mouse crosses the held button's edge, not on each move.
        if (s->pressed >= 0 && (button_at(*s, lParam) == s->pressed) != s->pressed_inside) {
            s->pressed_inside = !s->pressed_inside;
            redraw(box);
        }
        return 0;
    case WM_LBUTTONUP:
        if (s->pressed >= 0) {
            ReleaseCapture();
            // Releasing anywhere but on the held button answers nothing, so a press can be taken
            // back by dragging away.
            if (button_at(*s, lParam) == s->pressed)
                s->answer = s->buttons[std::size_t(s->pressed)].answer;
            s->pressed = -1;
            s->pressed_inside = false;
            redraw(box);
        }
        return 0;
    case WM_KEYDOWN:
        return on_key(box, *s, wParam);
    case WM_CHAR:
        if (int answer = answer_of_letter(*s, static_cast<char>(wParam)))
            s->answer = answer;
        return 0;
    case WM_CLOSE:
        // A box that cannot be cancelled gives 0 and keeps its answer. DefWindowProc is skipped in
        // both cases because it would destroy the window.
        if (int answer = cancel_answer(*s))
            s->answer = answer;
        return 0;
    case WM_NCDESTROY:
        // The map holds a plain pointer, so the entry must go with the window, or a later window
        // with the same handle value would find the old state.
        session_local<OpenBoxes>().by_window.erase(box.value());
        break;
    }
    return DefWindowProc(box, message, wParam, lParam);
}

struct BoxClass {
    bool registered = false;
};

} // namespace

void expect_message_box(MessageBoxState* state) {
    session_local<OpenBoxes>().creating = state;
}

void register_message_box_class() {
    bool& registered = session_local<BoxClass>().registered;
    if (registered)
        return;
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS | CS_SAVEBITS;
    wc.lpfnWndProc = &message_box_procedure;
    wc.lpszClassName = "MessageBox";
    // A failed registration leaves the flag false, so the next call tries again.
    registered = RegisterClass(&wc) != 0;
}

} // namespace kx::platform
