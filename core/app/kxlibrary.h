// KXCORE's own shared data and its library entry points.
#pragma once

#include <gfx/kxappres.h>

#include <windows.h>

class KxModule;

struct KxLibraryData {
    KxModule* opModule = nullptr;
    HINSTANCE hInstance;
    unsigned short wRefCnt = 0;
    int screen_width = 0;
    int screen_height = 0;
    KxAppRes oAppRes{}; // the shared pens and brushes, made at load, released by the last client
    // The standard arrow cursor, loaded at load.
    HCURSOR hArrowCursor;
    // The atoms of the window properties "KxWinObjSeg" and "KxWinObjOfs", added at load.
    ATOM aWinObjSeg = 0;
    ATOM aWinObjOfs = 0;
};

KxLibraryData& KxLibraryState();

KxModule* KxGetDLLModule1();
void VexIncDLLRefCnt();
void VexDecDLLRefCnt();

unsigned short _KxGetDS();
unsigned short _KxGetSS();
unsigned short _KxSetDS(unsigned short segment);
unsigned short _KxSetDSFromSS();
