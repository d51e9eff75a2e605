// The platform's own records, told apart from what its callers allocate.
#include <kxhost_memory.h>

namespace {
[[gnu::tls_model("initial-exec")]] constinit thread_local unsigned open_scopes = 0;
}

namespace kxhost {

PlatformBookkeeping::PlatformBookkeeping() {
    ++open_scopes;
}
PlatformBookkeeping::~PlatformBookkeeping() {
    --open_scopes;
}

bool platform_bookkeeping() {
    return open_scopes != 0;
}

} // namespace kxhost
