// Window-class and window calls.
#include "kernel/atom_table.h"
#include "kernel/session_state.h"
#include "user/procedure_ids.h"
#include "user/text_copy.h"
#include "user/window.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

using namespace kx::platform;

namespace {

// Reads a T at a byte offset and leaves value alone when it does not fit completely. With 4 extra
// bytes, a WORD at index 2 fits (2 + 2 = 4) but a LONG there does not (2 + 4 = 6). The negative
// test comes first because the cast to size_t would turn a negative index into a huge number.
template <class T> bool read_extra(const std::vector<BYTE>& extra, int index, T& value) {
    if (index < 0 || std::size_t(index) + sizeof(T) > extra.size())
        return false;
    // Copied bytewise because the index need not be aligned for T.
    std::memcpy(&value, extra.data() + index, sizeof(T));
    return true;
}

// Has the same bounds as read_extra. The callers ignore a false result, so a write outside the
// extra bytes changes nothing.
template <class T> bool write_extra(std::vector<BYTE>& extra, int index, T value) {
    if (index < 0 || std::size_t(index) + sizeof(T) > extra.size())
        return false;
    std::memcpy(extra.data() + index, &value, sizeof(T));
    return true;
}

// Replaces CW_USEDEFAULT by real numbers. On a 640 by 480 screen an overlapped window gets
// position 80,60 and size 480 by 360. The x and width decide for their pairs: when x is the
// default, the y passed in is overwritten too, and likewise height with width.
RECT default_rect(int x, int y, int width, int height, DWORD style) {
    if (!(style & (WS_CHILD | WS_POPUP))) {
        const auto& options = session_options();
        if (x == CW_USEDEFAULT) {
            x = options.screen_width / 8;
            y = options.screen_height / 8;
        }
        if (width == CW_USEDEFAULT) {
            width = options.screen_width * 3 / 4;
            height = options.screen_height * 3 / 4;
        }
    }
    // Still the default here only for child and popup windows, which start at 0,0 and, by the next
    // test, with no size.
    if (x == CW_USEDEFAULT)
        x = y = 0;
    if (width == CW_USEDEFAULT)
        width = height = 0;
    return RECT{x, y, x + width, y + height};
}

} // namespace

ATOM RegisterClass(const WNDCLASS* wndClass) {
    return wndClass ? window_manager().register_class(*wndClass) : 0;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE instance) {
    return window_manager().unregister_class(className, instance);
}

BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, LPWNDCLASS wndClass) {
    WindowClass* cls = window_manager().find_class(className, instance);
    if (!cls || !wndClass)
        return FALSE;
    *wndClass = cls->info;
    // The stored copy has a null class name, so the caller gets back the pointer it passed in. A
    // menu name given as a string still points into the class and lasts only as long as the class
    // does.
    wndClass->lpszClassName = className;
    return TRUE;
}

int GetClassName(HWND window, LPSTR className, int maxCount) {
    Window* w = find_window(window);
    return w ? copy_text(w->window_class->name, className, maxCount) : 0;
}

// The known indices are negative and read the class record. Other values are offsets into the
// extra bytes shared by the windows of the class, and one out of range gives 0.
WORD GetClassWord(HWND window, int index) {
    Window* w = find_window(window);
    if (!w)
        return 0;
    const WNDCLASS& info = w->window_class->info;
    switch (index) {
    case GCW_HBRBACKGROUND:
        return info.hbrBackground.value();
    case GCW_HCURSOR:
        return info.hCursor.value();
    case GCW_HICON:
        return info.hIcon.value();
    case GCW_HMODULE:
        return w->window_class->module.value();
    case GCW_CBWNDEXTRA:
        return static_cast<WORD>(info.cbWndExtra);
    case GCW_CBCLSEXTRA:
        return static_cast<WORD>(info.cbClsExtra);
    case GCW_STYLE:
        return info.style;
    }
    WORD value = 0;
    read_extra(w->window_class->extra, index, value);
    return value;
}

WORD SetClassWord(HWND window, int index, WORD newWord) {
    Window* w = find_window(window);
    if (!w)
        return 0;
    // Read before the switch, since the old value is the result. For an offset outside the extra
    // bytes it is 0 and nothing is stored.
    WORD previous = GetClassWord(window, index);
    WNDCLASS& info = w->window_class->info;
    switch (index) {
    case GCW_HBRBACKGROUND:
        info.hbrBackground = HBRUSH(newWord);
        break;
    case GCW_HCURSOR:
        info.hCursor = HCURSOR(newWord);
        break;
    case GCW_HICON:
        info.hIcon = HICON(newWord);
        break;
    case GCW_STYLE:
        info.style = newWord;
        break;
    // The sizes of the extra bytes: windows made from now on get the new count; the bytes already
    // given to the class and its windows stay as they are.
    case GCW_CBWNDEXTRA:
        info.cbWndExtra = static_cast<short>(newWord);
        break;
    case GCW_CBCLSEXTRA:
        info.cbClsExtra = static_cast<short>(newWord);
        break;
    default:
        // GCW_HMODULE also ends up here. Its index is negative, so write_extra refuses it and the
        // class keeps its module.
        write_extra(w->window_class->extra, index, newWord);
        break;
    }
    return previous;
}

LONG GetClassLong(HWND window, int index) {
    Window* w = find_window(window);
    if (!w)
        return 0;
    // A procedure is handed out as the LONG from procedure_id, and SetClassLong turns such a value
    // back with procedure_of_id. The two must stay a matching pair.
    if (index == GCL_WNDPROC)
        return procedure_id(w->window_class->info.lpfnWndProc);
    if (index == GCL_MENUNAME) { // a far value: selector and offset
        LPCSTR name = w->window_class->info.lpszMenuName;
        return static_cast<LONG>(MAKELONG(OFFSETOF(name), SELECTOROF(name)));
    }
    LONG value = 0;
    read_extra(w->window_class->extra, index, value);
    return value;
}

WNDPROC GetClassProc(HWND window) {
    Window* w = find_window(window);
    return w ? w->window_class->info.lpfnWndProc : nullptr;
}

// Affects windows created from now on. Existing ones keep the procedure that make_window copied
// into them. A null procedure is refused, and null is also the result for an unknown window.
WNDPROC SetClassProc(HWND window, WNDPROC proc) {
    Window* w = find_window(window);
    if (!w || !proc)
        return nullptr;
    return std::exchange(w->window_class->info.lpfnWndProc, proc);
}

LONG SetClassLong(HWND window, int index, LONG newLong) {
    Window* w = find_window(window);
    if (!w)
        return 0;
    LONG previous = GetClassLong(window, index);
    if (index == GCL_WNDPROC)
        w->window_class->info.lpfnWndProc = procedure_of_id(newLong);
    else if (index == GCL_MENUNAME)
        w->window_class->info.lpszMenuName = static_cast<LPCSTR>(MAKELP(HIWORD(newLong), LOWORD(newLong)));
    else
        write_extra(w->window_class->extra, index, newLong);
    return previous;
}

// Settles default positions and sizes before WindowManager::create sees the request, so the
// CREATESTRUCT sent with the creation messages holds real numbers.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    RECT rect = default_rect(x, y, width, height, style);
    CREATESTRUCT request{};
    request.lpCreateParams = param;
    request.hInstance = instance;
    request.hMenu = menu;
    request.hwndParent = parent;
    request.x = rect.left;
    request.y = rect.top;
    // Taken as differences because default_rect returns edges: x 80 and width 480 come back as
    // left 80 and right 560, which gives 480 again.
    request.cx = rect.right - rect.left;
    request.cy = rect.bottom - rect.top;
    request.style = static_cast<LONG>(style);
    request.lpszName = windowName;
    request.lpszClass = className;
    request.dwExStyle = exStyle;
    return window_manager().create(request);
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu, instance,
                          param);
}

BOOL DestroyWindow(HWND window) {
    return window_manager().destroy(window);
}

BOOL IsWindow(HWND window) {
    return find_window(window) != nullptr;
}

LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The argument may be a value that came from GetWindowLong with GWL_WNDPROC, so it is put
    // through the same translation that SetWindowLong uses.
    WNDPROC target = procedure_of_id(reinterpret_cast<std::intptr_t>(proc));
    return target ? target(window, message, wParam, lParam) : 0;
}

WORD GetWindowWord(HWND window, int index) {
    Window* w = find_window(window);
    if (!w)
        return 0;
    switch (index) {
    case GWW_HINSTANCE:
        return w->instance.value();
    case GWW_HWNDPARENT:
        return (w->parent ? w->parent : w->owner).value();
    case GWW_ID:
        return w->id;
    }
    WORD value = 0;
    // Starts from 0, so an index that is neither known nor inside the window's extra bytes reads
    // as 0. A caller cannot tell that from a stored 0.
    read_extra(w->extra, index, value);
    return value;
}

WORD SetWindowWord(HWND window, int index, WORD newWord) {
    Window* w = find_window(window);
    if (!w)
        return 0;
    WORD previous = GetWindowWord(window, index);
    switch (index) {
    case GWW_HINSTANCE:
        w->instance = HINSTANCE(newWord);
        break;
    case GWW_ID:
        w->id = newWord;
        break;
    // Changes nothing and still returns the current value. SetParent is the call that moves a
    // window, because the child lists must change along with the parent.
    case GWW_HWNDPARENT:
        break;
    default:
        write_extra(w->extra, index, newWord);
        break;
    }
    return previous;
}

LONG GetWindowLong(HWND window, int index) {
    Window* w = find_window(window);
    if (!w)
        return 0;
    switch (index) {
    case GWL_WNDPROC:
        return procedure_id(w->proc);
    case GWL_STYLE:
        return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(w->ex_style);
    }
    LONG value = 0;
    read_extra(w->extra, index, value);
    return value;
}

LONG SetWindowLong(HWND window, int index, LONG newLong) {
    Window* w = find_window(window);
    if (!w)
        return 0;
    LONG previous = GetWindowLong(window, index);
    switch (index) {
    case GWL_WNDPROC:
        // Subclasses this one window; its class and the other windows of that class keep their
        // procedures.
        w->proc = procedure_of_id(newLong);
        break;
    case GWL_STYLE:
        // Stores the bits and no more. The rectangles, the z-order and what is on the screen stay
        // as they are until some other call works them out again.
        w->style = static_cast<DWORD>(newLong);
        break;
    case GWL_EXSTYLE:
        w->ex_style = static_cast<DWORD>(newLong);
        break;
    default:
        write_extra(w->extra, index, newLong);
        break;
    }
    return previous;
}

WNDPROC GetWindowProc(HWND window) {
    Window* w = find_window(window);
    return w ? w->proc : nullptr;
}

// Unlike SetClassProc this accepts null, after which call_window answers 0 for the window's
// messages.
WNDPROC SetWindowProc(HWND window, WNDPROC proc) {
    Window* w = find_window(window);
    if (!w)
        return nullptr;
    return std::exchange(w->proc, proc);
}

HWND GetParent(HWND window) {
    Window* w = find_window(window);
    if (!w)
        return HWND();
    // The style decides. A window without WS_CHILD reports its owner, which may be null, and not
    // the desktop that its parent field holds.
    return w->style & WS_CHILD ? w->parent : w->owner;
}

HTASK GetWindowTask(HWND window) {
    Window* w = find_window(window);
    // The desktop belongs to no task and gives a null handle, as an unknown window does.
    return w && w->task ? w->task->handle : HTASK();
}

int GetWindowText(HWND window, LPSTR text, int maxCount) {
    if (!find_window(window) || !text || maxCount <= 0)
        return 0;
    // Asks the window by message instead of reading its text field, so a procedure that handles
    // WM_GETTEXT itself decides what comes back.
    return static_cast<int>(
        SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(text)));
}

BOOL SetWindowText(HWND window, LPCSTR text) {
    return find_window(window) && SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

int GetWindowTextLength(HWND window) {
    return find_window(window) ? static_cast<int>(SendMessage(window, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

// Names are atoms, compared as numbers: a string name is taken into the atom table by SetProp (which
// the property then holds a use of) and looked up there by the other calls.
BOOL SetProp(HWND window, LPCSTR name, HANDLE data) {
    Window* w = find_window(window);
    if (!w || !name)
        return FALSE;
    const bool by_string = !IS_INTRESOURCE(name);
    // For a string this takes a use of the atom, which must end up held by exactly one property or
    // be released again below.
    const ATOM atom = atom_of(name, by_string);
    if (!atom)
        return FALSE;
    // A string can also name an integer atom, as "#123" does. Those lie below MAXINTATOM and have
    // no use count, so there is nothing to release later.
    const bool counted = by_string && atom >= MAXINTATOM;
    for (WindowProperty& property : w->properties)
        if (property.atom == atom) {
            property.data = data;
            // Setting the same string name twice takes two uses, and one is given back here. If
            // the property was first set by atom number it held none, so the new use is kept and
            // the property becomes counted.
            if (counted && property.counted)
                release_atom(atom); // the property holds its one use already
            property.counted = property.counted || counted;
            return TRUE;
        }
    w->properties.push_back({atom, data, counted});
    return TRUE;
}

HANDLE GetProp(HWND window, LPCSTR name) {
    Window* w = find_window(window);
    if (!w || !name)
        return HANDLE();
    // Only looks the name up and takes no use, so asking for a property does not add its name to
    // the table. A name that is not found gives atom 0, which the loop rejects.
    const ATOM atom = atom_of(name, false);
    for (const WindowProperty& property : w->properties)
        if (atom && property.atom == atom)
            return property.data;
    return HANDLE();
}

HANDLE RemoveProp(HWND window, LPCSTR name) {
    Window* w = find_window(window);
    if (!w || !name)
        return HANDLE();
    const ATOM atom = atom_of(name, false);
    for (auto it = w->properties.begin(); atom && it != w->properties.end(); ++it)
        if (it->atom == atom) {
            // Copied first, because erase ends the life of the element that the iterator refers
            // to, and its data and counted flag are still needed.
            const WindowProperty removed = *it;
            w->properties.erase(it);
            if (removed.counted)
                release_atom(atom);
            return removed.data;
        }
    return HANDLE();
}
