// The caret: one per task, drawn by inverting the pixels it covers, so that drawing it again
// takes it away. It blinks on the session clock, by a timer of the platform's in the caret's task:
// each blink time it is drawn or taken away, and it shows at once wherever it is moved or shown.
#include "user/caret.h"

#include "kernel/session_state.h"
#include "user/timers.h"
#include "user/window_tree.h"

#include <win/gdi.h>

#include <map>

namespace kx::platform {
namespace {

constexpr HBITMAP grey_caret{WORD(1)};

struct Caret {
    HWND window;
    HBITMAP bitmap; // 0: solid, 1: grey, else the pattern
    int width = 0;
    int height = 0;
    POINT pos{0, 0};
    int hides = 1;       // a new caret is hidden
    int paint_hides = 0; // of them, those that BeginPaint and ScrollWindow made
    bool drawn = false;
    bool blinked_off = false; // taken away by the blinking, to come back at the next blink
    WORD blink_timer = 0;
};

struct Carets {
    std::map<WORD, Caret> by_task;
    UINT blink_time = 500;
};

Carets& carets() {
    return session_local<Carets>();
}

Caret* caret_of_task() {
    auto& by_task = carets().by_task;
    auto found = by_task.find(require_task().handle.value());
    return found == by_task.end() ? nullptr : &found->second;
}

// The task's caret when it belongs to `window` (any window for 0).
Caret* caret_in(HWND window) {
    Caret* caret = caret_of_task();
    return caret && (!window || caret->window == window) ? caret : nullptr;
}

// The caret of whichever task has one in `window`.
Caret* caret_of_window(HWND window) {
    for (auto& [task, caret] : carets().by_task)
        if (caret.window == window)
            return &caret;
    return nullptr;
}

void invert(const Caret& caret) {
    HDC hdc = GetDC(caret.window);
    if (!hdc)
        return;
    const POINT& p = caret.pos;
    if (caret.bitmap == grey_caret) {
        static const WORD grey_rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
        HBITMAP pattern = CreateBitmap(8, 8, 1, 1, grey_rows);
        HBRUSH brush = CreatePatternBrush(pattern);
        HGDIOBJ old = SelectObject(hdc, brush);
        PatBlt(hdc, p.x, p.y, caret.width, caret.height, PATINVERT);
        SelectObject(hdc, old);
        DeleteObject(brush);
        DeleteObject(pattern);
    } else if (caret.bitmap) {
        HDC source = CreateCompatibleDC(hdc);
        HGDIOBJ old = SelectObject(source, caret.bitmap);
        BitBlt(hdc, p.x, p.y, caret.width, caret.height, source, 0, 0, SRCINVERT);
        SelectObject(source, old);
        DeleteDC(source);
    } else {
        PatBlt(hdc, p.x, p.y, caret.width, caret.height, DSTINVERT);
    }
    ReleaseDC(caret.window, hdc);
}

void erase(Caret& caret) {
    if (caret.drawn)
        invert(caret);
    caret.drawn = false;
}

void draw_if_shown(Caret& caret) {
    Window* w = find_window(caret.window);
    if (caret.hides == 0 && !caret.drawn && !caret.blinked_off && w && is_shown(*w)) {
        invert(caret);
        caret.drawn = true;
    }
}

// Moved or shown: the caret shows now, and the blinking starts over.
void show_now(Caret& caret) {
    caret.blinked_off = false;
    draw_if_shown(caret);
}

void blink(WORD task) {
    auto& by_task = carets().by_task;
    auto found = by_task.find(task);
    if (found == by_task.end())
        return;
    Caret& caret = found->second;
    if (caret.drawn) {
        erase(caret);
        caret.blinked_off = true;
    } else {
        caret.blinked_off = false;
        draw_if_shown(caret);
    }
}

void start_blinking(Caret& caret, Task& task) {
    WORD handle = task.handle.value();
    caret.blink_timer = set_platform_timer(task, carets().blink_time, [handle] { blink(handle); });
}

} // namespace

void hide_caret_while_painting(HWND window) {
    if (Caret* caret = caret_of_window(window)) {
        erase(*caret);
        ++caret->hides;
        ++caret->paint_hides;
    }
}

void show_caret_after_painting(HWND window, POINT moved_by) {
    Caret* caret = caret_of_window(window);
    if (!caret || caret->paint_hides == 0)
        return;
    caret->pos.x += moved_by.x;
    caret->pos.y += moved_by.y;
    --caret->paint_hides;
    if (--caret->hides == 0)
        draw_if_shown(*caret);
}

void make_caret_table() {
    carets();
}

void forget_caret_window(HWND window) {
    std::erase_if(carets().by_task, [&](const auto& entry) {
        if (entry.second.window != window)
            return false;
        kill_platform_timer(entry.second.blink_timer);
        return true;
    });
}

} // namespace kx::platform

using namespace kx::platform;

BOOL CreateCaret(HWND window, HBITMAP bitmap, int width, int height) {
    if (!find_window(window))
        return FALSE;
    DestroyCaret();
    Caret caret;
    caret.window = window;
    caret.bitmap = bitmap;
    BITMAP info{};
    if (bitmap && bitmap != grey_caret && GetObject(bitmap, sizeof info, &info)) {
        caret.width = info.bmWidth;
        caret.height = info.bmHeight;
    } else {
        caret.width = width ? width : GetSystemMetrics(SM_CXBORDER);
        caret.height = height ? height : GetSystemMetrics(SM_CYBORDER);
    }
    Task& task = require_task();
    start_blinking(caret, task);
    carets().by_task[task.handle.value()] = caret;
    return TRUE;
}

BOOL DestroyCaret() {
    Caret* caret = caret_of_task();
    if (!caret)
        return FALSE;
    erase(*caret);
    kill_platform_timer(caret->blink_timer);
    carets().by_task.erase(require_task().handle.value());
    return TRUE;
}

BOOL HideCaret(HWND window) {
    Caret* caret = caret_in(window);
    if (!caret)
        return FALSE;
    erase(*caret);
    ++caret->hides;
    return TRUE;
}

BOOL ShowCaret(HWND window) {
    Caret* caret = caret_in(window);
    if (!caret || caret->hides == 0)
        return FALSE;
    if (--caret->hides == 0)
        show_now(*caret);
    return TRUE;
}

BOOL SetCaretPos(int x, int y) {
    Caret* caret = caret_of_task();
    if (!caret)
        return FALSE;
    if (caret->pos.x == x && caret->pos.y == y)
        return TRUE;
    erase(*caret);
    caret->pos = POINT{x, y};
    show_now(*caret);
    return TRUE;
}

void GetCaretPos(LPPOINT point) {
    if (!point)
        return;
    const Caret* caret = caret_of_task();
    *point = caret ? caret->pos : POINT{0, 0};
}

UINT GetCaretBlinkTime() {
    return carets().blink_time;
}

// Every caret blinks at the new pace.
void SetCaretBlinkTime(UINT milliseconds) {
    Carets& all = carets();
    all.blink_time = milliseconds;
    for (auto& [handle, caret] : all.by_task) {
        kill_platform_timer(caret.blink_timer);
        if (Task* task = find_task(HTASK(handle)))
            start_blinking(caret, *task);
    }
}
