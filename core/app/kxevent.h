// The record handed to every window handler.
#pragma once

#include <object/kxobject.h>

#include <windows.h>

class KxWindow;

class KxEvent : public KxObject {
public:
    KxEvent() : KxEvent(HWND(), nullptr, 0, 0, 0, nullptr) {}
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

protected:
    KxWindow* opWin;
    HWND hWnd;
    unsigned short wMsg;
    unsigned short wParam;
    LPARAM lParam; // pointer-sized: messages carry pointers in it
    void* pParam;
};
