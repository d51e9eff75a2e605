// The window classes that USER gives every session: the controls and the dialog class.
#pragma once

#include <win/types.h>

namespace kx::platform {

// Registers them, global classes of USER's module, the first time a session looks up a class.
void register_system_classes();
// Whether a class of this module is one of them: programs' global classes are found first.
bool is_system_module(HINSTANCE module);

// The tables of the classes' windows, made at boot with the rest of USER's tables.
void make_control_tables();

} // namespace kx::platform
