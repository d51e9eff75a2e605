// Where the dialog calls find their templates: a module's dialog resource, a global handle (or a
// loaded resource's handle), or a locked address. Each is read within the block that holds it.
#pragma once

#include "user/dialogs/dialog_template.h"

#include <windows.h>

namespace kx::platform {

std::optional<DialogTemplate> template_of_resource(HINSTANCE instance, LPCSTR name);
std::optional<DialogTemplate> template_of_handle(HGLOBAL block);
// An address inside a global block or a loaded resource is read up to that block's end; any other
// address is the caller's word for a template of at most one 64 KB segment.
std::optional<DialogTemplate> template_at(const void* address);

} // namespace kx::platform
