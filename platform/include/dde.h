// The DDE messages between windows of two tasks, and the records their global blocks hold.
#pragma once

#include <windows.h>

#pragma GCC visibility push(default)

#define WM_DDE_FIRST 0x03E0
#define WM_DDE_INITIATE (WM_DDE_FIRST)      // wParam client; lParam MAKELONG(aApplication, aTopic)
#define WM_DDE_TERMINATE (WM_DDE_FIRST + 1) // wParam sender; lParam 0
#define WM_DDE_ADVISE (WM_DDE_FIRST + 2)    // lParam MAKELONG(hOptions: DDEADVISE, aItem)
#define WM_DDE_UNADVISE (WM_DDE_FIRST + 3)  // lParam MAKELONG(cfFormat, aItem)
#define WM_DDE_ACK (WM_DDE_FIRST + 4)       // lParam MAKELONG(wStatus: DDEACK, aItem or hCommands)
#define WM_DDE_DATA (WM_DDE_FIRST + 5)      // lParam MAKELONG(hData: DDEDATA, aItem)
#define WM_DDE_REQUEST (WM_DDE_FIRST + 6)   // lParam MAKELONG(cfFormat, aItem)
#define WM_DDE_POKE (WM_DDE_FIRST + 7)      // lParam MAKELONG(hData: DDEPOKE, aItem)
#define WM_DDE_EXECUTE (WM_DDE_FIRST + 8)   // lParam MAKELONG(0, hCommands)
#define WM_DDE_LAST (WM_DDE_FIRST + 8)

// The status word of WM_DDE_ACK.
struct DDEACK {
    WORD bAppReturnCode : 8;
    WORD reserved : 6;
    WORD fBusy : 1;
    WORD fAck : 1;
};

// The options of WM_DDE_ADVISE.
struct DDEADVISE {
    WORD reserved : 14;
    WORD fDeferUpd : 1; // warm link: the data message carries no data
    WORD fAckReq : 1;
    short cfFormat;
};

// The block of WM_DDE_DATA: the header, then the data.
struct DDEDATA {
    WORD unused : 12;
    WORD fResponse : 1; // the answer to a WM_DDE_REQUEST
    WORD fRelease : 1;  // the receiver frees the block
    WORD reserved : 1;
    WORD fAckReq : 1;
    short cfFormat;
    BYTE Value[1];
};

// The block of WM_DDE_POKE.
struct DDEPOKE {
    WORD unused : 13;
    WORD fRelease : 1;
    WORD fReserved : 2;
    short cfFormat;
    BYTE Value[1];
};

#pragma GCC visibility pop
