// The clipboard: who has it open, who owns it, the data of each format, and the viewer chain.
#include "entry_points.h"
#include "user/clipboard_hooks.h"

#include "kernel/session_state.h"
#include "user/desktop_clipboard.h"
#include "user/window.h"

#include <win/clipboard.h>
#include <win/gdi.h>
#include <win/memory.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace kx::platform {
namespace {

// An entry without data still counts as a format: IsClipboardFormatAvailable and
// EnumClipboardFormats report it, and GetClipboardData asks the owner for the data only when
// somebody reads it.
struct ClipboardEntry {
    UINT format;
    HANDLE data; // 0: promised, rendered by the owner on demand
};

// `open` and `open_task` decide who may change the contents, `owner` who has to render promises.
// The owner outlasts the opening, since closing leaves it set.
struct Clipboard {
    bool open = false;
    HWND open_window; // 0 while a task without a window has it open
    Task* open_task = nullptr;
    HWND owner;
    HWND viewer;          // the first of the chain
    bool changed = false; // since it was opened: the viewers hear of it when it closes
    bool rendering = false;
    std::vector<ClipboardEntry> entries; // in the order they were set

    ~Clipboard() {
        for (const ClipboardEntry& e : entries)
            release_data(e);
    }

    // The pointer goes stale once entries are added or removed, so look the format up again after
    // a message that lets a program do so.
    ClipboardEntry* find(UINT format) {
        auto at =
            std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.format == format; });
        return at == entries.end() ? nullptr : &*at;
    }

    static bool is_gdi_object(UINT format) {
        return format == CF_BITMAP || format == CF_DSPBITMAP || format == CF_PALETTE ||
               (format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST);
    }
    // Private formats are left to their owner, which frees them on WM_DESTROYCLIPBOARD. GDI
    // objects need DeleteObject, other handles are taken for global memory, and a promise has
    // nothing to free.
    static void release_data(const ClipboardEntry& e) {
        if (!e.data || (e.format >= CF_PRIVATEFIRST && e.format <= CF_PRIVATELAST))
            return;
        if (is_gdi_object(e.format))
            DeleteObject(HGDIOBJ(e.data.value()));
        else
            GlobalFree(HGLOBAL(e.data.value()));
    }
};

Clipboard& clipboard() {
    return session_local<Clipboard>();
}

// Whether the calling task is the one that has the clipboard open.
bool opened_by_caller() {
    const Clipboard& c = clipboard();
    return c.open && c.open_task == &require_task();
}

// Text that a program of the desktop put on its clipboard replaces what the session's holds.
void take_desktop_text(Clipboard& c, const std::string& text) {
    // One byte more for the closing zero: "abc" takes 4. If the memory cannot be locked, the
    // function returns before the old contents are touched.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, DWORD(text.size() + 1));
    char* bytes = static_cast<char*>(GlobalLock(memory));
    if (!bytes)
        return;
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    if (c.owner)
        SendMessage(c.owner, WM_DESTROYCLIPBOARD, 0, 0);
    // The list is emptied before the handles are freed, so it never holds a dead one.
    for (const ClipboardEntry& e : std::exchange(c.entries, {}))
        Clipboard::release_data(e);
    c.entries.push_back({CF_TEXT, HANDLE(memory.value())});
    c.owner = HWND();
    // The viewers hear of the desktop's text at closing, even if the task that opened the
    // clipboard only reads.
    c.changed = true;
}

} // namespace

void make_clipboard_table() {
    clipboard();
}

void clipboard_window_destroying(HWND window) {
    Clipboard& c = clipboard();
    if (c.owner == window) {
        bool promised =
            std::any_of(c.entries.begin(), c.entries.end(), [](const auto& e) { return !e.data; });
        // The window must still be the owner here to answer. `rendering` is not set, so
        // SetClipboardData takes its data only if it opens the clipboard itself.
        if (promised)
            SendMessage(window, WM_RENDERALLFORMATS, 0, 0);
        // Without an owner nobody could render these, yet they would still be listed as available.
        std::erase_if(c.entries, [](const auto& e) { return !e.data; }); // promises not kept
        c.owner = HWND();
    }
    // `open_task` keeps its value, which opened_by_caller ignores while `open` is false.
    if (c.open && c.open_window == window)
        c.open = false;
    if (c.viewer == window)
        c.viewer = HWND();
}

} // namespace kx::platform

using namespace kx::platform;

BOOL kx::api::OpenClipboard(HWND window) {
    Clipboard& c = clipboard();
    // 0 is allowed: a task may open the clipboard without a window, and EmptyClipboard then leaves
    // it without an owner.
    if (window && !find_window(window))
        return FALSE;
    // Opening again succeeds only for the same window and task; others get FALSE until it is
    // closed.
    if (c.open)
        return c.open_window == window && c.open_task == &require_task();
    c.open = true;
    c.open_window = window;
    c.open_task = &require_task();
    // Must come before the desktop's text is taken, which sets it again.
    c.changed = false;
    if (auto text = new_desktop_text())
        take_desktop_text(c, *text);
    return TRUE;
}

BOOL kx::api::CloseClipboard() {
    Clipboard& c = clipboard();
    if (!opened_by_caller())
        return FALSE;
    // Closed before the viewer is told, so that it can open the clipboard while it handles
    // WM_DRAWCLIPBOARD.
    c.open = false;
    c.open_task = nullptr;
    if (!std::exchange(c.changed, false))
        return TRUE;
    // Text that is only promised is not rendered for the desktop.
    if (const ClipboardEntry* text = c.find(CF_TEXT); text && text->data)
        give_text_to_desktop(text->data);
    if (c.viewer)
        ::SendMessage(c.viewer, WM_DRAWCLIPBOARD, 0, 0);
    return TRUE;
}

BOOL kx::api::EmptyClipboard() {
    Clipboard& c = clipboard();
    if (!opened_by_caller())
        return FALSE;
    // The owner hears of it while the data still exists, and can free the private formats that
    // release_data skips.
    if (c.owner)
        ::SendMessage(c.owner, WM_DESTROYCLIPBOARD, 0, 0);
    std::vector<ClipboardEntry> old = std::move(c.entries);
    c.entries.clear();
    for (const ClipboardEntry& e : old)
        Clipboard::release_data(e);
    c.owner = c.open_window;
    c.changed = true;
    return TRUE;
}

HANDLE kx::api::SetClipboardData(UINT format, HANDLE data) {
    Clipboard& c = clipboard();
    // While GetClipboardData waits for WM_RENDERFORMAT, the owner may set data although another
    // task has the clipboard open.
    if (!format || (!opened_by_caller() && !c.rendering))
        return HANDLE();
    if (ClipboardEntry* existing = c.find(format)) {
        // Setting the same handle again must not free it.
        if (existing->data != data)
            Clipboard::release_data(*existing);
        existing->data = data;
    } else {
        c.entries.push_back({format, data});
    }
    c.changed = true;
    return data;
}

HANDLE kx::api::GetClipboardData(UINT format) {
    Clipboard& c = clipboard();
    if (!opened_by_caller())
        return HANDLE();
    ClipboardEntry* entry = c.find(format);
    if (entry && !entry->data && c.owner && !c.rendering) {
        c.rendering = true;
        ::SendMessage(c.owner, WM_RENDERFORMAT, static_cast<WPARAM>(format), 0);
        c.rendering = false;
        // The owner's SetClipboardData may have moved the entries, so the pointer from before the
        // message cannot be used. A promise that was not kept gives 0.
        entry = c.find(format);
    }
    return entry ? entry->data : HANDLE();
}

BOOL kx::api::IsClipboardFormatAvailable(UINT format) {
    return clipboard().find(format) != nullptr;
}

UINT kx::api::EnumClipboardFormats(UINT format) {
    Clipboard& c = clipboard();
    if (!opened_by_caller() || c.entries.empty())
        return 0;
    // 0 both starts and ends the walk: with CF_TEXT and then CF_BITMAP set, 0 gives CF_TEXT,
    // CF_TEXT gives CF_BITMAP, and CF_BITMAP gives 0. A format that is not there gives 0 too.
    if (format == 0)
        return c.entries.front().format;
    auto at =
        std::find_if(c.entries.begin(), c.entries.end(), [&](const auto& e) { return e.format == format; });
    return at == c.entries.end() || at + 1 == c.entries.end() ? 0 : (at + 1)->format;
}

int kx::api::CountClipboardFormats() {
    return static_cast<int>(clipboard().entries.size());
}

int kx::api::GetPriorityClipboardFormat(UINT* formats, int count) {
    Clipboard& c = clipboard();
    if (c.entries.empty())
        return 0;
    // The caller's order of preference decides, not the order of setting. A result of 0 means an
    // empty clipboard, -1 that it holds none of these formats.
    for (int i = 0; formats && i < count; ++i)
        if (c.find(formats[i]))
            return static_cast<int>(formats[i]);
    return -1;
}

HWND kx::api::GetClipboardOwner() {
    return clipboard().owner;
}

HWND kx::api::GetOpenClipboardWindow() {
    const Clipboard& c = clipboard();
    return c.open ? c.open_window : HWND();
}

HWND kx::api::SetClipboardViewer(HWND window) {
    Clipboard& c = clipboard();
    if (!find_window(window))
        return HWND();
    // The new viewer gets the former first one to remember: only the head of the chain is stored
    // here, the further links are kept by the viewers.
    HWND next = std::exchange(c.viewer, window);
    ::SendMessage(window, WM_DRAWCLIPBOARD, 0, 0);
    return next;
}

HWND kx::api::GetClipboardViewer() {
    return clipboard().viewer;
}

BOOL kx::api::ChangeClipboardChain(HWND remove, HWND next) {
    Clipboard& c = clipboard();
    if (!c.viewer)
        return FALSE;
    HWND first = c.viewer;
    if (first == remove) {
        c.viewer = next;
        return TRUE;
    }
    // A window further down can only be unlinked by the viewers themselves, so the first one is
    // asked to relink or pass the message on.
    return ::SendMessage(first, WM_CHANGECBCHAIN, remove.value(), MAKELPARAM(next.value(), 0)) != 0;
}
