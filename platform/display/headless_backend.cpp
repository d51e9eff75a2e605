// The headless back end: a screen in memory, which screenshots read, and the cursor it would draw,
// which the host reads. No input comes from outside.
#include "display/display_backend.h"

namespace kx::platform {

namespace {

class HeadlessBackend final : public DisplayBackend {
public:
    using DisplayBackend::DisplayBackend;

    void present(const RECT&) override {}
    bool takes_outside_input() const override { return false; }
};

} // namespace

std::unique_ptr<DisplayBackend> make_headless_backend(const ScreenDescription& screen) {
    return std::make_unique<HeadlessBackend>(screen);
}

} // namespace kx::platform
