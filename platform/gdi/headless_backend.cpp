// The headless back end: a screen and a cursor in memory, nothing else.
#include "gdi/display_backend.h"

namespace kx::platform {

namespace {

class HeadlessBackend final : public DisplayBackend {
public:
    // The screen starts out white. White has to be turned into a pixel value first, because its
    // number depends on the format that the mode selects.
    explicit HeadlessBackend(const ScreenDescription& screen)
        : description_(screen),
          screen_(screen.width, screen.height, screen_pixel_format(screen.mode),
                  pixel_from_colour(screen_pixel_format(screen.mode), RGB(255, 255, 255))) {}

    const ScreenDescription& description() const override { return description_; }
    Surface& screen() override { return screen_; }
    // Drawing goes straight into screen_, which callers read back through screen(), so there is
    // nothing to copy out.
    void present(const RECT&) override {}
    void show_cursor(const std::optional<CursorShape>& shape, POINT position) override {
        // The last shape and position are kept for shown_cursor to hand back; an empty shape means
        // that no cursor is shown.
        cursor_ = shape;
        cursor_position_ = position;
    }
    std::optional<CursorShape> shown_cursor(POINT& position) const override {
        position = cursor_position_;
        return cursor_;
    }

private:
    ScreenDescription description_;
    Surface screen_;
    std::optional<CursorShape> cursor_;
    POINT cursor_position_{0, 0};
};

} // namespace

std::unique_ptr<DisplayBackend> make_headless_backend(const ScreenDescription& screen) {
    return std::make_unique<HeadlessBackend>(screen);
}

} // namespace kx::platform
