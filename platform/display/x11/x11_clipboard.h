// The CLIPBOARD selection of the X display joined to the session's clipboard for text. The tasks
// offer text and ask for the desktop's; the back end's X thread owns the selection, answers other
// programs' requests and asks them for theirs.
#pragma once

#include <X11/Xlib.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace kx::platform {

class X11Clipboard {
public:
    // `wake` gets the X thread to call work().
    X11Clipboard(Display* display, Window window, std::function<void()> wake);

    // The tasks' side, text in code page 1252.
    void offer(const std::string& text);
    // The desktop's text when another program owns the selection and its text is new to the session;
    // waits up to a second for that program's answer.
    std::optional<std::string> desktop_text();

    // The X thread's side.
    bool has_work();
    void work();
    // Selection events; false for any other event.
    bool take_event(const XEvent& event);

private:
    void answer(const XSelectionRequestEvent& request);
    void receive(const XSelectionEvent& notice);

    Display* display_;
    Window window_;
    std::function<void()> wake_;
    Atom clipboard_;
    Atom utf8_;
    Atom targets_;
    Atom property_;

    std::mutex mutex_;
    std::condition_variable answered_;
    std::string offered_;        // UTF-8
    bool offer_pending_ = false; // the thread is to take the selection
    std::string last_taken_; // UTF-8: the desktop's text the session took last
    unsigned asked_ = 0;     // requests for the desktop's text: asked by the tasks, sent, answered
    unsigned sent_ = 0;
    unsigned answered_count_ = 0;
    std::optional<std::string> answer_; // UTF-8
};

} // namespace kx::platform
