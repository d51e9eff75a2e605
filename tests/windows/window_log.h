// Windows whose procedure logs every message it receives, for tests that check what windows are
// told and in which order. A window can be given a colour that its WM_PAINT fills with, and
// answers of its own for chosen messages.
#pragma once

#include "session_fixture.h"

#include <kxhost_display.h>
#include <kxhost_input.h>
#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wintest {

struct Logged {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    HTASK task; // the task the procedure ran in
};

// What a window answers for a message, in place of the default procedure; none: the default.
using Answer = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

class WindowTest : public kxtest::SessionTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A window of the class "Logger" (no class style) or "Clicker" (CS_DBLCLKS), in the host task.
    HWND create(DWORD style, RECT rect, HWND parent = HWND(), const char* title = "", DWORD ex_style = 0,
                const char* window_class = "Logger");
    // A window made in a program task of its own, which then runs its message loop; `build` runs
    // in that task right after, to make the window's children there.
    HWND create_in_program(DWORD style, RECT rect, const char* title = "",
                           std::function<void(HWND, HINSTANCE)> build = {});

    // The messages one window got, in order; of them only those in `kept` when given.
    std::vector<UINT> messages_of(HWND window, const std::vector<UINT>& kept = {}) const;
    std::vector<Logged> logged(HWND window, UINT message) const;
    void clear_log();

    // WM_PAINT of the window fills what it must paint with this colour.
    void fill_with(HWND window, COLORREF colour);
    COLORREF pixel(int x, int y) const; // of the screen

    static std::vector<Logged> log;
    static std::map<WORD, Answer> answers; // by window handle

private:
    static LRESULT CALLBACK logging_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static int PASCAL program_main(HINSTANCE instance, HINSTANCE previous, LPSTR cmd_line, int show);
    static std::map<WORD, COLORREF> fills;
};

inline int x_of(LPARAM lParam) {
    return static_cast<SHORT>(LOWORD(lParam));
}
inline int y_of(LPARAM lParam) {
    return static_cast<SHORT>(HIWORD(lParam));
}

} // namespace wintest
