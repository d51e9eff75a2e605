/*
 * Connects a display back end to the scheduler as its wait source. pump deals with the queued
 * events and then shows the screen, while wait sleeps on that same queue. attach_display must come
 * before display_backend, which dereferences the stored back end.
 */
#include "display/session_display.h"

#include "kernel/session_state.h"
#include "kernel/wait_source.h"

namespace kx::platform {
namespace {

class SessionDisplay final : public WaitSource {
public:
    // The scheduler keeps a plain pointer to this object, so it is cleared before the object goes.
    ~SessionDisplay() override {
        if (Session* s = current_session())
            s->scheduler.set_wait_source(nullptr);
    }

    void pump() override {
        // take empties the queue in one go; events that arrive during the loop stay for the next
        // pump.
        for (const DisplayEvent& event : backend->inbound().take()) {
            if (event.kind == DisplayEventKind::expose)
                backend->present(event.area);
            else if (event.kind == DisplayEventKind::resize)
                backend->refuse_resize();
            else
                handler(event);
        }
        // Comes last, so areas presented in the loop are shown in the same turn.
        backend->show();
    }
    bool takes_outside_input() const override { return backend->takes_outside_input(); }
    void wait(std::optional<TimePoint> until) override { backend->inbound().wait(until); }

    std::unique_ptr<DisplayBackend> backend;
    DisplayEventHandler handler;
};

} // namespace

void attach_display(Session& session, std::unique_ptr<DisplayBackend> backend, DisplayEventHandler handler) {
    SessionDisplay& display = session_local<SessionDisplay>();
    display.backend = std::move(backend);
    display.handler = std::move(handler);
    // Set last, because pump uses the back end and the handler without checking them.
    session.scheduler.set_wait_source(&display);
}

DisplayBackend& display_backend() {
    return *session_local<SessionDisplay>().backend;
}

} // namespace kx::platform
