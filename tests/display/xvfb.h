// An X server of its own for the tests of the X11 back end: Xvfb on a free display number, with a
// connection of the test's own that plays the user (XTest) and the window manager.
#pragma once

#include <kxhost_display.h>

#include <X11/Xlib.h>

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace kxtest {

class Xvfb {
public:
    // Starts Xvfb -screen 0 1024x768x24 and connects to it; on failure, why_not() says why.
    Xvfb();
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool running() const { return display_ != nullptr; }
    const std::string& why_not() const { return why_not_; }
    const std::string& name() const { return name_; } // ":N", for DISPLAY
    Display* connection() const { return display_; }

    // The session's window: the one top-level window of the server.
    Window session_window() const;
    // Pixels of a window as the server shows them.
    kxhost::Image capture(Window window) const;

    // The user, through XTest; coordinates in the window's pixels. Each returns once the server
    // has the events.
    void click(Window window, int x, int y) const;
    void type(std::string_view text) const; // the US layout: Shift where the character needs it
    // The key of the main block of a US keyboard that types a character, and whether with Shift;
    // 0 when none does. (The server knows further keys, such as the keypad's parentheses.)
    KeyCode key_of(char c, bool& shifted) const;
    // The window manager passes on a click on the window's close box.
    void close(Window window) const;

    // The desktop's clipboard as another program sees it: its owner's text in UTF-8; none when
    // nobody owns it or the owner does not answer.
    std::optional<std::string> clipboard_text() const;

private:
    int pid_ = -1;
    std::string name_;
    std::string why_not_;
    Display* display_ = nullptr;
};

// Another program of the desktop: it puts text on the clipboard and answers for it, from a thread
// and a connection of its own, while the object lives.
class ClipboardOwner {
public:
    ClipboardOwner(const Xvfb& server, std::string utf8);
    ~ClipboardOwner();
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;

private:
    void serve();

    std::string text_;
    Display* display_;
    Window window_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace kxtest
