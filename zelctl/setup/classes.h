// The library's global window classes, registered at load and unregistered at unload.
#pragma once

#include <windows.h>

namespace zel {

void register_classes(HINSTANCE instance);
void unregister_classes(HINSTANCE instance);

} // namespace zel
