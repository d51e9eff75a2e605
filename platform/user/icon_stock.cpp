#include "user/icon_stock.h"

#include "kernel/module.h"
#include "kernel/session.h"

namespace kx::platform {
namespace {

// The resources arrive from the compiled script under the same name.
const kxhost::ImageRegistration user_image{
    kxhost::ModuleImage{.name = "USER", .kind = kxhost::ModuleKind::library}};

struct StockModule {
    HINSTANCE instance;
};

constexpr WORD first_instance = 32; // load_library gives error codes below

} // namespace

HINSTANCE stock_instance() {
    StockModule& stock = session_local<StockModule>();
    if (!stock.instance) {
        HINSTANCE loaded = module_registry().load_library("USER");
        if (loaded.value() >= first_instance)
            stock.instance = loaded;
    }
    return stock.instance;
}

} // namespace kx::platform
