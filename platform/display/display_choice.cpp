// The one place where the display back end is chosen.
#include "display/display_backend.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace kx::platform {

namespace {

struct BackendFactory {
    std::string_view name;
    std::unique_ptr<DisplayBackend> (*make)(const ScreenDescription&);
};

// The back ends this build has; each has a CMake option of its own.
constexpr BackendFactory factories[] = {
    {"headless", &make_headless_backend},
#if KX_DISPLAY_X11
    {"x11", &make_x11_backend},
#endif
};

} // namespace

std::unique_ptr<DisplayBackend> make_display_backend(std::string_view name, const ScreenDescription& screen) {
    std::string source = "display back end";
    if (name.empty()) {
        const char* chosen = std::getenv("KX_DISPLAY_BACKEND");
        name = chosen && *chosen ? chosen : "headless";
        source = "KX_DISPLAY_BACKEND";
    }
    std::string known;
    for (const BackendFactory& factory : factories) {
        if (factory.name == name)
            return factory.make(screen);
        known += (known.empty() ? "" : ", ") + std::string(factory.name);
    }
    throw std::runtime_error(source + ": unknown display back end \"" + std::string(name) +
                             "\" (this build has " + known + ")");
}

} // namespace kx::platform

namespace kxhost {

std::vector<std::string> display_backends() {
    std::vector<std::string> names;
    for (const auto& factory : kx::platform::factories)
        names.emplace_back(factory.name);
    return names;
}

} // namespace kxhost
