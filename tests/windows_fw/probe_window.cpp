/*
 * Builds an application and a recording main window for each test and takes them down in reverse
 * order, as the window refers to the application. SetUp runs the queue and then empties the
 * record, so tests start with no events of the creation. The helpers supply screen points and
 * resource names.
 */
#include "probe_window.h"

#include <kxhost_input.h>

namespace kxtest {

void FrameworkTest::SetUp() {
    CoreTest::SetUp();
    app =
        std::make_unique<KxApplication>(session().host_instance().value(), 0, "", SW_SHOWNORMAL, _KxGetDS());
    frame = std::make_unique<Probe<KxMainWindow>>(app.get());
    frame->SetWindowRect(KxRectangle(20, 20, 420, 320));
    ASSERT_TRUE(frame->Create("Frame"));
    kxhost::settle();
    frame->seen.clear();
}

void FrameworkTest::TearDown() {
    frame.reset();
    delete app->GetWindowClass(); // the module's class is nobody's to destroy
    app.reset();
    CoreTest::TearDown();
}

POINT FrameworkTest::OnScreen(const KxWindow& window, int x, int y) {
    POINT point{x, y};
    ClientToScreen(window.GetHandle(), &point);
    return point;
}

KxResID FrameworkTest::Named(const char* name) {
    // A deque does not move its strings when it grows at the end, so pointers given out earlier
    // stay good.
    names.emplace_back(name);
    return KxResID(names.back().data(), app.get());
}

} // namespace kxtest
