// Laying out and drawing a message box in the Windows 3.1 style.
#include "user/controls/button.h"
#include "user/message_box_window.h"
#include "user/system_colours.h"

#include <algorithm>

namespace kx::platform {
namespace {

const char* label_of(int answer) {
    switch (answer) {
    case IDCANCEL:
        return "Cancel";
    case IDABORT:
        return "&Abort";
    case IDRETRY:
        return "&Retry";
    case IDIGNORE:
        return "&Ignore";
    case IDYES:
        return "&Yes";
    case IDNO:
        return "&No";
    }
    return "OK";
}

LPCSTR icon_of(UINT style) {
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND:
        return IDI_HAND;
    case MB_ICONQUESTION:
        return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
        return IDI_EXCLAMATION;
    }
    return IDI_ASTERISK;
}

} // namespace

// The order is that of the buttons from left to right, and the one default_answer counts in. The
// list is never empty, as an unknown type gets a lone OK.
std::vector<int> buttons_of(UINT style) {
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    }
    return {IDOK};
}

int default_answer(UINT style) {
    auto buttons = buttons_of(style);
    // MB_DEFBUTTON2 is 0x100 and gives index 1. A number past the last button falls back to the
    // first: MB_YESNO with MB_DEFBUTTON3 gives index 2 of two buttons, so IDYES.
    std::size_t index = (style & MB_DEFMASK) >> 8;
    return buttons[index < buttons.size() ? index : 0];
}

// Reads the buttons from the state, so create_message_box must have filled them in. A lone OK
// counts as cancelling; 0 means the box cannot be cancelled, as with Yes and No.
int cancel_answer(const MessageBoxState& state) {
    for (const auto& b : state.buttons)
        if (b.answer == IDCANCEL)
            return IDCANCEL;
    return state.buttons.size() == 1 && state.buttons.front().answer == IDOK ? IDOK : 0;
}

HWND create_message_box(HWND owner, const std::string& caption, MessageBoxState& state) {
    HDC screen = GetDC(HWND());
    // Measured in the font that paint_message_box draws with, or the text would not fit its
    // rectangle.
    HGDIOBJ font = SelectObject(screen, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm;
    GetTextMetrics(screen, &tm);
    int unit_x = tm.tmAveCharWidth, unit_y = tm.tmHeight;
    int margin = unit_x * 2;
    bool has_icon = state.style & MB_ICONMASK;
    int icon_size = GetSystemMetrics(SM_CXICON);
    // Text wraps at five eighths of the screen, 400 on a width of 640. DT_CALCRECT draws nothing
    // but sets the rectangle to the size needed; the other flags must match those used in
    // painting, or lines would break elsewhere.
    RECT text{0, 0, GetSystemMetrics(SM_CXSCREEN) * 5 / 8, 0};
    DrawText(screen, state.text.c_str(), int(state.text.size()), &text,
             DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    SelectObject(screen, font);
    ReleaseDC(HWND(), screen);

    auto answers = buttons_of(state.style);
    int button_w = unit_x * 10, button_h = unit_y * 14 / 8, gap = unit_x * 3 / 2;
    // With a character width of 8, a button is 80 wide and a gap 12, so three buttons take 3 * 80
    // + 2 * 12 = 264.
    int buttons_w = int(answers.size()) * button_w + int(answers.size() - 1) * gap;
    int text_left = margin + (has_icon ? icon_size + margin : 0);
    int body_h = std::max(has_icon ? icon_size : 0, int(text.bottom));
    int client_w = std::max(text_left + int(text.right) + margin, buttons_w + 2 * margin);
    int client_h = margin + body_h + margin + button_h + margin;
    state.icon = has_icon ? RECT{margin, margin, margin + icon_size, margin + icon_size} : RECT{};
    // The text is centred in height against the icon: beside an icon of 32, text 16 high starts 8
    // below the margin. Taller text sets the body height itself and starts at the margin.
    state.text_rect = RECT{text_left, margin + (body_h - text.bottom) / 2, text_left + text.right,
                           margin + (body_h - text.bottom) / 2 + text.bottom};
    int x = (client_w - buttons_w) / 2, y = client_h - margin - button_h;
    state.buttons.clear();
    for (int answer : answers) {
        state.buttons.push_back({answer, RECT{x, y, x + button_w, y + button_h}});
        x += button_w + gap;
    }
    // Always found, since default_answer picks from the same list for the same style.
    auto at = std::find(answers.begin(), answers.end(), default_answer(state.style));
    state.focus = std::size_t(at - answers.begin());

    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    DWORD ex_style = WS_EX_DLGMODALFRAME | ((state.style & MB_SYSTEMMODAL) ? WS_EX_TOPMOST : 0);
    RECT window{0, 0, client_w, client_h};
    // The layout is in client coordinates, so the caption and frame are added around it here.
    AdjustWindowRectEx(&window, style, FALSE, ex_style);
    int w = window.right - window.left, h = window.bottom - window.top;
    // The window procedure gets its first messages inside CreateWindowEx, so the state must be
    // complete and announced before the call. It is withdrawn straight after, so that it does not
    // stay on offer for another window.
    expect_message_box(&state);
    HWND box = CreateWindowEx(
        ex_style, "MessageBox", caption.c_str(), style, (GetSystemMetrics(SM_CXSCREEN) - w) / 2,
        (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w, h, owner, HMENU(), HINSTANCE(), nullptr);
    expect_message_box(nullptr);
    return box;
}

void paint_message_box(HDC hdc, const MessageBoxState& state, HWND box) {
    RECT client;
    GetClientRect(box, &client);
    FillRect(hdc, &client, system_brush(COLOR_WINDOW));
    HGDIOBJ font = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    SetBkMode(hdc, TRANSPARENT);
    if (state.style & MB_ICONMASK)
        DrawIcon(hdc, state.icon.left, state.icon.top, LoadIcon(HINSTANCE(), icon_of(state.style)));
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    // A copy, because DrawText takes a rectangle it may change and the state is const here.
    RECT text = state.text_rect;
    DrawText(hdc, state.text.c_str(), int(state.text.size()), &text,
             DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    bool box_has_focus = GetFocus() == box;
    for (std::size_t i = 0; i < state.buttons.size(); ++i) {
        PushButtonLook look;
        // The default look goes with the focus index, not with the style's default button, while
        // the focus mark also needs the box to hold the keyboard focus.
        look.is_default = i == state.focus;
        look.focused = box_has_focus && i == state.focus;
        // A pressed button is drawn down only while pressed_inside holds as well.
        look.pushed = state.pressed == int(i) && state.pressed_inside;
        paint_push_button_face(hdc, state.buttons[i].rect, label_of(state.buttons[i].answer), look);
    }
    SelectObject(hdc, font);
}

} // namespace kx::platform
