// What CPDLGPROC draws on WM_ERASEBKGND: the grey raised background, then the windowless
// canvases and statics in chain order.
#pragma once

#include <windows.h>

namespace zel {

void paint_dialog_background(HWND dialog, HDC hdc);

} // namespace zel
