// Menus made from templates: MENU resources and LoadMenuIndirect.
#include "user/menu.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <limits>

using namespace kx::platform;

namespace {

// Reads a template within `size` bytes (a resource), or trusting its end marks (LoadMenuIndirect).
class TemplateReader {
public:
    TemplateReader(const BYTE* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

    bool word(WORD& value) {
        // at_ stays within size_, so the subtraction cannot wrap below zero. A failed read leaves
        // the position where it was.
        if (size_ - at_ < 2)
            return false;
        value = static_cast<WORD>(bytes_[at_] | bytes_[at_ + 1] << 8);
        at_ += 2;
        return true;
    }
    bool text(std::string& value) {
        const BYTE* start = bytes_ + at_;
        std::size_t limit = size_ - at_;
        const void* end = std::memchr(start, 0, limit);
        if (!end)
            return false;
        std::size_t length = std::size_t(static_cast<const BYTE*>(end) - start);
        value.assign(reinterpret_cast<const char*>(start), length);
        // Steps over the ending zero as well, so an empty string still takes one byte.
        at_ += length + 1;
        return true;
    }
    bool skip(std::size_t count) {
        if (size_ - at_ < count)
            return false;
        at_ += count;
        return true;
    }

private:
    const BYTE* bytes_;
    std::size_t size_;
    std::size_t at_ = 0;
};

constexpr int max_depth = 64;

// The items of one level, up to the one marked MF_END; false for a damaged template.
bool read_level(TemplateReader& in, HMENU menu, int depth) {
    // Bounds the recursion, so that a damaged template cannot nest until the stack runs out.
    if (depth > max_depth)
        return false;
    for (;;) {
        WORD flags = 0;
        WORD id = 0;
        std::string text;
        if (!in.word(flags))
            return false;
        // A pop-up has no identifier in the template: its text follows the flags directly, and its
        // own items follow the text.
        bool popup = flags & MF_POPUP;
        if (!popup && !in.word(id))
            return false;
        if (!in.text(text))
            return false;
        // MF_END has the same value as MF_HILITE, which make_item keeps, so left in place it would
        // highlight the last item.
        UINT item_flags = flags & ~UINT(MF_END);
        if (popup) {
            HMENU sub = CreatePopupMenu();
            // The sub-menu joins its parent after it has been read whole. On failure no item holds
            // it yet, so it is destroyed here; the callers destroy the levels above.
            if (!read_level(in, sub, depth + 1)) {
                DestroyMenu(sub);
                return false;
            }
            AppendMenu(menu, item_flags, sub.value(), text.c_str());
        } else if (text.empty() && id == 0) {
            AppendMenu(menu, MF_SEPARATOR, 0, nullptr); // MENUITEM SEPARATOR
        } else {
            AppendMenu(menu, item_flags, id, text.c_str());
        }
        // Tests the flags as read, so a separator can end a level too.
        if (flags & MF_END)
            return true;
    }
}

HMENU read_menu(const BYTE* bytes, std::size_t size) {
    TemplateReader in(bytes, size);
    WORD version = 0;
    WORD header = 0;
    // The null test comes first because the reads follow the pointer. header is the number of
    // bytes to skip before the first item.
    if (!bytes || !in.word(version) || !in.word(header) || version != 0 || !in.skip(header))
        return HMENU();
    HMENU menu = CreateMenu();
    if (!read_level(in, menu, 0)) {
        DestroyMenu(menu);
        return HMENU();
    }
    return menu;
}

} // namespace

HMENU LoadMenuIndirect(const void* menuTemplate) {
    return read_menu(static_cast<const BYTE*>(menuTemplate), std::numeric_limits<std::size_t>::max() / 2);
}

HMENU LoadMenu(HINSTANCE instance, LPCSTR menuName) {
    HRSRC resource = FindResource(instance, menuName, RT_MENU);
    if (!resource)
        return HMENU();
    HGLOBAL loaded = LoadResource(instance, resource);
    const auto* bytes = static_cast<const BYTE*>(LockResource(loaded));
    HMENU menu = read_menu(bytes, SizeofResource(instance, resource));
    // The bytes are needed just until read_menu returns, since the menu holds its own copies of
    // the texts.
    UnlockResource(loaded);
    FreeResource(loaded);
    return menu;
}
