// Window classes and windows of a session.
#pragma once

#include "kernel/handle_table.h"

#include <win/user.h>

#include <string>
#include <utility>
#include <vector>

namespace kx::platform {

class Task;

struct WindowClass {
    std::string name;
    WNDCLASS info{};
    HINSTANCE module; // the registering module; global classes are found from every module
    std::vector<BYTE> extra;
};

struct Window {
    HWND handle;
    WindowClass* window_class = nullptr;
    WNDPROC proc = nullptr;
    HINSTANCE instance;
    Task* task = nullptr;
    HWND parent;
    HWND owner;
    DWORD style = 0;
    DWORD ex_style = 0;
    WORD id = 0;
    std::string text;
    RECT rect{}; // in the parent's client coordinates (screen coordinates for top-level windows)
    std::vector<BYTE> extra;
    std::vector<std::pair<std::string, HANDLE>> properties;
    std::vector<HWND> children; // top of the z-order first
    bool destroying = false;
};

class WindowManager {
public:
    ATOM register_class(const WNDCLASS& info);
    bool unregister_class(LPCSTR name, HINSTANCE instance);
    WindowClass* find_class(LPCSTR name, HINSTANCE instance);

    HWND create(DWORD ex_style, LPCSTR class_name, LPCSTR title, DWORD style, RECT rect, HWND parent,
                HMENU menu, HINSTANCE instance, void* param);
    bool destroy(HWND handle);
    void destroy_windows_of(const Task& task);

    Window* find(HWND handle) const { return windows_.find(handle); }

private:
    void destroy_tree(Window& window);

    HandleTable<HWND, Window> windows_;
    std::vector<std::unique_ptr<WindowClass>> classes_;
};

WindowManager& window_manager();
Window* find_window(HWND handle);

// Calls a window's procedure for a message, as SendMessage within a task does.
LRESULT call_window(Window& window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace kx::platform
