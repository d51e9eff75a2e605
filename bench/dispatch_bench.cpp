// Message dispatch: a posted message through GetMessage and DispatchMessage, and a sent one, to a
// framework window (KXWNDPROC, the window's dispatcher, its handler) and to a plain window procedure,
// among 1, 10 and 100 windows. The framework's own share is the difference of the two, per message.
#include <kxcore.h>
#include <kxhost.h>

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each benchmark builds a Desk of windows, and Messages hands `probe_message` to them in turn,
// posted or sent, timing one delivery per iteration. Both kinds of handler only add one to a
// counter and return it, so the difference between paired runs is the cost of the route to the
// handler. Main finds the pairs by name, so its strings must match the registered functions and
// arguments; a name that matches no run prints no figure.
constexpr UINT probe_message = WM_USER + 1;
long plain_calls = 0;

class Counter : public KxPopUpWindow {
public:
    using KxPopUpWindow::KxPopUpWindow;
    LONG UserEvt(KxEvent*) override { return ++calls; }
    long calls = 0;
};

LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Everything else must reach DefWindowProc, creation messages included: a zero answer to
    // WM_NCCREATE would make CreateWindow fail.
    if (message == probe_message)
        return ++plain_calls;
    return DefWindowProc(window, message, wParam, lParam);
}

// A session with `count` framework windows and as many plain ones, all top-level pop-ups side by
// side (overlapping windows would make the benchmark one of visible regions).
class Desk {
public:
    explicit Desk(int count) {
        session_.load_library("KXCORE");
        app_ = std::make_unique<KxApplication>(session_.host_instance().value(), 0, "", SW_SHOWNORMAL,
                                               _KxGetDS());
        WNDCLASS plain{};
        plain.lpfnWndProc = &PlainProc;
        plain.hInstance = session_.host_instance();
        plain.lpszClassName = "Plain";
        RegisterClass(&plain);
        for (int i = 0; i < count; ++i) {
            // Rows of 25 windows, 20 pixels square at steps of 25, so 5 pixels stay free between
            // neighbours: window 27 sits at x = 50, y = 25.
            const int x = i % 25 * 25;
            const int y = i / 25 * 25;
            auto window = std::make_unique<Counter>(nullptr, app_.get());
            window->SetWindowRect(KxRectangle(x, y, x + 20, y + 20));
            window->Create("framework");
            // The handle is read before the move below, which leaves `window` empty.
            framework_.push_back(window->GetHandle());
            windows_.push_back(std::move(window));
            // The plain windows start 240 pixels down. A hundred framework windows fill four rows
            // and end at y = 95, so the two groups stay apart.
            plain_.push_back(CreateWindow("Plain", "plain", WS_POPUP | WS_VISIBLE, x, y + 240, 20, 20, HWND(),
                                          HMENU(), session_.host_instance(), nullptr));
        }
        // Runs before any timing, since the timed GetMessage takes whichever message comes first,
        // not only the probe.
        session_.run_until_idle();
    }
    ~Desk() {
        // Framework windows go first, while the application and session still exist; the plain
        // ones are bare handles that nothing else destroys.
        windows_.clear();
        for (HWND window : plain_)
            DestroyWindow(window);
        delete app_->GetWindowClass();
    }

    const std::vector<HWND>& framework() const { return framework_; }
    const std::vector<HWND>& plain() const { return plain_; }

private:
    // Declared first, so it is built before the application and windows and destroyed after them.
    kxhost::Session session_{kxhost::SessionOptions{.clock = kxhost::ClockMode::virtual_time}};
    std::unique_ptr<KxApplication> app_;
    std::vector<std::unique_ptr<Counter>> windows_;
    std::vector<HWND> framework_;
    std::vector<HWND> plain_;
};

// Each message goes to the next window in turn.
template <class Deliver> void Messages(benchmark::State& state, bool framework, Deliver deliver) {
    Desk desk(static_cast<int>(state.range(0)));
    const std::vector<HWND>& windows = framework ? desk.framework() : desk.plain();
    std::size_t at = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(deliver(windows[at]));
        if (++at == windows.size())
            at = 0;
    }
}

// One message is taken for each one posted, so the queue does not grow. The null window filter
// accepts messages for any window of the thread.
LRESULT PostAndDispatch(HWND window) {
    PostMessage(window, probe_message, 0, 0);
    MSG msg;
    GetMessage(&msg, HWND(), 0, 0);
    return DispatchMessage(&msg);
}

// The window belongs to the calling thread, so SendMessage calls its procedure directly and the
// queue plays no part.
LRESULT Send(HWND window) {
    return SendMessage(window, probe_message, 0, 0);
}

void BM_PostFramework(benchmark::State& state) {
    Messages(state, true, PostAndDispatch);
}
void BM_PostPlain(benchmark::State& state) {
    Messages(state, false, PostAndDispatch);
}
void BM_SendFramework(benchmark::State& state) {
    Messages(state, true, Send);
}
void BM_SendPlain(benchmark::State& state) {
    Messages(state, false, Send);
}

BENCHMARK(BM_PostFramework)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_PostPlain)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_SendFramework)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_SendPlain)->Arg(1)->Arg(10)->Arg(100);

} // namespace

int main(int argc, char** argv) {
    return kxbench::run_and_print_ratios(argc, argv, [](const kxbench::RatioReporter& reporter) {
        for (const char* path : {"Post", "Send"})
            for (int windows : {1, 10, 100}) {
                auto run = [&](const char* kind) {
                    return "BM_" + std::string(path) + kind + "/" + std::to_string(windows);
                };
                // The figure is a difference in nanoseconds: 180 for the framework and 120 for the
                // plain window give 60, which meets the limit of 100 but not the goal of 50.
                kxbench::print_figure(std::string(path) + ", " + std::to_string(windows) +
                                          " windows: framework's own ns per message",
                                      reporter.excess(run("Framework"), run("Plain")),
                                      kxbench::Target{100, 50});
            }
    });
}
