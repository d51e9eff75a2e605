// The KXEXTRA module.
#include <kxhost.h>

namespace {
// Constructed at namespace scope, so the module registers without any call.
const kxhost::ImageRegistration image{
    kxhost::ModuleImage{.name = "KXEXTRA", .kind = kxhost::ModuleKind::library, .imports = {"KXCORE"}}};
}
