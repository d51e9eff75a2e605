// The system's dialog class, used when a template names none. Its procedure is DefDlgProc.
#pragma once

namespace kx::platform {

inline constexpr const char* dialog_class_name = "#32770";

} // namespace kx::platform
