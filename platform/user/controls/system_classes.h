// The window classes that USER provides to every module of a session.
#pragma once

namespace kx::platform {

// Registers them once per session, before the first class is looked up.
void register_system_classes();

} // namespace kx::platform
