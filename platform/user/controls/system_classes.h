// The window classes that USER provides to every module of a session.
#pragma once

namespace kx::platform {

// Registers them once per session, before the first class is looked up.
void register_system_classes();

// The tables of the classes' windows, made at boot with the rest of USER's tables.
void make_control_tables();

} // namespace kx::platform
