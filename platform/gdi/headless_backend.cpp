// The headless back end: a screen in memory, nothing else.
#include "gdi/display_backend.h"

namespace kx::platform {

namespace {

class HeadlessBackend final : public DisplayBackend {
public:
    explicit HeadlessBackend(const ScreenDescription& screen)
        : description_(screen),
          screen_(screen.width, screen.height, screen_pixel_format(screen.mode),
                  pixel_from_colour(screen_pixel_format(screen.mode), RGB(255, 255, 255))) {}

    const ScreenDescription& description() const override { return description_; }
    Surface& screen() override { return screen_; }
    void present(const RECT&) override {}

private:
    ScreenDescription description_;
    Surface screen_;
};

} // namespace

std::unique_ptr<DisplayBackend> make_headless_backend(const ScreenDescription& screen) {
    return std::make_unique<HeadlessBackend>(screen);
}

} // namespace kx::platform
