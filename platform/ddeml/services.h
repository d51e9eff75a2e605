// Service names that servers register, and the notices other instances get of them.
#pragma once

#include "ddeml/ddeml_state.h"

#include <string>

namespace kx::platform::ddeml {

// Unregisters one service of the instance (0: all of them), telling the other instances.
void unregister_services(Instance& instance, ATOM service);

// Whether the instance takes a conversation on the service: a service it registered, the name
// that stands for this instance alone ("Service(1A2C)"), or any while it filters no names.
bool offers_service(const Instance& instance, ATOM service);

// The name of a service that stands for this instance alone.
std::string instance_specific_name(const Instance& instance, ATOM service);

} // namespace kx::platform::ddeml
