// The window's own standard scroll bars as bar objects.
#include <kx/core/app/kxwindow.h>

#include <kx/core/app/kxscrollbar.h>

namespace {

// A null pointer or a bar of another type, such as a scroll bar control, is not the window's own
// bar.
bool IsWindowBar(const KxScrollBar* bar, unsigned char type) {
    return bar && bar->GetBarType() == type;
}

} // namespace

void KxWindow::ShowOwnBar(int bar, bool show) {
    if (!HasLiveHandle())
        return;
    // SB_BOTH is used for showing only; hiding touches just the bar asked for, so the other one
    // stays.
    const bool both = show && IsWindowBar(opVertScrollBar, KX_BAR_WINDOW_VERT) &&
                      IsWindowBar(opHorizScrollBar, KX_BAR_WINDOW_HORIZ);
    ShowScrollBar(hWnd, both ? SB_BOTH : bar, show ? TRUE : FALSE);
}

KxVertScrollBar* KxWindow::SetVertScrollBar(KxVertScrollBar* bar) {
    KxVertScrollBar* previous = opVertScrollBar;
    opVertScrollBar = bar;
    // Cleared on each attachment, so GetVertScrollBar must set it after calling this method, not
    // before. The previous bar is only returned, never deleted here.
    blOwnVertBar = false;
    const bool own = IsWindowBar(bar, KX_BAR_WINDOW_VERT);
    if (own)
        lStyle |= WS_VSCROLL;
    ShowOwnBar(SB_VERT, own);
    return previous;
}

KxHorizScrollBar* KxWindow::SetHorizScrollBar(KxHorizScrollBar* bar) {
    KxHorizScrollBar* previous = opHorizScrollBar;
    opHorizScrollBar = bar;
    blOwnHorizBar = false;
    const bool own = IsWindowBar(bar, KX_BAR_WINDOW_HORIZ);
    if (own)
        lStyle |= WS_HSCROLL;
    ShowOwnBar(SB_HORZ, own);
    return previous;
}

KxVertScrollBar* KxWindow::GetVertScrollBar() {
    if (!opVertScrollBar) {
        SetVertScrollBar(new KxVertScrollBar(this, opApp));
        blOwnVertBar = true;
    }
    return opVertScrollBar;
}

KxHorizScrollBar* KxWindow::GetHorizScrollBar() {
    if (!opHorizScrollBar) {
        SetHorizScrollBar(new KxHorizScrollBar(this, opApp));
        blOwnHorizBar = true;
    }
    return opHorizScrollBar;
}

// Attaching null first hides the bar and removes the window's pointer to it; the returned object
// is then deleted. Bars a caller attached are left to that caller.
void KxWindow::DeleteOwnBars() {
    if (blOwnVertBar)
        delete SetVertScrollBar(nullptr);
    if (blOwnHorizBar)
        delete SetHorizScrollBar(nullptr);
}
