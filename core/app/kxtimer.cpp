/*
 * Starts and stops Windows timers and delivers the ticks of those without a window. A started
 * device takes a free entry in the library's shared table and StopTimer clears it; KXTIMERPROC
 * looks the device up there by identifier and calls its TimerEvent. Constructors and destructor
 * count the devices, which keeps the procedure's address valid while one exists. The inherited hDC
 * field holds the identifier that Windows returned, not a drawing context.
 */
#include <kx/core/app/kxtimer.h>

#include "app/kxdataseg.h"
#include <kx/core/app/kxlibrary.h>
#include <kx/core/app/kxwindow.h>
#include <kx/core/object/kxdiag.h>
#include <kx/core/object/kxmsgbox.h>

#include <algorithm>

namespace {

// The table and the procedure's address live in the library's shared data; the first timer device
// makes the address, the last one gone releases it.
void CountIn() {
    KxLibraryData& library = KxLibraryState();
    if (!library.lpTimerProc)
        library.lpTimerProc = MakeProcInstance(reinterpret_cast<FARPROC>(&KXTIMERPROC), library.hInstance);
    ++library.wTimerDevices;
}

void CountOut() {
    KxLibraryData& library = KxLibraryState();
    // The first test keeps a count of 0 from wrapping round to 65535.
    if (library.wTimerDevices && --library.wTimerDevices == 0 && library.lpTimerProc) {
        FreeProcInstance(library.lpTimerProc);
        library.lpTimerProc = nullptr;
    }
}

} // namespace

KxTimerDevice::KxTimerDevice(KxWindow* window, unsigned short id, int once, KxApplication* app)
    : KxDevice(KX_TYPE_TIMERDEVICE, app), opWin(window), wTimerID(id),
      wFlags(static_cast<unsigned short>(KX_TIMER_WINDOW | (once ? KX_TIMER_ONCE : 0))) {
    CountIn();
}

KxTimerDevice::KxTimerDevice(int once, KxApplication* app)
    : KxDevice(KX_TYPE_TIMERDEVICE, app), opWin(nullptr), wTimerID(1), wFlags(once ? KX_TIMER_ONCE : 0) {
    CountIn();
}

KxTimerDevice::~KxTimerDevice() {
    // Stopping comes first: counting out the last device frees the procedure's address, which a
    // running window-less timer would still call.
    StopTimer();
    CountOut();
}

void KxTimerDevice::Display(const char* prefix) {
    DispObjectMsg("%swTimerID=%04X, hDC=%04X, wFlags=%04X", prefix, wTimerID, hDC.value(), wFlags);
}

void KxTimerDevice::TimerEvent() {}

void KxTimerDevice::SetFlags(unsigned short bits, int on) {
    wFlags = static_cast<unsigned short>(on ? wFlags | bits : wFlags & ~bits);
}

bool KxTimerDevice::IsWindowTimer() const {
    return (wFlags & KX_TIMER_WINDOW) && opWin && opWin->GetHandle() && KxWindow::HandleCheck(opWin);
}

int KxTimerDevice::StartTimer(unsigned short interval) {
    if (wFlags & KX_TIMER_RUNNING)
        StopTimer();
    KxTimerDevice** table = KxLibraryState().opTimers;
    // The entry is found before Windows is asked, so a full table leaves no Windows timer behind
    // without a device.
    KxTimerDevice** entry = std::find(table, table + KX_MAX_TIMERS, nullptr);
    if (entry == table + KX_MAX_TIMERS) {
        KxDispAppMsg(opApp, "Too many timers.  Only %d allowed.", KX_MAX_TIMERS);
        return 0;
    }
    for (;;) {
        // With a null procedure the ticks reach the window as WM_TIMER messages. Without a window
        // Windows ignores the requested identifier and chooses its own.
        const UINT given = IsWindowTimer()
                               ? SetTimer(opWin->GetHandle(), wTimerID, interval, nullptr)
                               : SetTimer(HWND(), wTimerID, interval,
                                          reinterpret_cast<TIMERPROC>(KxLibraryState().lpTimerProc));
        if (given) {
            // Kept because a window-less timer can be killed and found only by the identifier
            // Windows chose.
            SetDC(HDC(static_cast<WORD>(given)));
            wFlags |= KX_TIMER_RUNNING;
            *entry = this;
            return 1;
        }
        if (wFlags & KX_TIMER_NO_RETRY)
            return 0;
        // Any answer but Cancel goes round the loop and asks Windows again.
        KxMsgBox box("Too many clocks or timers!", nullptr, MB_ICONWARNING | MB_RETRYCANCEL, opWin, opApp);
        if (box.GetResult() == IDCANCEL)
            return 0;
    }
}

void KxTimerDevice::StopTimer() {
    if (!(wFlags & KX_TIMER_RUNNING))
        return;
    wFlags &= static_cast<unsigned short>(~KX_TIMER_RUNNING);
    if (IsWindowTimer())
        KillTimer(opWin->GetHandle(), wTimerID);
    else
        KillTimer(HWND(), hDC.value());
    SetDC(HDC());
    KxTimerDevice** table = KxLibraryState().opTimers;
    KxTimerDevice** entry = std::find(table, table + KX_MAX_TIMERS, this);
    if (entry != table + KX_MAX_TIMERS)
        *entry = nullptr;
}

KxTimerDevice* KxTimerDevice::Find(unsigned short id) {
    KxTimerDevice** table = KxLibraryState().opTimers;
    for (unsigned short i = 0; i < KX_MAX_TIMERS; ++i)
        if (table[i] && (table[i]->wTimerID == id || table[i]->hDC.value() == id))
            return table[i];
    return nullptr;
}

bool KxTimerDevice::IsRunningDevice(const KxTimerDevice* device) {
    KxTimerDevice** table = KxLibraryState().opTimers;
    // Compares addresses without following the pointer, so it may be asked about a device that has
    // been destroyed.
    return device && std::find(table, table + KX_MAX_TIMERS, device) != table + KX_MAX_TIMERS;
}

void CALLBACK KXTIMERPROC(HWND, UINT, UINT id, DWORD) {
    KxTimerDevice* device = KxTimerDevice::Find(static_cast<unsigned short>(id));
    if (!device)
        return;
    // A one-shot timer is stopped before its handler runs, so the handler can start it again or
    // destroy the device; stopping afterwards would undo the one and touch freed memory after the
    // other.
    if (device->GetFlags() & KX_TIMER_ONCE)
        device->StopTimer();
    KxDataSegScope scope(device->GetApp());
    device->TimerEvent();
}
