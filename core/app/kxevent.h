// The record handed to every window handler: the window, the message and its parameters, and the
// object the message concerns, with typed readings of them.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxobject.h>
#include <kx/core/object/kxposition.h>
#include <kx/core/object/kxrectangle.h>
#include <kx/core/object/kxsize.h>

#include <windows.h>

class KxControlWindow;
class KxMenu;
class KxScrollBar;
class KxTimerDevice;
class KxWindow;

// Key codes that GetKeycode gives for cursor keys while the window's Control bit is set.
enum : unsigned short {
    KX_KEY_CTRL_HOME = 144,
    KX_KEY_CTRL_END = 145,
    KX_KEY_CTRL_LEFT = 146,
    KX_KEY_CTRL_RIGHT = 147,
    KX_KEY_CTRL_UP = 148,
    KX_KEY_CTRL_DOWN = 149,
};

class KXCORE_API KxEvent : public KxObject {
public:
    KxEvent() : KxEvent(HWND(), nullptr, 0, 0, 0, nullptr) {}
    // hWnd is the window's current handle, or 0 for a null window.
    KxEvent(KxWindow* window, unsigned short message, unsigned short wordParam, LPARAM longParam,
            void* extra);
    KxEvent(HWND handle, KxWindow* window, unsigned short message, unsigned short wordParam, LPARAM longParam,
            void* extra)
        : KxObject(KX_TYPE_EVENT), opWin(window), hWnd(handle), wMsg(message), wParam(wordParam),
          lParam(longParam), pParam(extra) {}

    void Display(const char* prefix) override;

    KxWindow* GetWindow() const { return opWin; }
    HWND GetHandle() const { return hWnd; }
    unsigned short GetMsg() const { return wMsg; }
    unsigned short GetWParam() const { return wParam; }
    LPARAM GetLParam() const { return lParam; }
    void* GetParam() const { return pParam; }
    // The dispatcher rewrites the long parameter and attaches the object a message concerns.
    void SetLParam(LPARAM longParam) { lParam = longParam; }
    void SetParam(void* extra) { pParam = extra; }

    // Mouse buttons: the message's own button, else the button bits of wParam.
    int IsLeftButton() const;
    int IsRightButton() const;
    int IsMiddleButton() const;
    int IsMouseButton() const;
    int IsShiftButton() const { return (wParam & MK_SHIFT) != 0; }
    int IsControlButton() const { return (wParam & MK_CONTROL) != 0; }

    // The low and high words of lParam; for mouse messages these are already user coordinates.
    KxPosition GetPos() const;
    KxSize GetSize() const;
    // As GetPos, y turned upwards for a window whose y grows upwards.
    KxPosition GetOrigin() const;

    int IsMinimized() const { return wParam == SIZE_MINIMIZED; }
    int IsMaximized() const { return wParam == SIZE_MAXIMIZED; }
    int IsRestored() const { return wParam == SIZE_RESTORED; }
    int IsActivated() const { return wParam != 0; }
    // Focus gained or lost, by a focus message or a control's notification; reports any other event.
    int IsFocused();
    int IsSystemKey() const;
    unsigned short GetKeycode() const;
    unsigned short GetRepeat() const { return LOWORD(lParam); }
    char GetChar() const { return static_cast<char>(LOBYTE(wParam)); }
    // The area to paint, in the window's user coordinates.
    KxRectangle GetPaintArea() const;

    KxMenu* GetMenu() const { return static_cast<KxMenu*>(pParam); }
    KxScrollBar* GetScrollBar() const { return static_cast<KxScrollBar*>(pParam); }
    KxControlWindow* GetControl() const { return static_cast<KxControlWindow*>(pParam); }
    unsigned short GetMenuID() const { return wParam; }
    unsigned short GetScrollType() const { return wParam; }
    // Not from an accelerator.
    int IsMenuItem() const { return HIWORD(lParam) != 1; }
    int IsControlItem() const { return HIWORD(lParam) != 1; }
    LONG GetScrollPos() const { return static_cast<SHORT>(LOWORD(lParam)); }
    // The message comes from the window's own scroll bar, not from a scroll-bar control.
    int IsWindowScroll() const;
    unsigned short GetControlID() const;
    unsigned short GetSubType() const { return HIWORD(lParam); }
    int IsWindowsEnd() const { return wMsg == WM_QUERYENDSESSION; }
    // The timer object attached to a timer message, else the running timer of the identifier in
    // wParam, which is attached.
    KxTimerDevice* GetTimer();

protected:
    KxWindow* opWin;
    HWND hWnd;
    unsigned short wMsg;
    unsigned short wParam;
    LPARAM lParam; // pointer-sized: messages carry pointers in it
    void* pParam;
};
