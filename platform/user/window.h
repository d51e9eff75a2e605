// Window classes and windows of a session.
#pragma once

#include "gdi/region.h"
#include "kernel/handle_table.h"

#include <win/user.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kx::platform {

class Task;

struct WindowClass {
    std::string name;
    std::string menu_name; // info.lpszMenuName points here when the class names its menu
    WNDCLASS info{};
    HINSTANCE module; // the registering module; global classes are found from every module
    std::vector<BYTE> extra;
};

// A window property, named by its atom; `counted` when it holds a use of its string atom (it was set
// by the name, which added the name to the atom table).
struct WindowProperty {
    ATOM atom;
    HANDLE data;
    bool counted;
};

// The range and thumb position of one of a window's own scroll bars.
struct ScrollBarState {
    int min = 0;
    int max = 100;
    int pos = 0;
    UINT disabled_arrows = 0;   // ESB_DISABLE_LTUP and ESB_DISABLE_RTDN bits
    std::optional<int> tracked; // where the thumb is drawn while the mouse drags it

    bool arrow_enabled(bool first) const { return !(disabled_arrows & (first ? 1u : 2u)); }
};

// A DC that a window handed out and has not had back yet, or its own DC (CS_OWNDC).
struct WindowDc {
    HDC hdc;
    bool whole_window = false; // GetWindowDC: the frame too
    bool painting = false;     // BeginPaint: limited further to the update region it took
    Region paint_area;         // client coordinates
};

struct Window {
    HWND handle;
    WindowClass* window_class = nullptr;
    WNDPROC proc = nullptr;
    HINSTANCE instance;
    Task* task = nullptr; // null for the desktop
    HWND parent;          // the desktop for top-level windows
    HWND owner;
    DWORD style = 0;
    DWORD ex_style = 0;
    WORD id = 0; // child windows
    HMENU menu;  // top-level windows: the menu bar
    int menu_rows = 1;  // of the menu bar, as the frame was last calculated
    HMENU system_menu;  // the window's own copy, once asked for
    std::string text;
    RECT rect{};                       // the window, in the parent's client coordinates
    RECT client{};                     // the client area, in the parent's client coordinates
    RECT normal_rect{};                // where it goes back to when restored
    POINT icon_position{-1, -1};       // where it lies while minimised; -1: not placed yet
    bool restore_to_maximized = false; // a maximised window that was minimised
    bool caption_active = false;       // as WM_NCACTIVATE last drew it
    ScrollBarState scroll_bars[3];     // SB_HORZ and SB_VERT of the frame; SB_CTL of a scroll bar control
    std::vector<BYTE> extra;
    std::vector<WindowProperty> properties;
    std::vector<HWND> children; // top of the z-order first

    // Painting: the invalid part of the client area, in client coordinates, and whether the
    // background and the frame are to be drawn again.
    Region update;
    bool erase_pending = false;
    bool frame_pending = false;
    std::vector<WindowDc> dcs;
    HDC own_dc; // CS_OWNDC

    bool destroying = false;
};

class WindowManager {
public:
    ATOM register_class(const WNDCLASS& info);
    bool unregister_class(LPCSTR name, HINSTANCE instance);
    WindowClass* find_class(LPCSTR name, HINSTANCE instance);

    HWND create(const CREATESTRUCT& request);
    bool destroy(HWND handle);
    // A task ends: its windows go. While they go, the task may not wait for other tasks.
    void destroy_windows_of(const Task& task);
    bool is_ending(const Task& task) const { return ending_ == &task; }

    Window* find(HWND handle) const { return windows_.find(handle); }
    Window& desktop(); // made on first use, as large as the screen
    template <class F> void for_each(F&& f) const { windows_.for_each(std::forward<F>(f)); }

private:
    Window* make_window(const CREATESTRUCT& request, WindowClass& cls, Window* parent);
    void destroy_tree(Window& window);
    void discard(HWND handle);

    HandleTable<HWND, Window> windows_{0x0100, 4}; // never HWND_BOTTOM, HWND_TOPMOST or HWND_NOTOPMOST
    std::vector<std::unique_ptr<WindowClass>> classes_;
    HWND desktop_;
    const Task* ending_ = nullptr;
};

WindowManager& window_manager();
// Internal to the library, so that the calls inside it bind directly.
[[gnu::visibility("hidden")]] Window* find_window(HWND handle);

// Calls a window's procedure for a message, as SendMessage within a task does.
LRESULT call_window(Window& window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace kx::platform
