/*
 * Enumerates the top-level windows until one has exactly the wanted title, passing the title and
 * the result to the callback through one local structure.
 */
#include "top_window.h"

namespace kxtest {

HWND TopWindowTitled(const std::string& title) {
    struct Search {
        const std::string& title;
        HWND found;
    } search{title, HWND()};
    EnumWindows(
        [](HWND window, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            // Holds 79 characters, so a longer wanted title is never found.
            char text[80];
            GetWindowText(window, text, sizeof text);
            if (s->title != text)
                return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace kxtest
