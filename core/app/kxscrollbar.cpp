/*
 * Makes, places and drives two sorts of scroll bar through one class: child windows, and the
 * standard bars that Windows draws as part of the parent. ScrollTarget turns the bar type into the
 * window handle and bar code of Windows' scroll calls, and the thumb, range and visibility methods
 * go through it. The style and edge constructors create control types at once, while a parent's
 * own bars never get a window there. RePos works out the rectangle along the parent's edge and
 * runs before Create in the edge constructor.
 */
#include <kx/core/app/kxscrollbar.h>

#include <kx/core/app/kxwinref.h>

namespace {

const KxPosition no_position(0, 0);
const KxSize no_size(0, 0);
constexpr DWORD vertical_control = WS_CHILD | WS_VISIBLE | SBS_VERT;
constexpr DWORD horizontal_control = WS_CHILD | WS_VISIBLE | SBS_HORZ;

} // namespace

// ----- KxScrollBar -------------------------------------------------------------------------------

KxScrollBar::KxScrollBar(KxResID& id, KxDialog* dialog, unsigned short barType, KxApplication* app)
    : KxControlWindow(id, dialog, KX_TYPE_SCROLLBAR, app), bType(static_cast<unsigned char>(barType)) {}

KxScrollBar::KxScrollBar(DWORD style, unsigned short id, KxWindow* parent, const KxPosition& position,
                         const KxSize& size, unsigned short barType, KxApplication* app)
    : KxControlWindow(style, id, parent, position, size, KX_TYPE_SCROLLBAR, app),
      bType(static_cast<unsigned char>(barType)) {
    // The parent's own bars stop here: Windows already has them as part of the parent, so a child
    // window would be a second bar.
    if (IsControlType())
        Create("");
}

KxScrollBar::KxScrollBar(unsigned short id, KxWindow* parent, unsigned short barType, DWORD style,
                         int bothBars, KxApplication* app)
    : KxControlWindow(style, id, parent, no_position, no_size, KX_TYPE_SCROLLBAR, app),
      bType(static_cast<unsigned char>(barType)), bBothBars(bothBars ? 1 : 0) {
    if (!IsControlType())
        return;
    // The base was given an empty position and size, so the edge rectangle has to be set before
    // the window is made.
    RePos();
    Create("");
}

KxScrollBar::~KxScrollBar() = default;

void KxScrollBar::Display(const char* prefix) {
    DispObjectMsg("%sbType=%d, iPageSize=%d, iLineSize=%d, bBothBars=%d.", prefix ? prefix : "", bType,
                  iPageSize, iLineSize, bBothBars);
}

bool KxScrollBar::IsControlType() const {
    return bType == KX_BAR_VERT || bType == KX_BAR_HORIZ || bType == KX_BAR_SIZE_BOX;
}

// A size box takes the default branch and gets false with both outputs untouched. Show and Hide
// rely on this: their bar code stays SB_CTL.
bool KxScrollBar::ScrollTarget(HWND& window, int& bar) const {
    switch (bType) {
    case KX_BAR_WINDOW_VERT:
    case KX_BAR_WINDOW_HORIZ:
        window = KxWindowHandle(opPrnt);
        bar = bType == KX_BAR_WINDOW_VERT ? SB_VERT : SB_HORZ;
        break;
    case KX_BAR_VERT:
    case KX_BAR_HORIZ:
        window = hWnd;
        bar = SB_CTL;
        break;
    default:
        return false;
    }
    // A control that is not created yet has a null handle, and IsWindow turns down a handle whose
    // window is gone.
    return window && IsWindow(window);
}

std::int32_t KxScrollBar::GetThumbPos() {
    HWND window;
    int bar = 0;
    if (!ScrollTarget(window, bar))
        return 0;
    // Read as a signed 16-bit number, so 0xFFFF comes back as -1.
    return static_cast<SHORT>(GetScrollPos(window, bar));
}

int KxScrollBar::SetThumbPos(std::int32_t position) {
    HWND window;
    int bar = 0;
    if (!ScrollTarget(window, bar))
        return 0;
    // The low word is taken as signed: 40000 is set as -25536, and 65536 as 0.
    return SetScrollPos(window, bar, static_cast<SHORT>(position & 0xFFFF), TRUE);
}

// Without a target the limits stay 0 and 0.
KxLimits KxScrollBar::GetRange() {
    HWND window;
    int bar = 0;
    int low = 0, high = 0;
    if (ScrollTarget(window, bar))
        GetScrollRange(window, bar, &low, &high);
    return KxLimits(low, high);
}

// The result is 0 with or without a target.
int KxScrollBar::SetRange(const KxLimits& range) {
    HWND window;
    int bar = 0;
    if (ScrollTarget(window, bar))
        SetScrollRange(window, bar, range.GetLow(), range.GetHigh(), TRUE);
    return 0;
}

int KxScrollBar::Show(KxShowCommand) {
    HWND window;
    int bar = SB_CTL;
    // A size box has no thumb or range, so ScrollTarget refuses it, yet it can be shown. The
    // second test fills in its own window, and a null handle skips the call.
    if (ScrollTarget(window, bar) || (bType == KX_BAR_SIZE_BOX && (window = hWnd)))
        ShowScrollBar(window, bar, TRUE);
    return 0;
}

int KxScrollBar::Hide() {
    HWND window;
    int bar = SB_CTL;
    if (ScrollTarget(window, bar) || (bType == KX_BAR_SIZE_BOX && (window = hWnd)))
        ShowScrollBar(window, bar, FALSE);
    return 0;
}

// Starts from the parent's whole user rectangle and pulls in the sides that the bar type does not
// use. It depends on the parent's current size, so it has to be called again when that changes.
void KxScrollBar::RePos() {
    if (!IsControlType() || !opPrnt)
        return;
    const int width = GetSystemMetrics(SM_CXVSCROLL), height = GetSystemMetrics(SM_CYHSCROLL);
    // Towards the inside of the parent from its bottom edge: down the screen for top-down parents.
    const int up = opPrnt->IsTopDown() ? -1 : 1;
    const KxRectangle user = opPrnt->GetUserRect();
    int left = user.GetLeft(), top = user.GetTop(), right = user.GetRight(), bottom = user.GetBottom();
    switch (bType) {
    case KX_BAR_VERT:
        left = right - width;
        // Leaves the corner free for the horizontal bar. With a top-down parent, a bottom of 200
        // and a height of 17, this bar ends at 200 - 16 = 184, one unit past the 183 where the
        // horizontal bar begins.
        if (bBothBars)
            bottom += up * (height - 1);
        break;
    case KX_BAR_HORIZ:
        top = bottom + up * height;
        // The same one-unit overlap sideways: with a right edge of 300 and a width of 17, the bar
        // ends at 284 and the vertical one begins at 283.
        if (bBothBars)
            right -= width - 1;
        break;
    default:
        // The size box fills just the corner, one bar width wide and one bar height high.
        left = right - width;
        top = bottom + up * height;
        break;
    }
    // The bar's own orientation may differ from its parent's.
    if (IsTopDown() != opPrnt->IsTopDown()) {
        // Mirrors the vertical coordinates: in a parent 200 high, a top of 183 becomes 17 and a
        // bottom of 200 becomes 0. Left and right are the same in both orientations.
        top = opPrnt->GetUserHeight() - top;
        bottom = opPrnt->GetUserHeight() - bottom;
    }
    SetWindowRect(KxRectangle(static_cast<short>(left), static_cast<short>(top), static_cast<short>(right),
                              static_cast<short>(bottom)));
}

// ----- KxVertScrollBar and KxHorizScrollBar -------------------------------------------------------

KxVertScrollBar::KxVertScrollBar(KxResID& id, KxDialog* dialog, KxApplication* app)
    : KxScrollBar(id, dialog, KX_BAR_VERT, app) {
    SetType(KX_TYPE_VERTSCROLLBAR);
}

KxVertScrollBar::KxVertScrollBar(unsigned short id, KxWindow* parent, const KxPosition& position,
                                 const KxSize& size, KxApplication* app)
    : KxScrollBar(vertical_control, id, parent, position, size, KX_BAR_VERT, app) {
    SetType(KX_TYPE_VERTSCROLLBAR);
}

KxVertScrollBar::KxVertScrollBar(unsigned short id, KxWindow* parent, int bothBars, KxApplication* app)
    : KxScrollBar(id, parent, KX_BAR_VERT, vertical_control | SBS_RIGHTALIGN, bothBars, app) {
    // Set after the base constructor, which has already created the control under the general
    // scroll bar type.
    SetType(KX_TYPE_VERTSCROLLBAR);
}

KxVertScrollBar::KxVertScrollBar(KxWindow* parent, KxApplication* app)
    : KxScrollBar(0, 0, parent, no_position, no_size, KX_BAR_WINDOW_VERT, app) {
    // Style and identifier are 0 and the rectangle is empty because no control is created for this
    // bar type.
    SetType(KX_TYPE_VERTSCROLLBAR);
}

KxVertScrollBar::~KxVertScrollBar() = default;

int KxVertScrollBar::GetWidth() {
    // The parent's own bar has no window to measure, so the system's standard width stands in.
    if (bType == KX_BAR_WINDOW_VERT)
        return GetSystemMetrics(SM_CXVSCROLL);
    return GetWindowRect(0).Width();
}

KxHorizScrollBar::KxHorizScrollBar(KxResID& id, KxDialog* dialog, KxApplication* app)
    : KxScrollBar(id, dialog, KX_BAR_HORIZ, app) {
    SetType(KX_TYPE_HORIZSCROLLBAR);
}

KxHorizScrollBar::KxHorizScrollBar(unsigned short id, KxWindow* parent, const KxPosition& position,
                                   const KxSize& size, KxApplication* app)
    : KxScrollBar(horizontal_control, id, parent, position, size, KX_BAR_HORIZ, app) {
    SetType(KX_TYPE_HORIZSCROLLBAR);
}

KxHorizScrollBar::KxHorizScrollBar(unsigned short id, KxWindow* parent, int bothBars, KxApplication* app)
    : KxScrollBar(id, parent, KX_BAR_HORIZ, horizontal_control | SBS_BOTTOMALIGN, bothBars, app) {
    SetType(KX_TYPE_HORIZSCROLLBAR);
}

KxHorizScrollBar::KxHorizScrollBar(KxWindow* parent, KxApplication* app)
    : KxScrollBar(0, 0, parent, no_position, no_size, KX_BAR_WINDOW_HORIZ, app) {
    SetType(KX_TYPE_HORIZSCROLLBAR);
}

KxHorizScrollBar::~KxHorizScrollBar() = default;

int KxHorizScrollBar::GetHeight() {
    // As for the vertical bar's width, the system metric replaces a window that does not exist.
    if (bType == KX_BAR_WINDOW_HORIZ)
        return GetSystemMetrics(SM_CYHSCROLL);
    return GetWindowRect(0).Height();
}
