// Library-wide diagnostics, versions, screen size and resource strings.
#pragma once

#include <kx/core/export.h>

#include <cstdarg>

class KxModule;
class KxWindow;

KXCORE_API int KxGetVersionNumber();
KXCORE_API int KxGetWindowsVersion();
KXCORE_API int KxGetScreenWidth();
KXCORE_API int KxGetScreenHeight();

// Loads string `id` of the module into `buffer` (the library's static buffer when null), which holds
// max + 1 bytes: a terminator is always stored at buffer[max].
KXCORE_API char* KxGetResString(unsigned short id, char* buffer, unsigned short max, KxModule* module);

KXCORE_API void KxDispMsg(const char* format, ...);
KXCORE_API void KxDispMsg(KxWindow* owner, const char* format, ...);
KXCORE_API void KxDispAppMsg(KxModule* module, const char* format, ...);
KXCORE_API void KxDispAppMsg(KxModule* module, KxWindow* owner, const char* format, ...);
KXCORE_API void KxDispResMsg(unsigned short id, KxModule* module, ...);
KXCORE_API void KxDispResMsg(KxWindow* owner, unsigned short id, KxModule* module, ...);
