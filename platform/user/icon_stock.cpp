#include "user/icon_stock.h"

#include "kernel/module.h"

namespace kx::platform {
namespace {

// The resources arrive from the compiled script under the same name.
const kxhost::ImageRegistration user_image{
    kxhost::ModuleImage{.name = "USER", .kind = kxhost::ModuleKind::library}};

} // namespace

HINSTANCE stock_instance() {
    return resident_library("USER");
}

} // namespace kx::platform
