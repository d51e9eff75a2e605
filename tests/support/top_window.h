// Finding the top-level window a program of the session opened, by its title.
#pragma once

#include <windows.h>

#include <string>

namespace kxtest {

// The first top-level window whose title is `title`; none when there is no such window.
HWND TopWindowTitled(const std::string& title);

} // namespace kxtest
