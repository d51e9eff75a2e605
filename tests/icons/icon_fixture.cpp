/*
 * Registers ICONTEST with the host as a library during static initialisation, so that the sessions
 * of the fixtures can load it by name. The two helpers draw through a display DC of their own; one
 * then captures the screen and turns its pixels into characters, the other keeps nothing but
 * DrawIcon's result.
 */
#include "icon_fixture.h"

#include <kxhost_display.h>

namespace kxtest {
namespace {

const kxhost::ImageRegistration icontest{
    kxhost::ModuleImage{.name = "ICONTEST", .kind = kxhost::ModuleKind::library}};

} // namespace

std::vector<std::string> DrawnIcon(HICON icon, const RECT& area, COLORREF background,
                                   const std::map<COLORREF, char>& legend) {
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(screen, &area, brush);
    DeleteObject(brush);
    // An ASSERT cannot stand in a function that returns a value, so a failed draw is recorded and
    // the capture still follows.
    EXPECT_TRUE(DrawIcon(screen, area.left, area.top, icon));
    DeleteDC(screen);
    kxhost::Image shot = kxhost::capture_rect(area);
    std::vector<std::string> rows(std::size_t(shot.height), std::string(std::size_t(shot.width), '?'));
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (auto found = legend.find(shot.at(x, y)); found != legend.end())
                rows[std::size_t(y)][std::size_t(x)] = found->second;
    return rows;
}

bool Draws(HICON icon) {
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    const bool drawn = DrawIcon(screen, 0, 0, icon);
    DeleteDC(screen);
    return drawn;
}

} // namespace kxtest
