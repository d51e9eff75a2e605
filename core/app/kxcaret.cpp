/*
 * Wraps the single system caret in an object that remembers its shape, window and last requested
 * visibility. Both constructors run Make, SetPos and Show in that order, since a new caret starts
 * hidden and must exist before it can be placed. Each native caret call runs with the module's
 * data segment current.
 */
#include <kx/core/app/kxcaret.h>

#include "app/kxdataseg.h"
#include <kx/core/app/kxwindow.h>
#include <kx/core/gfx/kxbitmap.h>

namespace {

constexpr short default_width = 2;
constexpr int letter_h = 72;

} // namespace

KxCaret::KxCaret(KxWindow* window, const KxPosition& position, const KxSize& size, int grey, KxModule* module)
    : KxDispObject(KX_TYPE_CARET, module), oSize(size), iGrey(grey), opWin(window) {
    if (oSize.GetWidth() == 0)
        oSize.SetWidth(default_width);
    // Without a window there is no font to measure, so a height of 0 stays 0.
    if (oSize.GetHeight() == 0 && window)
        oSize.SetHeight(window->GetCharHeight(letter_h));
    Make();
    SetPos(position);
    Show();
}

// Only the bitmap's handle is kept, and SetSize uses it again through Make, so the bitmap must
// outlive the caret.
KxCaret::KxCaret(KxWindow* window, KxBitmap* bitmap, const KxPosition& position, KxModule* module)
    : KxDispObject(KX_TYPE_CARET, module), hBmp(bitmap ? bitmap->GetHandle().value() : 0), opWin(window) {
    if (bitmap)
        oSize = bitmap->GetSize();
    Make();
    SetPos(position);
    Show();
}

KxCaret::~KxCaret() {
    Hide();
    KxDataSegScope scope(opModule);
    DestroyCaret();
}

HWND KxCaret::WindowHandle() const {
    return opWin ? opWin->GetHandle() : HWND();
}

void KxCaret::Make() {
    KxDataSegScope scope(opModule);
    // CreateCaret takes the size from a bitmap, hence the zeros. Without one, its bitmap argument
    // carries the grey value: 0 for solid, 1 for grey.
    if (hBmp)
        CreateCaret(WindowHandle(), HBITMAP(hBmp), 0, 0);
    else
        CreateCaret(WindowHandle(), HBITMAP(static_cast<WORD>(iGrey)), oSize.GetWidth(), oSize.GetHeight());
}

void KxCaret::Display(const char* prefix) {
    const KxPosition position = GetPos();
    DispObjectMsg("%sPosition = (%d,%d)\nSize = (%d,%d)\nblink time = %d msec\nhBmp = %04X\nblVisible = %d",
                  prefix ? prefix : "", position.GetX(), position.GetY(), oSize.GetWidth(), oSize.GetHeight(),
                  GetBlink(), hBmp, blVisible);
}

KxPosition KxCaret::GetPos() const {
    POINT device{};
    {
        // The inner block restores the caller's data segment before the window converts the point.
        KxDataSegScope scope(opModule);
        GetCaretPos(&device);
    }
    return opWin ? opWin->UserFromClient(device.x, device.y)
                 : KxPosition(static_cast<short>(device.x), static_cast<short>(device.y));
}

void KxCaret::SetPos(const KxPosition& position) {
    const POINT device = opWin ? opWin->ClientFromUser(position) : POINT{position.GetX(), position.GetY()};
    KxDataSegScope scope(opModule);
    SetCaretPos(device.x, device.y);
}

void KxCaret::SetSize(const KxSize& size) {
    // Visibility and position are read first, because Hide clears blVisible and DestroyCaret
    // discards the position.
    const int wasVisible = blVisible;
    const KxPosition position = GetPos();
    oSize = size;
    if (wasVisible)
        Hide();
    {
        KxDataSegScope scope(opModule);
        DestroyCaret();
    }
    Make();
    SetPos(position);
    if (wasVisible)
        Show();
}

unsigned short KxCaret::GetBlink() const {
    KxDataSegScope scope(opModule);
    return GetCaretBlinkTime();
}

void KxCaret::SetBlink(unsigned short milliseconds) {
    KxDataSegScope scope(opModule);
    SetCaretBlinkTime(milliseconds);
}

void KxCaret::Show() {
    blVisible = 1;
    KxDataSegScope scope(opModule);
    ShowCaret(WindowHandle());
}

void KxCaret::Hide() {
    blVisible = 0;
    KxDataSegScope scope(opModule);
    HideCaret(WindowHandle());
}
