#include <app/kxevent.h>

#include <app/kxwinref.h>

KxEvent::KxEvent(KxWindow* window, unsigned short message, unsigned short wordParam, LPARAM longParam,
                 void* extra)
    : KxEvent(KxWindowHandle(window), window, message, wordParam, longParam, extra) {}

void KxEvent::Display(const char* prefix) {
    DispObjectMsg("%swMsg=%04X, wParam=%04X, lParam=%08lX, pParam=%p", prefix ? prefix : "", wMsg, wParam,
                  static_cast<LONG>(lParam), pParam);
}
