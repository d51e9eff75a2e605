// The ZELCTL module.
#include <kxhost.h>

namespace {
const kxhost::ImageRegistration image{
    kxhost::ModuleImage{.name = "ZELCTL", .kind = kxhost::ModuleKind::library}};
}
