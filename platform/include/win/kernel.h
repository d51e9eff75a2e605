// KERNEL: tasks, modules, version, time and the program entry.
#pragma once

#include <win/types.h>

#pragma GCC visibility push(default)

// Program and library entry points, as a module names them.
using WINMAINPROC = int (*)(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int showCmd);
using LIBMAINPROC = int (*)(HINSTANCE instance, WORD dataSeg, WORD heapSize, LPSTR cmdLine);
using WEPPROC = int (*)(int exitType);

#define WEP_SYSTEM_EXIT 1
#define WEP_FREE_DLL 0

// Tasks
HTASK GetCurrentTask();
void Yield();
BOOL IsTask(HTASK task);

// Data segments: every task has a current data segment and a stack segment; a
// module instance's data segment value is its instance handle (docs/porting.md).
WORD GetCurrentDataSegment();
WORD SetCurrentDataSegment(WORD segment); // returns the previous one
WORD GetStackSegment();

// Modules
HINSTANCE LoadLibrary(LPCSTR libFileName);
void FreeLibrary(HINSTANCE library);
FARPROC GetProcAddress(HINSTANCE module, LPCSTR procName); // a name, or MAKEINTRESOURCE(ordinal)
HMODULE GetModuleHandle(LPCSTR moduleName);
int GetModuleUsage(HINSTANCE module);
int GetModuleFileName(HINSTANCE module, LPSTR fileName, int size);
UINT WinExec(LPCSTR cmdLine, UINT showCmd);
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE instance);
void FreeProcInstance(FARPROC proc);

// Version: low byte major, high byte minor (3.10 is 0x0A03); high word the DOS version.
DWORD GetVersion();

// The session's Windows directory (a Linux path, without a trailing separator): the characters
// copied, or the size needed with the terminator when the buffer is too small.
UINT GetWindowsDirectory(LPSTR buffer, UINT size);

// number * numerator / denominator with a 32-bit product, rounded to the nearest integer; -32768
// when the result does not fit 16 bits or the denominator is 0.
int MulDiv(int number, int numerator, int denominator);

// Time, from the session clock
DWORD GetTickCount();
DWORD GetCurrentTime();

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek; // 0 is Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;
void GetLocalTime(LPSYSTEMTIME time);

// Error codes that WinExec and LoadLibrary return below 32.
#define ERROR_OUT_OF_MEMORY 0
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_BAD_FORMAT 11
#define ERROR_SECOND_INSTANCE 16
#define ERROR_LIBRARY_NOT_FOUND 2

#pragma GCC visibility pop
