// Library-wide diagnostics, versions, screen size and resource strings.
#pragma once

#include <cstdarg>

class KxModule;
class KxWindow;

int KxGetVersionNumber();
int KxGetWindowsVersion();
int KxGetScreenWidth();
int KxGetScreenHeight();

// Loads string `id` of the module into `buffer` (the library's static buffer when null), which holds
// max + 1 bytes: a terminator is always stored at buffer[max].
char* KxGetResString(unsigned short id, char* buffer, unsigned short max, KxModule* module);

void KxDispMsg(const char* format, ...);
void KxDispMsg(KxWindow* owner, const char* format, ...);
void KxDispAppMsg(KxModule* module, const char* format, ...);
void KxDispAppMsg(KxModule* module, KxWindow* owner, const char* format, ...);
void KxDispResMsg(unsigned short id, KxModule* module, ...);
void KxDispResMsg(KxWindow* owner, unsigned short id, KxModule* module, ...);
