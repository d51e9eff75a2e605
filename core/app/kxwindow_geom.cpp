// Geometry in the framework's conventions: window rectangles in the parent's client coordinates (the
// screen's for top-level windows) with y downwards or upwards from the bottom, and the mapping between
// client (device) points and the window's user coordinates.
#include <kx/core/app/kxwindow.h>

#include <kx/core/object/kxdiag.h>

#include <algorithm>
#include <cstdint>

namespace {

// One axis of the mapping: from device to logical units, or back. A zero divisor (an extent that
// failed its check but was stored) leaves the value unmapped.
short Mapped(int value, int fromOrigin, int fromExtent, int toOrigin, int toExtent) {
    if (fromExtent == 0)
        return static_cast<short>(value);
    // Multiplying before dividing keeps the fraction: 50 with extents 100 to 200 and zero origins
    // gives 10000 / 100 = 100, where 50 / 100 taken first would give 0.
    const std::int32_t product = std::int32_t(value - fromOrigin) * toExtent;
    // The quotient truncates towards zero, so a point mapped there and back can move: 5 with
    // extents 3 to 1 becomes 1, which comes back as 3.
    return static_cast<short>(product / fromExtent + toOrigin);
}

int ClientHeight(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return client.bottom - client.top;
}

} // namespace

// AdjustY takes y while it is still a device value, before the mapping; ClientFromUser runs the
// two steps in the opposite order, so a change to one needs its counterpart in the other.
KxPosition KxWindow::UserFromClient(int x, int y) const {
    return {Mapped(x, coViewOrgX, coViewExtX, coWinOrgX, coWinExtX),
            Mapped(AdjustY(y), coViewOrgY, coViewExtY, coWinOrgY, coWinExtY)};
}

POINT KxWindow::ClientFromUser(const KxPosition& position) const {
    return {Mapped(position.GetX(), coWinOrgX, coWinExtX, coViewOrgX, coViewExtX),
            AdjustY(Mapped(position.GetY(), coWinOrgY, coWinExtY, coViewOrgY, coViewExtY))};
}

// The mapping can swap the corners, so the edges are sorted again: with x extents 1 to -1 and zero
// origins, 10 and 30 become -10 and -30, returned as left -30 and right -10.
RECT KxWindow::UpdateArea(const KxRectangle& userRect) const {
    const POINT first = ClientFromUser(userRect.UpperLeft());
    const POINT second = ClientFromUser(userRect.LowerRight());
    return {std::min(first.x, second.x), std::min(first.y, second.y), std::max(first.x, second.x),
            std::max(first.y, second.y)};
}

void KxWindow::UpdateUserRect() {
    RECT client{};
    // Without a live handle the client rectangle stays zero and the mapping below runs on zeros.
    if (HasLiveHandle())
        GetClientRect(hWnd, &client);
    const short left = Mapped(client.left, coViewOrgX, coViewExtX, coWinOrgX, coWinExtX);
    const short right = Mapped(client.right, coViewOrgX, coViewExtX, coWinOrgX, coWinExtX);
    const short top = Mapped(client.top, coViewOrgY, coViewExtY, coWinOrgY, coWinExtY);
    const short bottom = Mapped(client.bottom, coViewOrgY, coViewExtY, coWinOrgY, coWinExtY);
    if (IsTopDown()) {
        SetUserRect({left, top, right, bottom});
    } else {
        // y runs from 0 at the bottom of the client area to its logical height at the top.
        const short height = static_cast<short>(bottom > top ? bottom - top : top - bottom);
        // The distance between the mapped edges serves as height, whichever is larger: 200 device
        // units with view extent 2 and window extent 1 map to 0 and 100, so y runs from 100 down
        // to 0.
        SetUserRect({left, height, right, 0});
    }
}

int KxWindow::WindowsY(int y) const {
    // The default marker is a request to Windows, not a coordinate; flipping it would turn it into
    // an ordinary position.
    if (IsTopDown() || y == KX_DEFAULT_EXTENT)
        return y;
    // A child flips against its parent: with a user height of 300, y 40 becomes 260. Without a
    // parent object the parent handle's client height serves, and a child with neither falls
    // through to the screen height.
    if (lStyle & WS_CHILD) {
        if (opPrnt)
            return opPrnt->GetUserHeight() - y;
        if (hWnd)
            return ClientHeight(GetParent(hWnd)) - y;
    }
    return KxGetScreenHeight() - y;
}

KxRectangle KxWindow::GetWindowRect(int client) {
    if (!HasLiveHandle())
        return client ? KxRectangle() : oWindowRect;
    RECT r;
    // Both branches leave screen coordinates in r, so the child and orientation steps below serve
    // either rectangle.
    if (client) {
        GetClientRect(hWnd, &r);
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        ClientToScreen(hWnd, &corners[0]);
        ClientToScreen(hWnd, &corners[1]);
        r = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    } else {
        ::GetWindowRect(hWnd, &r);
    }
    const bool child = (GetStyle() & WS_CHILD) != 0;
    if (child) {
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        ScreenToClient(GetParent(hWnd), &corners[0]);
        ScreenToClient(GetParent(hWnd), &corners[1]);
        r = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    if (!IsTopDown()) {
        const int height = child ? ClientHeight(GetParent(hWnd)) : KxGetScreenHeight();
        // In a parent 600 high, edges 100 and 250 become 500 and 350: the top is then the larger
        // value.
        r.top = height - r.top;
        r.bottom = height - r.bottom;
    }
    const KxRectangle result(static_cast<short>(r.left), static_cast<short>(r.top),
                             static_cast<short>(r.right), static_cast<short>(r.bottom));
    // The outer rectangle is remembered because CreateWindowOfClass and the calls without a live
    // handle start from it; a client rectangle would spoil that place.
    if (!client)
        oWindowRect = result;
    return result;
}

int KxWindow::SetWindowRect(const KxRectangle& rectangle) {
    // Stored before the handle check, so a place set ahead of creation is kept although the call
    // returns 0.
    oWindowRect = rectangle;
    if (!HasLiveHandle())
        return 0;
    // The result is dropped; the call stands before WindowsY, which reads lStyle to choose the
    // height it flips against.
    GetStyle();
    return MoveWindow(hWnd, rectangle.GetLeft(), WindowsY(rectangle.GetTop()), rectangle.Width(),
                      rectangle.Height(), TRUE);
}

KxPosition KxWindow::GetPos() {
    const KxRectangle r = GetWindowRect(0);
    return {r.GetLeft(), IsTopDown() ? r.GetTop() : r.GetBottom()};
}

void KxWindow::SetPos(const KxPosition& position) {
    KxRectangle r = GetWindowRect(0);
    // The position is the corner nearest the origin of y, as in GetPos. Shifting by the difference
    // moves both corners and so keeps the size.
    const short edge = IsTopDown() ? r.GetTop() : r.GetBottom();
    r.Offset(KxPosition(static_cast<short>(position.GetX() - r.GetLeft()),
                        static_cast<short>(position.GetY() - edge)));
    SetWindowRect(r);
}

KxSize KxWindow::GetSize() {
    const KxRectangle r = GetWindowRect(0);
    return {r.Width(), r.Height()};
}

void KxWindow::SetSize(const KxSize& size) {
    KxRectangle r = GetWindowRect(0);
    r.SetRight(static_cast<short>(r.GetLeft() + size.GetWidth()));
    // The corner GetPos reports stays fixed, so a bottom-up window grows upwards: bottom 100 with
    // height 50 puts the top at 150.
    if (IsTopDown())
        r.SetBottom(static_cast<short>(r.GetTop() + size.GetHeight()));
    else
        r.SetTop(static_cast<short>(r.GetBottom() + size.GetHeight()));
    SetWindowRect(r);
}

KxPosition KxWindow::GetUserPos() {
    return HasLiveHandle() ? GetWindowRect(1).Origin() : KxPosition();
}
