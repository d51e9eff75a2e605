// The memory manager and the memory monitor: KXCORE's operator new and delete, the allocation
// switches, the explicit local-heap and global-memory functions, and the monitor's entry points.
#pragma once

#include <kx/core/export.h>

#include <windows.h>

#include <cstddef>

class KxMemoryManager;

// Called with the requested size and 0 when an allocation fails; its result is the allocation's.
using KxMemAllocErrorHandler = void* (*)(DWORD size, int zero);
// Called with a pointer whose delete the monitor cannot match.
using KxBogusDeleteCallback = void (*)(void* p);

// The allocation of operator new and the release of operator delete.
KXCORE_API void* KxAllocMem(std::size_t size);
KXCORE_API void KxFreeMem(void* p);

// The library-wide switches; the setters return the new value.
KXCORE_API int KxSetUseMemManager(int on);
KXCORE_API int KxGetUseMemManager();
KXCORE_API int KxSetUseGlobalMem(int on);
KXCORE_API int KxGetUseGlobalMem();
KXCORE_API int KxSetUseLocalMem(int on);
KXCORE_API int KxGetUseLocalMem();

KXCORE_API KxMemoryManager* KxInitMemoryManager();
KXCORE_API KxMemoryManager* KxFindMemoryManager(unsigned short task);
KXCORE_API void KxResetMemoryManager();

KXCORE_API void* KxMemAllocError(DWORD size); // "Memory allocation error." and null
KXCORE_API KxMemAllocErrorHandler KxGetMemAllocErrorHandler();
// Returns the previous handler.
KXCORE_API KxMemAllocErrorHandler KxSetMemAllocErrorHandler(KxMemAllocErrorHandler handler);

// Far (global) memory: blocks with offset 0.
KXCORE_API void* KxAllocFarMem(LONG size);
KXCORE_API void* KxReallocFarMem(void* p, LONG size);
KXCORE_API int KxFreeFarMem(void* p);
KXCORE_API void* KxLockFarMem(HGLOBAL handle);
KXCORE_API HGLOBAL KxUnlockFarMem(void* p);

// Near memory: the calling task's local heap.
KXCORE_API void* KxReallocNearMem(void* p, unsigned short size);
KXCORE_API void* KxLockNearMem(HLOCAL handle);
KXCORE_API HLOCAL KxUnlockNearMem(void* p);

// The memory monitor.
KXCORE_API HFILE OPENDUMPFILE(const char* path);
KXCORE_API void CLOSEDUMPFILE();
KXCORE_API void REPORTUNDELETED();
KXCORE_API void WALKHEAP();
KXCORE_API void REGISTERBOGUSDELETECALLBACK(KxBogusDeleteCallback callback);
struct KXCORE_API KxMemMonitorInfo {
    DWORD dwCapacity;  // entries of the table; 0 while there is none
    DWORD dwLive;      // entries in use
    DWORD dwHighWater; // "MaxAlloc"
    DWORD dwSequence;  // the number of the next recorded allocation (its entry keeps the low 16 bits)
};
KXCORE_API KxMemMonitorInfo KxGetMemMonitorInfo();
// Ends the monitor as the library's unload does: the table goes, and the settings are read again at
// the next allocation. The dump file and the bogus-delete callback stay.
KXCORE_API void KxCloseMemoryMonitor();
