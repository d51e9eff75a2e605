// LoadIcon: a module's icon resources, and USER's stock icons (IDI_...) for no instance.
#include "entry_points.h"
#include "user/icon_stock.h"
#include "user/icon_store.h"

#include <windows.h>

using namespace kx::platform;

HICON kx::api::LoadIcon(HINSTANCE instance, LPCSTR iconName) {
    return load_icon_resource(instance ? instance : stock_instance(), iconName, IconKind::icon);
}
