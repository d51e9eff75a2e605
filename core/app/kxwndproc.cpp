/*
 * Turns each Windows message into an event for the object bound to the handle. Both procedures
 * look the object up, answer themselves when it or its handle is missing, and otherwise go through
 * Dispatch, while KxSendEvent works the other way and hands an event to Windows.
 */
#include <kx/core/app/kxwndproc.h>

#include "app/kxdataseg.h"
#include <kx/core/app/kxevent.h>
#include <kx/core/app/kxwindow.h>
#include <kx/core/app/kxwinref.h>
#include <kx/core/object/kxdiag.h>

namespace {

LRESULT Dispatch(KxWindow* window, HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    KxEvent event(handle, window, static_cast<unsigned short>(message), wParam, lParam, nullptr);
    // The scope is tied to the window's application and lasts until DispatchEvent has returned.
    KxDataSegScope scope(window->GetApp());
    return window->DispatchEvent(&event);
}

} // namespace

LRESULT KXWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    KxWindow* object = KxFindWindow(window);
    if (!object)
        return DefWindowProc(window, message, wParam, lParam);
    if (!object->GetHandle()) {
        KxDispMsg("Invalid window object.");
        return DefWindowProc(window, message, wParam, lParam);
    }
    return Dispatch(object, window, message, wParam, lParam);
}

LRESULT KXDLGWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    KxWindow* object = KxFindWindow(window);
    if (!object)
        return 0;
    if (!object->GetHandle()) {
        // WM_NCDESTROY is the last message a window receives, so properties still naming the
        // object are removed then. WM_DESTROY passes without a report.
        if (message == WM_NCDESTROY)
            KxUninstallWindow(window);
        else if (message != WM_DESTROY)
            KxDispMsg("Invalid window object.");
        return 0;
    }
    return Dispatch(object, window, message, wParam, lParam);
}

LONG KxSendEvent(KxEvent* event, int send) {
    const HWND target = KxWindowHandle(event->GetWindow());
    if (send)
        return static_cast<LONG>(
            SendMessage(target, event->GetMsg(), event->GetWParam(), event->GetLParam()));
    return PostMessage(target, event->GetMsg(), event->GetWParam(), event->GetLParam()) ? 1 : 0;
}
