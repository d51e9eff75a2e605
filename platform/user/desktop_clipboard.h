// The session's clipboard joined to the desktop's for text, when the host's options ask for it
// (SessionOptions::share_clipboard_text); else the two stay apart.
#pragma once

#include <win/types.h>

#include <optional>
#include <string>

namespace kx::platform {

// The desktop's text when a program there has put new text on its clipboard since the session
// looked: the session takes it as its CF_TEXT.
std::optional<std::string> new_desktop_text();

// The session's CF_TEXT (a global memory handle), given to the desktop's clipboard.
void give_text_to_desktop(HANDLE text);

} // namespace kx::platform
