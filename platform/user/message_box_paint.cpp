// Laying out and drawing a message box in the Windows 3.1 style.
#include "gdi/region.h"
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

void paint_button(HDC hdc, const MessageBoxButton& b, bool is_default, bool focused, bool sunken) {
    RECT r = b.rect;
    FrameRect(hdc, &r, system_brush(COLOR_WINDOWFRAME));
    if (is_default) {
        RECT second{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        FrameRect(hdc, &second, system_brush(COLOR_WINDOWFRAME));
        r = second;
    }
    RECT face{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    FillRect(hdc, &face, system_brush(COLOR_BTNFACE));
    int light = sunken ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
    RECT top{face.left, face.top, face.right - 1, face.top + 1},
        left{face.left, face.top, face.left + 1, face.bottom - 1};
    FillRect(hdc, &top, system_brush(light));
    FillRect(hdc, &left, system_brush(light));
    if (!sunken)
        for (int i = 1; i <= 2; ++i) {
            RECT bottom{face.left + i - 1, face.bottom - i, face.right, face.bottom - i + 1};
            RECT right{face.right - i, face.top + i - 1, face.right - i + 1, face.bottom};
            FillRect(hdc, &bottom, system_brush(COLOR_BTNSHADOW));
            FillRect(hdc, &right, system_brush(COLOR_BTNSHADOW));
        }
    RECT label = sunken ? rect_offset(face, 1, 1) : face;
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    const char* text = label_of(b.answer);
    DrawText(hdc, text, -1, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (focused) {
        RECT measured = label;
        DrawText(hdc, text, -1, &measured, DT_CALCRECT | DT_SINGLELINE);
        int w = measured.right - measured.left, h = measured.bottom - measured.top;
        int x = (label.left + label.right - w) / 2, y = (label.top + label.bottom - h) / 2;
        RECT focus{x - 2, y, x + w + 2, y + h};
        DrawFocusRect(hdc, &focus);
    }
}

} // namespace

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
    std::size_t index = (style & MB_DEFMASK) >> 8;
    return buttons[index < buttons.size() ? index : 0];
}

int cancel_answer(const MessageBoxState& state) {
    for (const auto& b : state.buttons)
        if (b.answer == IDCANCEL)
            return IDCANCEL;
    return state.buttons.size() == 1 && state.buttons.front().answer == IDOK ? IDOK : 0;
}

HWND create_message_box(HWND owner, const std::string& caption, MessageBoxState& state) {
    HDC screen = GetDC(HWND());
    HGDIOBJ font = SelectObject(screen, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm;
    GetTextMetrics(screen, &tm);
    int unit_x = tm.tmAveCharWidth, unit_y = tm.tmHeight;
    int margin = unit_x * 2;
    bool has_icon = state.style & MB_ICONMASK;
    int icon_size = GetSystemMetrics(SM_CXICON);
    RECT text{0, 0, GetSystemMetrics(SM_CXSCREEN) * 5 / 8, 0};
    DrawText(screen, state.text.c_str(), int(state.text.size()), &text,
             DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    SelectObject(screen, font);
    ReleaseDC(HWND(), screen);

    auto answers = buttons_of(state.style);
    int button_w = unit_x * 10, button_h = unit_y * 14 / 8, gap = unit_x * 3 / 2;
    int buttons_w = int(answers.size()) * button_w + int(answers.size() - 1) * gap;
    int text_left = margin + (has_icon ? icon_size + margin : 0);
    int body_h = std::max(has_icon ? icon_size : 0, int(text.bottom));
    int client_w = std::max(text_left + int(text.right) + margin, buttons_w + 2 * margin);
    int client_h = margin + body_h + margin + button_h + margin;
    state.icon = has_icon ? RECT{margin, margin, margin + icon_size, margin + icon_size} : RECT{};
    state.text_rect = RECT{text_left, margin + (body_h - text.bottom) / 2, text_left + text.right,
                           margin + (body_h - text.bottom) / 2 + text.bottom};
    int x = (client_w - buttons_w) / 2, y = client_h - margin - button_h;
    state.buttons.clear();
    for (int answer : answers) {
        state.buttons.push_back({answer, RECT{x, y, x + button_w, y + button_h}});
        x += button_w + gap;
    }
    auto at = std::find(answers.begin(), answers.end(), default_answer(state.style));
    state.focus = std::size_t(at - answers.begin());

    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    DWORD ex_style = WS_EX_DLGMODALFRAME | ((state.style & MB_SYSTEMMODAL) ? WS_EX_TOPMOST : 0);
    RECT window{0, 0, client_w, client_h};
    AdjustWindowRectEx(&window, style, FALSE, ex_style);
    int w = window.right - window.left, h = window.bottom - window.top;
    return CreateWindowEx(ex_style, "MessageBox", caption.c_str(), style,
                          (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w,
                          h, owner, HMENU(), HINSTANCE(), &state);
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
    RECT text = state.text_rect;
    DrawText(hdc, state.text.c_str(), int(state.text.size()), &text,
             DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    bool box_has_focus = GetFocus() == box;
    for (std::size_t i = 0; i < state.buttons.size(); ++i) {
        bool sunken = state.pressed == int(i) && state.pressed_inside;
        paint_button(hdc, state.buttons[i], i == state.focus, box_has_focus && i == state.focus, sunken);
    }
    SelectObject(hdc, font);
}

} // namespace kx::platform
