// The memory manager and the memory monitor: KXCORE's operator new and delete, the allocation
// switches, the explicit local-heap and global-memory functions, and the monitor's entry points.
#pragma once

#include <windows.h>

#include <cstddef>

class KxMemoryManager;

// Called with the requested size and 0 when an allocation fails; its result is the allocation's.
using KxMemAllocErrorHandler = void* (*)(DWORD size, int zero);
// Called with a pointer whose delete the monitor cannot match.
using KxBogusDeleteCallback = void (*)(void* p);

// The allocation of operator new and the release of operator delete.
void* KxAllocMem(std::size_t size);
void KxFreeMem(void* p);

// The library-wide switches; the setters return the new value.
int KxSetUseMemManager(int on);
int KxGetUseMemManager();
int KxSetUseGlobalMem(int on);
int KxGetUseGlobalMem();
int KxSetUseLocalMem(int on);
int KxGetUseLocalMem();

KxMemoryManager* KxInitMemoryManager();
KxMemoryManager* KxFindMemoryManager(unsigned short task);
void KxResetMemoryManager();

void* KxMemAllocError(DWORD size); // "Memory allocation error." and null
KxMemAllocErrorHandler KxGetMemAllocErrorHandler();
KxMemAllocErrorHandler KxSetMemAllocErrorHandler(KxMemAllocErrorHandler handler); // returns the previous

// Far (global) memory: blocks with offset 0.
void* KxAllocFarMem(LONG size);
void* KxReallocFarMem(void* p, LONG size);
int KxFreeFarMem(void* p);
void* KxLockFarMem(HGLOBAL handle);
HGLOBAL KxUnlockFarMem(void* p);

// Near memory: the calling task's local heap.
void* KxReallocNearMem(void* p, unsigned short size);
void* KxLockNearMem(HLOCAL handle);
HLOCAL KxUnlockNearMem(void* p);

// The memory monitor.
HFILE OPENDUMPFILE(const char* path);
void CLOSEDUMPFILE();
void REPORTUNDELETED();
void WALKHEAP();
void REGISTERBOGUSDELETECALLBACK(KxBogusDeleteCallback callback);
struct KxMemMonitorInfo {
    DWORD dwCapacity;  // entries of the table; 0 while there is none
    DWORD dwLive;      // entries in use
    DWORD dwHighWater; // "MaxAlloc"
    DWORD dwSequence;  // the number of the next recorded allocation (its entry keeps the low 16 bits)
};
KxMemMonitorInfo KxGetMemMonitorInfo();
// Ends the monitor as the library's unload does: the table goes, and the settings are read again at
// the next allocation. The dump file and the bogus-delete callback stay.
void KxCloseMemoryMonitor();
