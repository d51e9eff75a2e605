// A Windows timer: it belongs to a window, whose TimerEvent handler gets its ticks, or stands alone
// and gets them in its own TimerEvent through KXTIMERPROC. It fires repeatedly or once. The running
// timers of every application that uses the library are held in one table of 16 entries.
#pragma once

#include <kx/core/export.h>
#include <kx/core/gfx/kxdevice.h>

class KxWindow;

constexpr unsigned short KX_MAX_TIMERS = 16;

// Bits of a timer's flags.
enum : unsigned short {
    KX_TIMER_RUNNING = 0x0001,
    KX_TIMER_WINDOW = 0x0002,
    KX_TIMER_ONCE = 0x0004,
    KX_TIMER_NO_RETRY = 0x0008, // a start that Windows refuses fails at once, without the retry box
};

class KXCORE_API KxTimerDevice : public KxDevice {
public:
    // A timer of the window, with the identifier asked of Windows; not started.
    KxTimerDevice(KxWindow* window, unsigned short id, int once, KxApplication* app);
    // A window-less timer; not started.
    KxTimerDevice(int once, KxApplication* app);
    KxTimerDevice(const KxTimerDevice&) = delete;
    KxTimerDevice& operator=(const KxTimerDevice&) = delete;
    ~KxTimerDevice() override;

    void Display(const char* prefix) override;
    // A tick of a window-less timer; the base does nothing.
    virtual void TimerEvent();

    // 1 when started (restarted when it runs), 0 when not.
    int StartTimer(unsigned short interval);
    void StopTimer();

    KxWindow* GetWindow() const { return opWin; }
    unsigned short GetTimerID() const { return wTimerID; }
    unsigned short GetFlags() const { return wFlags; }
    void SetFlags(unsigned short bits, int on);

    // The running timer of the lowest table entry whose identifier, asked or given by Windows, is
    // `id`; null for none.
    static KxTimerDevice* Find(unsigned short id);
    // Whether the device is in the table still (a handler may have destroyed it).
    static bool IsRunningDevice(const KxTimerDevice* device);

protected:
    KxWindow* opWin;
    unsigned short wTimerID;
    unsigned short wFlags;

private:
    // A timer of a live window, which Windows gives to that window.
    bool IsWindowTimer() const;
};

// The timer procedure Windows calls for window-less timers.
KXCORE_API void CALLBACK KXTIMERPROC(HWND window, UINT message, UINT id, DWORD time);
