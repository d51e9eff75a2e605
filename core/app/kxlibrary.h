// KXCORE's own shared data and its library entry points.
#pragma once

#include <kx/core/export.h>
#include <kx/core/gfx/kxappres.h>

#include <windows.h>

class KxModule;
class KxTimerDevice;

// ZELCTL's DIALOGBOX and CREATEDIALOG, which every framework dialog is made through.
using KxDialogBoxProc = int (*)(HINSTANCE, LPCSTR, HWND, DLGPROC);
using KxCreateDialogProc = HWND (*)(HINSTANCE, LPCSTR, HWND, DLGPROC);

struct KXCORE_API KxLibraryData {
    KxModule* opModule = nullptr;
    HINSTANCE hInstance;
    unsigned short wRefCnt = 0;
    int screen_width = 0;
    int screen_height = 0;
    KxAppRes oAppRes{}; // the shared pens and brushes, made at load, released by the last client
    // The standard arrow cursor, loaded at load.
    HCURSOR hArrowCursor;
    // The running timers of all client applications, the timer procedure's callable address and
    // the number of live timer devices.
    KxTimerDevice* opTimers[16] = {};
    FARPROC lpTimerProc = nullptr;
    unsigned short wTimerDevices = 0;
    // The atoms of the window properties "KxWinObjSeg" and "KxWinObjOfs", added at load.
    ATOM aWinObjSeg = 0;
    ATOM aWinObjOfs = 0;
    // Imported from ZELCTL by ordinal at load.
    KxDialogBoxProc fpDialogBox = nullptr;
    KxCreateDialogProc fpCreateDialog = nullptr;
};

KXCORE_API KxLibraryData& KxLibraryState();

KXCORE_API KxModule* KxGetDLLModule1();
KXCORE_API void VexIncDLLRefCnt();
KXCORE_API void VexDecDLLRefCnt();

KXCORE_API unsigned short _KxGetDS();
KXCORE_API unsigned short _KxGetSS();
KXCORE_API unsigned short _KxSetDS(unsigned short segment);
KXCORE_API unsigned short _KxSetDSFromSS();
