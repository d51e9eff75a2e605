/*
 * Loads a stock or resource cursor and gives access to the system's mouse position, display count
 * and clipping area. Those three are shared by the whole system, so changes outlast the object.
 * Positions pass through ScreenY, which turns y over unless the module's devices are top-down.
 */
#include <kx/core/app/kxcursor.h>

#include <kx/core/app/kxmodule.h>
#include <kx/core/gfx/kxdispdev.h>
#include <kx/core/object/kxdiag.h>
#include <kx/core/object/kxrect.h>
#include <kx/core/object/kxrectangle.h>
#include <kx/core/object/kxresid.h>

namespace {

// The Windows cursors of the stock types 1 to 7.
constexpr WORD stock_cursors[] = {32512, 32513, 32514, 32515, 32516, 32640, 32641};

} // namespace

KxCursor::KxCursor(unsigned short type, KxModule* module) : KxDispObject(KX_TYPE_CURSOR, module) {
    unsigned short shown = type;
    // The check keeps the table index in range: type 3 reads entry 2, and type 9 is replaced by 1,
    // which reads entry 0.
    if (type < KX_ARROW_CURSOR || type > KX_ICON_CURSOR) {
        DispObjectMsg("Invalid cursor type:  %d", type);
        shown = KX_ARROW_CURSOR;
    }
    // A null instance makes LoadCursor look among the system's own cursors.
    hHandle = LoadCursor(HINSTANCE(), MAKEINTRESOURCE(stock_cursors[shown - 1])).value();
    if (!hHandle)
        DispObjectMsg("Unable to load stock cursor type %d", type);
}

KxCursor::KxCursor(const KxResID& id, KxModule* module) : KxDispObject(KX_TYPE_CURSOR, module) {
    hHandle = LoadCursor(id.GetInstance(module), id.GetResID()).value();
    blFromRes = 1;
    if (!hHandle)
        DispObjectMsg("Unable to load cursor %s", id.GetResName());
}

KxCursor::KxCursor() : KxDispObject(KX_TYPE_CURSOR, nullptr) {}

KxCursor::~KxCursor() {
    if (blFromRes && hHandle && !(bFlags & KX_DISP_HANDLE_NOT_OWNED))
        FreeResource(HGLOBAL(hHandle));
    blFromRes = 0;
}

// The cursor is displayed while the count is 0 or more, so two calls of Hide need two of Show.
int KxCursor::Show() {
    return ShowCursor(TRUE);
}

int KxCursor::Hide() {
    return ShowCursor(FALSE);
}

int KxCursor::ScreenY(int y) const {
    const bool topDown = opModule && (opModule->GetDevFlags() & KX_DEV_TOP_DOWN);
    // On a screen 480 high, y 100 becomes 380, and 380 becomes 100 again. Without a module, y
    // counts upwards.
    return topDown ? y : KxGetScreenHeight() - y;
}

KxPosition KxCursor::GetPos() const {
    POINT p{};
    GetCursorPos(&p);
    return KxPosition(static_cast<short>(p.x), static_cast<short>(ScreenY(p.y)));
}

void KxCursor::SetPos(KxPosition position) {
    SetCursorPos(position.GetX(), ScreenY(position.GetY()));
}

KxSize KxCursor::GetSize() const {
    return KxSize(static_cast<short>(GetSystemMetrics(SM_CXCURSOR)),
                  static_cast<short>(GetSystemMetrics(SM_CYCURSOR)));
}

void KxCursor::Confine(const KxRectangle& rectangle) {
    const bool topDown = opModule && (opModule->GetDevFlags() & KX_DEV_TOP_DOWN);
    // ClipCursor expects top-down screen coordinates, so the rectangle is converted with the same
    // orientation test as ScreenY.
    const KxRect rect(rectangle, topDown ? 1 : 0, static_cast<short>(KxGetScreenHeight()));
    ClipCursor(&rect);
}

void KxCursor::Unconfine() {
    ClipCursor(nullptr);
}
