// The X11 back end: the screen shown in one X window, its mouse and keyboard taken in. One thread
// of its own talks to the X server: it reads the window's events into the inbound queue and sends
// the parts of the frame that changed. The tasks only convert the pixels they changed into the
// frame, at the scheduler's turns.
#include "display/display_backend.h"
#include "display/x11/x11_clipboard.h"
#include "display/x11/x11_frame.h"
#include "display/x11/x11_keys.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

namespace kx::platform {

namespace {

// Selection events, ClientMessage and MappingNotify reach take_event without a bit here, since X
// sends them unselected. StructureNotifyMask brings the ConfigureNotify by which a resize is
// noticed.
constexpr long event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                            ButtonReleaseMask | PointerMotionMask | StructureNotifyMask | FocusChangeMask;

// The modifier bit that Num Lock sets on this server, 0 when it has none.
unsigned num_lock_mask(Display* display) {
    // A server without the key gives keycode 0. The loop must then be skipped, because unused
    // slots of the modifier map are 0 too and would match.
    const KeyCode num_lock = XKeysymToKeycode(display, XK_Num_Lock);
    XModifierKeymap* map = XGetModifierMapping(display);
    unsigned mask = 0;
    // The map holds one row of max_keypermod keycodes for each of the eight modifiers. A match in
    // row 4, for example, gives 1 << 4 = 16, which is Mod2Mask.
    for (int modifier = 0; modifier < 8 && num_lock; ++modifier)
        for (int k = 0; k < map->max_keypermod; ++k)
            if (map->modifiermap[modifier * map->max_keypermod + k] == num_lock)
                mask = 1u << modifier;
    XFreeModifiermap(map);
    return mask;
}

// The tasks' calls leave their work in the members under mutex_ and then write to the pipe; run()
// picks the work up. From the thread's start until it is joined, Xlib calls on display_ are made
// on that thread alone. run() asks the clipboard for work while it holds mutex_, so the clipboard
// must not call back into anything that locks mutex_ while holding its own lock; wake() takes no
// lock.
class X11Backend final : public DisplayBackend {
public:
    explicit X11Backend(const ScreenDescription& screen);
    ~X11Backend() override;

    // Only notes the area: the pixels are converted later, in show(), so several calls between two
    // turns cost one conversion where they overlap.
    void present(const RECT& changed) override { presented_.add(changed); }
    void show() override;
    void refuse_resize() override;
    void round_trip() override;
    bool takes_outside_input() const override { return true; }
    void offer_text(const std::string& text) override { clipboard_->offer(text); }
    std::optional<std::string> desktop_text() override { return clipboard_->desktop_text(); }

protected:
    void cursor_changed(const std::optional<CursorLook>& shape) override;

private:
    void open_window();
    void run();
    void take_event(XEvent& event);
    void take_key(XKeyEvent& key, bool down);
    void move_to(int x, int y);
    void send(const std::vector<RECT>& rects);
    void define_cursor(const std::optional<CursorLook>& shape);
    void wake();

    Display* display_ = nullptr;
    Window window_ = 0;
    Atom delete_window_ = 0;
    XImage* image_ = nullptr;
    std::optional<X11Clipboard> clipboard_;
    unsigned num_lock_ = 0;
    // The start value lies outside the window, so the first position inside it counts as a move.
    POINT mouse_{-1, -1}; // where the session last heard the mouse was (X thread)
    int wake_pipe_[2] = {-1, -1};
    std::thread thread_;
    Cursor cursor_ = 0; // the X cursor the window shows (X thread)

    ChangedArea presented_; // the tasks': presented, not yet in the frame

    std::mutex mutex_; // the frame and what the thread is to do
    std::condition_variable round_trips_done_;
    std::optional<X11Frame> frame_;
    ChangedArea to_send_; // window pixels
    bool resize_refused_ = false;
    // The outer optional says whether there is a change to make, the inner one whether the new
    // cursor has a shape.
    std::optional<std::optional<CursorLook>> cursor_to_define_; // a new shape, or none for no cursor
    bool stopping_ = false;
    unsigned round_trips_asked_ = 0;
    unsigned round_trips_done_count_ = 0;
};

// The destructor does not run when a constructor throws, so the failures after XOpenDisplay close
// the connection here.
X11Backend::X11Backend(const ScreenDescription& screen) : DisplayBackend(screen) {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        throw std::runtime_error("x11: no display (DISPLAY is not set)");
    display_ = XOpenDisplay(name);
    if (!display_)
        throw std::runtime_error(std::string("x11: cannot open display \"") + name + "\"");
    try {
        open_window();
    } catch (...) {
        XCloseDisplay(display_);
        throw;
    }
    if (pipe(wake_pipe_) != 0) {
        XDestroyImage(image_);
        XCloseDisplay(display_);
        throw std::runtime_error("x11: cannot make the event thread's pipe");
    }
    // Started last, because run() uses the window, the image, the clipboard and the pipe from its
    // first pass.
    thread_ = std::thread([this] { run(); });
}

// The thread must have ended before anything it uses is released, including the pipe it polls.
// run() looks at stopping_ before it takes other work, so work still waiting then is dropped.
X11Backend::~X11Backend() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake();
    thread_.join();
    // XDestroyImage frees the data pointer as well, and these pixels belong to the vector inside
    // frame_.
    image_->data = nullptr; // the frame's own
    XDestroyImage(image_);
    if (cursor_)
        XFreeCursor(display_, cursor_);
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
    close(wake_pipe_[0]);
    close(wake_pipe_[1]);
}

// Runs in the constructor, before the thread exists, so it uses the display and the frame without
// the lock.
void X11Backend::open_window() {
    const int screen_number = DefaultScreen(display_);
    Visual* visual = DefaultVisual(display_, screen_number);
    const int depth = DefaultDepth(display_, screen_number);
    // The frame holds direct colour values placed by the visual's masks; a palette visual would
    // need a colour map instead.
    if (visual->c_class != TrueColor || (depth != 24 && depth != 32))
        throw std::runtime_error("x11: the display has no true-colour visual of 24 bits");
    const ScreenDescription& screen = description();
    frame_.emplace(screen.width, screen.height, screen.scale,
                   PixelMasks{std::uint32_t(visual->red_mask), std::uint32_t(visual->green_mask),
                              std::uint32_t(visual->blue_mask)});
    // The image borrows the frame's pixels and does not copy them, so frame_ must come first and
    // its vector must not be reallocated. The 0 at the end lets Xlib work out the row length from
    // the width.
    image_ =
        XCreateImage(display_, visual, unsigned(depth), ZPixmap, 0, reinterpret_cast<char*>(frame_->pixels()),
                     unsigned(frame_->width()), unsigned(frame_->height()), 32, 0);
    if (!image_)
        throw std::runtime_error("x11: cannot make an image of the screen's size");

    const Window root = RootWindow(display_, screen_number);
    window_ =
        XCreateSimpleWindow(display_, root, 0, 0, unsigned(frame_->width()), unsigned(frame_->height()), 0,
                            BlackPixel(display_, screen_number), BlackPixel(display_, screen_number));
    XSelectInput(display_, window_, event_mask);
    XSizeHints* hints = XAllocSizeHints();
    // Equal minimum and maximum ask the window manager for a fixed size. They are only hints, so
    // ConfigureNotify is still checked against the frame.
    hints->flags = PMinSize | PMaxSize;
    hints->min_width = hints->max_width = frame_->width();
    hints->min_height = hints->max_height = frame_->height();
    XSetWMNormalHints(display_, window_, hints);
    XFree(hints);
    XStoreName(display_, window_, "Kx");
    // With this protocol the window manager's close button sends a ClientMessage, which becomes a
    // close event, instead of cutting the connection.
    delete_window_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display_, window_, &delete_window_, 1);
    Bool detectable = False;
    XkbSetDetectableAutoRepeat(display_, True, &detectable); // a held key repeats as presses alone
    num_lock_ = num_lock_mask(display_);
    // The clipboard needs the finished window. It only stores the callback here; the pipe that the
    // callback writes to is opened after this method returns.
    clipboard_.emplace(display_, window_, [this] { wake(); });
    XMapWindow(display_, window_);
    XFlush(display_);
}

// The tasks' side: the pixels that changed go into the frame, and the thread sends them.
void X11Backend::show() {
    if (presented_.empty())
        return;
    // presented_ belongs to the tasks' side and needs no lock; the frame and to_send_ are shared
    // with the thread and do.
    const std::vector<RECT> changed = presented_.take();
    {
        std::lock_guard lock(mutex_);
        const int scale = frame_->scale();
        for (const RECT& r : changed) {
            frame_->copy(screen(), r);
            // From screen to window pixels: at scale 2, {10, 5, 20, 15} becomes {20, 10, 40, 30}.
            // The rectangle is not clipped here; send() does that.
            to_send_.add({r.left * scale, r.top * scale, r.right * scale, r.bottom * scale});
        }
    }
    wake();
}

void X11Backend::refuse_resize() {
    {
        std::lock_guard lock(mutex_);
        // A flag, not a count: requests made before the thread's next pass end in a single
        // XResizeWindow.
        resize_refused_ = true;
    }
    wake();
}

// Returns once the server has handled what was shown before the call. show() comes first, so its
// pixels are queued before the ticket is drawn and go out no later than the pass that answers it.
void X11Backend::round_trip() {
    show();
    std::unique_lock lock(mutex_);
    // If 3 trips were asked before, the ticket is 4. A pass that had already read 3 finishes with
    // a done count of 3 and the wait goes on; the next pass reads 4 and ends it.
    const unsigned ticket = ++round_trips_asked_;
    lock.unlock();
    wake();
    lock.lock();
    round_trips_done_.wait(lock, [&] { return round_trips_done_count_ >= ticket; });
}

void X11Backend::cursor_changed(const std::optional<CursorLook>& shape) {
    {
        std::lock_guard lock(mutex_);
        // An empty shape still fills the outer optional, so the thread learns that the cursor is
        // to vanish. A later change replaces one not yet taken.
        cursor_to_define_ = shape;
    }
    wake();
}

// An X cursor of two bitmaps made from the Windows cursor's masks, scaled with the window: its
// pixels show where the AND mask is clear or the image is not black, white where the image is
// light and the AND mask clear, else black (X cannot invert the screen under a cursor). No shape
// gives a cursor that shows nothing.
void X11Backend::define_cursor(const std::optional<CursorLook>& shape) {
    const int scale = description().scale;
    // Without a shape the loops are skipped, and a single pixel with a clear mask makes the
    // invisible cursor.
    const int width = shape ? shape->width * scale : 1;
    const int height = shape ? shape->height * scale : 1;
    // Bitmap rows are padded to whole bytes: a width of 33 needs (33 + 7) / 8 = 5.
    const int stride = (width + 7) / 8;
    std::vector<char> source(std::size_t(stride) * std::size_t(height)), mask(source.size());
    for (int y = 0; shape && y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Back from the scaled pixel to the cursor's own: at scale 2 and width 32, x = 5 and y
            // = 3 give 1 * 32 + 2 = 34.
            const std::size_t i = std::size_t(y / scale) * std::size_t(shape->width) + std::size_t(x / scale);
            const COLORREF c = shape->image[i];
            const bool shows = !shape->and_mask[i] || c != 0;
            // Light means an average above 127: grey 128 sums to 384, over the limit of 381, and
            // turns white, while grey 127 sums to exactly 381 and stays black.
            const bool light = !shape->and_mask[i] && GetRValue(c) + GetGValue(c) + GetBValue(c) > 3 * 127;
            const std::size_t byte = std::size_t(y) * std::size_t(stride) + std::size_t(x / 8);
            // For x = 10 this is bit 2 of the row's byte 1, the value 4.
            const char bit = char(1 << (x % 8)); // X bitmaps run least significant bit first
            if (shows)
                mask[byte] = char(mask[byte] | bit);
            if (light)
                source[byte] = char(source[byte] | bit);
        }
    }
    Pixmap source_map =
        XCreateBitmapFromData(display_, window_, source.data(), unsigned(width), unsigned(height));
    Pixmap mask_map =
        XCreateBitmapFromData(display_, window_, mask.data(), unsigned(width), unsigned(height));
    // Set bits of the source bitmap take the first colour, clear ones the second, and only where
    // the mask is set.
    XColor white{}, black{};
    white.red = white.green = white.blue = 0xFFFF;
    const unsigned hot_x = shape ? unsigned(shape->hot_spot.x * scale) : 0;
    const unsigned hot_y = shape ? unsigned(shape->hot_spot.y * scale) : 0;
    const Cursor made = XCreatePixmapCursor(display_, source_map, mask_map, &white, &black, hot_x, hot_y);
    // The cursor no longer needs the bitmaps once it is made.
    XFreePixmap(display_, source_map);
    XFreePixmap(display_, mask_map);
    XDefineCursor(display_, window_, made);
    if (cursor_)
        XFreeCursor(display_, cursor_);
    cursor_ = made;
}

// Work must be stored before this call. The byte stays in the pipe until it is read, so a wake
// that comes while the thread is busy still ends its next poll.
void X11Backend::wake() {
    const char byte = 1;
    [[maybe_unused]] auto written = write(wake_pipe_[1], &byte, 1);
}

// Called with mutex_ held, so show() cannot change the pixels halfway. Image and window share one
// coordinate system, hence the same corner as source and destination.
void X11Backend::send(const std::vector<RECT>& rects) {
    for (const RECT& r : rects) {
        // XPutImage must not read outside the image, so a left edge of -4 becomes 0, and a
        // rectangle with nothing left inside the frame is skipped.
        const RECT clipped{std::max(r.left, 0), std::max(r.top, 0), std::min(frame_->width(), r.right),
                           std::min(frame_->height(), r.bottom)};
        if (clipped.left < clipped.right && clipped.top < clipped.bottom)
            XPutImage(display_, window_, DefaultGC(display_, DefaultScreen(display_)), image_,
                      int(clipped.left), int(clipped.top), int(clipped.left), int(clipped.top),
                      unsigned(clipped.right - clipped.left), unsigned(clipped.bottom - clipped.top));
    }
}

// The thread: events in, pixels out. After each batch of pixels it waits for the server to have
// taken them, so that it sends no more often than the display takes.
void X11Backend::run() {
    pollfd watched[2] = {{ConnectionNumber(display_), POLLIN, 0}, {wake_pipe_[0], POLLIN, 0}};
    for (;;) {
        // Xlib may already have read events from the socket into its own queue, where poll would
        // not notice them, so the queue is emptied before any sleep.
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            take_event(event);
        }
        std::unique_lock lock(mutex_);
        if (stopping_)
            return;
        const bool refuse = std::exchange(resize_refused_, false);
        // Noted before the pixels are sent: a trip asked for during this pass is not counted as
        // done at its end.
        const unsigned round_trips = round_trips_asked_;
        const bool clipboard_work = clipboard_->has_work();
        std::optional<std::optional<CursorLook>> cursor = std::exchange(cursor_to_define_, std::nullopt);
        if (!to_send_.empty() || refuse || round_trips != round_trips_done_count_ || clipboard_work ||
            cursor) {
            send(to_send_.take()); // the frame is not touched while it is sent
            lock.unlock();
            if (cursor)
                define_cursor(*cursor);
            if (refuse)
                XResizeWindow(display_, window_, unsigned(frame_->width()), unsigned(frame_->height()));
            if (clipboard_work)
                clipboard_->work();
            // Waits until the server has handled all requests so far, which is what a round trip
            // promises and what holds the sending rate down.
            XSync(display_, False);
            while (XPending(display_)) { // what the server had sent until the round trip
                XEvent event;
                XNextEvent(display_, &event);
                take_event(event);
            }
            lock.lock();
            // Set only after the events above are in the inbound queue, so the caller of
            // round_trip() finds them there when it wakes.
            round_trips_done_count_ = round_trips;
            round_trips_done_.notify_all();
            // The lock was open meanwhile and new work may have come in, so look again before
            // sleeping.
            continue;
        }
        lock.unlock();
        // Nothing may stay in Xlib's output buffer during the poll, which has no timeout.
        XFlush(display_);
        poll(watched, 2, -1);
        if (watched[1].revents & POLLIN) {
            // One read takes up to 64 wakes together; any left over only cause another pass. The
            // work itself is looked at after the read, so none is missed.
            char bytes[64];
            [[maybe_unused]] auto drained = read(wake_pipe_[0], bytes, sizeof bytes);
        }
    }
}

void X11Backend::move_to(int x, int y) {
    const int scale = description().scale;
    // At scale 2 the window positions 6 and 7 are both screen pixel 3, so moving between them
    // pushes no event.
    const POINT at{x / scale, y / scale};
    if (at.x == mouse_.x && at.y == mouse_.y)
        return;
    mouse_ = at;
    inbound().push({.kind = DisplayEventKind::mouse_move, .point = at});
}

void X11Backend::take_key(XKeyEvent& key, bool down) {
    // Index 0 is the symbol without Shift, index 1 the one with it. On the keypad index 1 holds
    // what Num Lock selects, such as KP_7 against KP_Home. The keypad test keeps other keys on
    // their unshifted symbol.
    KeySym symbol = XLookupKeysym(&key, 0);
    const KeySym with_num_lock = XLookupKeysym(&key, 1);
    if (IsKeypadKey(with_num_lock) && (key.state & num_lock_))
        symbol = with_num_lock;
    if (WORD vk = virtual_key_of(symbol))
        inbound().push(
            {.kind = down ? DisplayEventKind::key_down : DisplayEventKind::key_up, .virtual_key = vk});
}

void X11Backend::take_event(XEvent& event) {
    // The clipboard goes first and keeps the selection events, which the session never sees.
    if (clipboard_->take_event(event))
        return;
    const int scale = description().scale;
    switch (event.type) {
    case MotionNotify:
        move_to(event.xmotion.x, event.xmotion.y);
        break;
    case ButtonPress:
    case ButtonRelease: {
        const unsigned button = event.xbutton.button;
        if (button < Button1 || button > Button3)
            break; // wheels: Windows 3.x has none
        // The button event carries no position, so a move to the place of the click must be queued
        // ahead of it.
        move_to(event.xbutton.x, event.xbutton.y);
        inbound().push(
            {.kind = event.type == ButtonPress ? DisplayEventKind::button_down : DisplayEventKind::button_up,
             .button = button == Button1   ? kxhost::MouseButton::left
                       : button == Button2 ? kxhost::MouseButton::middle
                                           : kxhost::MouseButton::right});
        break;
    }
    case KeyPress:
    case KeyRelease:
        take_key(event.xkey, event.type == KeyPress);
        break;
    case Expose: {
        const XExposeEvent& e = event.xexpose;
        // Rounded outward so that partly uncovered screen pixels are included: at scale 2, x = 3
        // and width 3 give left 1 and right (3 + 3 + 1) / 2 = 3.
        inbound().push({.kind = DisplayEventKind::expose,
                        .area = {e.x / scale, e.y / scale, (e.x + e.width + scale - 1) / scale,
                                 (e.y + e.height + scale - 1) / scale}});
        break;
    }
    case ConfigureNotify:
        // The event also comes when the window merely moves. Once a refused resize has restored
        // the frame's size, the sizes agree and nothing is pushed.
        if (event.xconfigure.width != frame_->width() || event.xconfigure.height != frame_->height())
            inbound().push({.kind = DisplayEventKind::resize});
        break;
    case ClientMessage:
        if (Atom(event.xclient.data.l[0]) == delete_window_)
            inbound().push({.kind = DisplayEventKind::close});
        break;
    case FocusOut:
        inbound().push({.kind = DisplayEventKind::focus_lost});
        break;
    case MappingNotify:
        // Renews the keyboard table cached by Xlib, from which take_key looks up its symbols.
        XRefreshKeyboardMapping(&event.xmapping);
        break;
    default:
        break;
    }
}

} // namespace

std::unique_ptr<DisplayBackend> make_x11_backend(const ScreenDescription& screen) {
    return std::make_unique<X11Backend>(screen);
}

} // namespace kx::platform
