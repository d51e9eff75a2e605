// LoadCursor: a module's cursor resources, and USER's stock cursors (IDC_...) for no instance;
// the current cursor.
#include "entry_points.h"
#include "kernel/session.h"
#include "user/icon_stock.h"
#include "user/icon_store.h"

#include <windows.h>

using namespace kx::platform;

namespace {

struct CurrentCursor {
    HCURSOR cursor;
};

} // namespace

HCURSOR kx::api::LoadCursor(HINSTANCE instance, LPCSTR cursorName) {
    return load_icon_resource(instance ? instance : stock_instance(), cursorName, IconKind::cursor);
}

HCURSOR kx::api::SetCursor(HCURSOR cursor) {
    HCURSOR& current = session_local<CurrentCursor>().cursor;
    HCURSOR previous = current;
    current = cursor;
    return previous;
}

HCURSOR kx::api::GetCursor() {
    return session_local<CurrentCursor>().cursor;
}
