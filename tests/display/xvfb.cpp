/*
 * Starts a private Xvfb server and plays the user and other X clients against it. The constructor
 * forks the server, learns its display number through a pipe and connects; the methods that talk
 * to the server need that connection, and after a failure it is null and why_not_ holds the
 * reason. Clicks, keys and close requests end with a sync, so the server has processed them on
 * return, though the receiving client may not have read its events yet. ClipboardOwner opens its
 * own connection and answers requests for its text from a thread until it is destroyed.
 */
#include "xvfb.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>

#include <bit>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace kxtest {

namespace {

// The display number Xvfb reports on a pipe once it listens; empty when it does not in time.
std::string read_display_number(int fd) {
    std::string number;
    pollfd watched{fd, POLLIN, 0};
    // Waits up to ten seconds for each byte. If the server dies, the read meets the end of the
    // pipe and the wait ends at once, provided the caller has closed its own writing end.
    while (poll(&watched, 1, 10'000) > 0) {
        char c;
        if (read(fd, &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    return number;
}

// Moves the masked bits down to bit 0: with the mask 0x00FF00, the pixel 0x123456 gives 0x3400 and
// then 0x34. The mask must not be zero, and a channel wider than eight bits would be cut.
BYTE channel(unsigned long pixel, unsigned long mask) {
    return BYTE((pixel & mask) >> std::countr_zero(mask));
}

} // namespace

Xvfb::Xvfb() {
    int ready[2];
    if (pipe(ready) != 0) {
        why_not_ = "no pipe";
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        ::close(ready[0]);
        // With -displayfd Xvfb picks a free display number itself and writes it to this
        // descriptor, which stays open across the exec because pipe() does not mark it
        // close-on-exec.
        const std::string fd = std::to_string(ready[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        // Reached only when the exec failed. _exit leaves out the exit handlers and buffered
        // output that the child inherited from the test program.
        _exit(127);
    }
    ::close(ready[1]);
    const std::string number = pid_ > 0 ? read_display_number(ready[0]) : "";
    ::close(ready[0]);
    if (number.empty()) {
        why_not_ = "Xvfb did not start (is the xvfb package installed?)";
        return;
    }
    name_ = ":" + number;
    display_ = XOpenDisplay(name_.c_str());
    if (!display_)
        why_not_ = "cannot connect to Xvfb on " + name_;
    else if (int event, error, major, minor; !XTestQueryExtension(display_, &event, &error, &major, &minor))
        why_not_ = "Xvfb has no XTest extension";
    // Without XTest no input can be given, so the connection is dropped again; the server process
    // itself is ended by the destructor.
    if (!why_not_.empty() && display_) {
        XCloseDisplay(display_);
        display_ = nullptr;
    }
}

Xvfb::~Xvfb() {
    // The connection closes while the server still runs, since Xlib by default ends the whole
    // program when it loses its server.
    if (display_)
        XCloseDisplay(display_);
    // A failed fork leaves -1, which kill() would take as every process it may signal. The wait
    // afterwards keeps the ended server from staying behind as a zombie.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

Window Xvfb::session_window() const {
    Window root_return, parent;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(display_, DefaultRootWindow(display_), &root_return, &parent, &children, &count);
    // XQueryTree lists the children from bottom to top, so the last one is the topmost window; 0
    // means there is none.
    Window found = count ? children[count - 1] : 0;
    if (children)
        XFree(children);
    return found;
}

kxhost::Image Xvfb::capture(Window window) const {
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, window, &attributes);
    // The window must be visible and lie wholly on the server's screen, or XGetImage fails.
    XImage* image = XGetImage(display_, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                              AllPlanes, ZPixmap);
    kxhost::Image result{attributes.width, attributes.height, {}};
    for (int y = 0; y < result.height; ++y)
        for (int x = 0; x < result.width; ++x) {
            unsigned long pixel = XGetPixel(image, x, y);
            result.pixels.push_back(RGB(channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                                        channel(pixel, image->blue_mask)));
        }
    XDestroyImage(image);
    return result;
}

void Xvfb::click(Window window, int x, int y) const {
    int root_x, root_y;
    Window child;
    // XTest moves the pointer in root coordinates, so the point in the window is translated first.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), x, y, &root_x, &root_y, &child);
    XTestFakeMotionEvent(display_, -1, root_x, root_y, CurrentTime);
    XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
    XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
    XSync(display_, False);
}

KeyCode Xvfb::key_of(char c, bool& shifted) const {
    // The keysym of a Latin-1 character is its code. Going through unsigned char keeps codes above
    // 0x7F from becoming huge values; the line feed is the exception and stands for the Return
    // key.
    const KeySym symbol = c == '\n' ? XK_Return : KeySym(static_cast<unsigned char>(c));
    if (symbol == XK_Return) {
        shifted = false;
        return XKeysymToKeycode(display_, symbol);
    }
    // The evdev key codes that Xvfb's keyboard uses: 9 (Escape) to 65 (the space bar).
    for (int code = 9; code <= 65; ++code)
        for (int level = 0; level < 2; ++level)
            if (XkbKeycodeToKeysym(display_, KeyCode(code), 0, level) == symbol) {
                // Level 1 is what the key gives with Shift: a is found at level 0 of its key, A at
                // level 1 of the same key.
                shifted = level == 1;
                return KeyCode(code);
            }
    // X key codes begin at 8, so 0 can stand for no key.
    return 0;
}

void Xvfb::type(std::string_view text) const {
    const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
    for (char c : text) {
        bool shifted = false;
        const KeyCode code = key_of(c, shifted);
        // Thrown before this character sends an event, but the characters before it have already
        // been typed.
        if (!code)
            throw std::invalid_argument(std::string("no key of the X keyboard types ") + c);
        if (shifted)
            XTestFakeKeyEvent(display_, shift, True, CurrentTime);
        // Press and release lie between those of Shift, so the shift state holds for this one
        // character.
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        if (shifted)
            XTestFakeKeyEvent(display_, shift, False, CurrentTime);
    }
    XSync(display_, False);
}

void Xvfb::close(Window window) const {
    // The message a window manager sends when the user closes a window. It is a request: the
    // client decides what to do with it.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window.
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
}

namespace {

// The next event of a kind for a window, waiting up to two seconds.
bool next_event(Display* display, Window window, int type, XEvent& event) {
    // Polls against a deadline, because a blocking wait would hang the test if no answer came.
    // Events of other kinds stay in the queue.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
        if (XCheckTypedWindowEvent(display, window, type, &event))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

} // namespace

std::optional<std::string> Xvfb::clipboard_text() const {
    const Atom clipboard = XInternAtom(display_, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    const Atom property = XInternAtom(display_, "KXTEST_CLIPBOARD", False);
    // Never shown; it only gives the owner a place to leave the answer as a property.
    const Window asker = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XConvertSelection(display_, clipboard, utf8, property, asker, CurrentTime);
    XFlush(display_);
    std::optional<std::string> text;
    XEvent event;
    // A zero property means that the owner refused or that there is no owner; as with a timeout,
    // the result is then empty.
    if (next_event(display_, asker, SelectionNotify, event) && event.xselection.property) {
        Atom type;
        int format;
        unsigned long count, left;
        unsigned char* data = nullptr;
        // Reads at most 65536 units of four bytes, that is 262144 bytes, and has the property
        // deleted once it is read to its end.
        XGetWindowProperty(display_, asker, property, 0, 1 << 16, True, AnyPropertyType, &type, &format,
                           &count, &left, &data);
        if (data) {
            text = std::string(reinterpret_cast<char*>(data), count);
            XFree(data);
        }
    }
    XDestroyWindow(display_, asker);
    XSync(display_, False);
    return text;
}

ClipboardOwner::ClipboardOwner(const Xvfb& server, std::string utf8)
    : text_(std::move(utf8)), display_(XOpenDisplay(server.name().c_str())),
      window_(XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0)) {
    // The selection is claimed and synced before the thread starts, so an asker finds this owner
    // as soon as the constructor returns, and the connection is not used by two threads at once.
    XSetSelectionOwner(display_, XInternAtom(display_, "CLIPBOARD", False), window_, CurrentTime);
    XSync(display_, False);
    thread_ = std::thread([this] { serve(); });
}

ClipboardOwner::~ClipboardOwner() {
    stopping_ = true;
    // The thread uses the window and the connection, so it must have ended before either goes; it
    // looks at the flag between requests, about every 5 milliseconds when idle.
    thread_.join();
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
}

void ClipboardOwner::serve() {
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    while (!stopping_) {
        XEvent event;
        if (!XCheckTypedWindowEvent(display_, window_, SelectionRequest, &event)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        const XSelectionRequestEvent& request = event.xselectionrequest;
        XSelectionEvent notice{};
        notice.type = SelectionNotify;
        notice.requestor = request.requestor;
        notice.selection = request.selection;
        notice.target = request.target;
        notice.time = request.time;
        // Text is given as UTF8_STRING alone; for another target the zero property tells the asker
        // that it is refused.
        notice.property = request.target == utf8 ? request.property : 0;
        if (notice.property)
            XChangeProperty(display_, request.requestor, request.property, utf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text_.data()), int(text_.size()));
        // Sent after the property is written, because the asker reads the property as soon as this
        // notice arrives.
        XSendEvent(display_, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&notice));
        XFlush(display_);
    }
}

} // namespace kxtest
