/*
 * Passes text between the session, in code page 1252, and the X CLIPBOARD selection, in UTF-8 or
 * Latin-1. The tasks' calls only change fields under the mutex and wake the X thread, which makes
 * the selection requests in work() and handles the replies in take_event(). A request for the
 * desktop's text is a ticket: asked_ counts it, sent_ follows when the thread acts on it, and
 * answered_count_ catches up when the reply, or the lack of one, is known.
 */
#include "display/x11/x11_clipboard.h"

#include "kernel/code_page.h"

#include <X11/Xatom.h>

#include <chrono>
#include <utility>

namespace kx::platform {

namespace {

// Latin-1 is the code page's own bytes but for 0x80 to 0x9F.
std::string latin1_of_utf8(const std::string& text) {
    // The code page puts printable characters at 0x80 to 0x9F where Latin-1 has control codes: the
    // euro sign, 0x80, becomes a question mark, while 0xE9 passes unchanged.
    std::string latin1 = text_1252_of_utf8(text);
    for (char& c : latin1)
        if (static_cast<unsigned char>(c) >= 0x80 && static_cast<unsigned char>(c) < 0xA0)
            c = '?';
    return latin1;
}

} // namespace

X11Clipboard::X11Clipboard(Display* display, Window window, std::function<void()> wake)
    : display_(display), window_(window), wake_(std::move(wake)),
      clipboard_(XInternAtom(display, "CLIPBOARD", False)), utf8_(XInternAtom(display, "UTF8_STRING", False)),
      targets_(XInternAtom(display, "TARGETS", False)),
      property_(XInternAtom(display, "KX_CLIPBOARD", False)) {}

void X11Clipboard::offer(const std::string& text) {
    {
        std::lock_guard lock(mutex_);
        offered_ = utf8_of_1252(text);
        offer_pending_ = true;
    }
    // Called after the lock is released, so the woken thread can take it at once.
    wake_();
}

std::optional<std::string> X11Clipboard::desktop_text() {
    std::unique_lock lock(mutex_);
    if (offer_pending_)
        return std::nullopt; // the session's own text is the desktop's
    const unsigned ticket = ++asked_;
    lock.unlock();
    wake_();
    lock.lock();
    // One reply can settle several tickets, so the count may pass this one.
    if (!answered_.wait_for(lock, std::chrono::seconds(1), [&] { return answered_count_ >= ticket; }))
        return std::nullopt; // the program that owns the selection does not answer
    // Text equal to what was taken last is not new to the session and is not handed over again.
    if (!answer_ || *answer_ == last_taken_)
        return std::nullopt;
    last_taken_ = *answer_;
    return text_1252_of_utf8(*answer_);
}

bool X11Clipboard::has_work() {
    std::lock_guard lock(mutex_);
    return offer_pending_ || asked_ != sent_;
}

void X11Clipboard::work() {
    std::unique_lock lock(mutex_);
    // Taking the selection comes before the owner is asked below, so a request that arrives with
    // an offer finds this window as owner and is answered with no text.
    if (std::exchange(offer_pending_, false))
        XSetSelectionOwner(display_, clipboard_, window_, CurrentTime);
    if (asked_ == sent_)
        return;
    // One conversion serves all requests up to now: with asked_ 5 and sent_ 3, the reply brings
    // the answered count to 5.
    sent_ = asked_;
    // The server's word, not a SelectionClear that may still be on its way: another program may
    // have taken the selection a moment ago.
    const Window owner = XGetSelectionOwner(display_, clipboard_);
    if (owner == 0 || owner == window_) { // nobody else has text to give
        answer_.reset();
        answered_count_ = sent_;
        answered_.notify_all();
        return;
    }
    // The reply comes later as a SelectionNotify event and ends in receive(); this thread does not
    // wait for it.
    XConvertSelection(display_, clipboard_, utf8_, property_, window_, CurrentTime);
}

bool X11Clipboard::take_event(const XEvent& event) {
    switch (event.type) {
    case SelectionRequest:
        answer(event.xselectionrequest);
        return true;
    case SelectionNotify:
        receive(event.xselection);
        return true;
    // Nothing here records ownership, so there is nothing to update.
    case SelectionClear:
        return true;
    default:
        return false;
    }
}

// Another program asks for the session's text: as UTF-8, or Latin-1 for STRING, or the list of both.
void X11Clipboard::answer(const XSelectionRequestEvent& request) {
    XSelectionEvent notice{};
    notice.type = SelectionNotify;
    notice.requestor = request.requestor;
    notice.selection = request.selection;
    notice.target = request.target;
    notice.time = request.time;
    // Older clients may name no property; the target's name then serves as the property.
    notice.property = request.property ? request.property : request.target;
    std::string text;
    {
        std::lock_guard lock(mutex_);
        text = offered_;
    }
    if (request.selection != clipboard_) {
        // Property 0 in the notice tells the requestor that it gets nothing.
        notice.property = 0;
    } else if (request.target == targets_) {
        // For format 32 Xlib expects an array of C longs, which is what Atom is.
        const Atom offered[] = {targets_, utf8_, XA_STRING};
        XChangeProperty(display_, request.requestor, notice.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered), 3);
    } else if (request.target == utf8_ || request.target == XA_STRING) {
        if (request.target == XA_STRING)
            text = latin1_of_utf8(text);
        XChangeProperty(display_, request.requestor, notice.property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    } else {
        notice.property = 0;
    }
    XSendEvent(display_, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&notice));
}

void X11Clipboard::receive(const XSelectionEvent& notice) {
    std::optional<std::string> text;
    // No property means that the owner could not convert its text. The answer stays empty but
    // still counts, so desktop_text() need not run into its timeout.
    if (notice.property) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char* data = nullptr;
        // The length is in units of four bytes, so up to 4 MiB are read.
        if (XGetWindowProperty(display_, window_, property_, 0, 1 << 20, True, AnyPropertyType, &type,
                               &format, &count, &left, &data) == Success &&
            format == 8 && (type == utf8_ || type == XA_STRING))
            text = type == utf8_ ? std::string(reinterpret_cast<char*>(data), count)
                                 : utf8_of_1252(std::string(reinterpret_cast<char*>(data), count));
        // Xlib can return a buffer even when the type or format is not wanted, so it is freed
        // apart from the test above.
        if (data)
            XFree(data);
    }
    std::lock_guard lock(mutex_);
    answer_ = text;
    answered_count_ = sent_;
    answered_.notify_all();
}

} // namespace kx::platform
