/*
 * Turns mouse and key messages into changes of the drawing and repaints after them. A left press
 * records the start of a drag, and the release has MakeShape build a shape from the two points,
 * which the drawing then owns; a right press removes a shape. Typed characters set the tool and
 * the fill flag that the next shape and the status line use, while Ctrl combinations reach the
 * drawing's undo, save and open.
 */
#include "sketch_window.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

const char* ToolName(char tool) {
    switch (tool) {
    case SketchWindow::LINE:
        return "line";
    case SketchWindow::ELLIPSE:
        return "ellipse";
    case SketchWindow::CIRCLE:
        return "circle";
    case SketchWindow::PIE:
        return "pie";
    case SketchWindow::TEXT:
        return "text";
    default:
        return "box";
    }
}

} // namespace

// Only the pointer is kept, so the path string must outlive the window.
SketchWindow::SketchWindow(KxApplication* app, const char* path) : KxMainWindow(app), cpPath(path) {}

LONG SketchWindow::Paint(KxEvent*) {
    oDrawing.Shapes().Draw(this);
    FrmtPosStr(KxPosition(4, static_cast<short>(GetUserHeight() - 18)), "%s%s, %d shapes", ToolName(cTool),
               blFilled ? " (filled)" : "", oDrawing.Count());
    return 0;
}

LONG SketchWindow::MouseDown(KxEvent* event) {
    if (event->GetMsg() == WM_RBUTTONDOWN) {
        if (oDrawing.RemoveAt(event->GetPos()))
            RePaint(0);
        return 0;
    }
    if (event->GetMsg() == WM_LBUTTONDOWN) {
        oStart = event->GetPos();
        blDragging = true;
    }
    return 0;
}

LONG SketchWindow::MouseUp(KxEvent* event) {
    // A release counts only after a left press seen by this window.
    if (event->GetMsg() != WM_LBUTTONUP || !blDragging)
        return 0;
    blDragging = false;
    if (KxGraphicObject* shape = MakeShape(oStart, event->GetPos())) {
        oDrawing.Add(shape);
        RePaint(0);
    }
    return 0;
}

KxGraphicObject* SketchWindow::MakeShape(const KxPosition& from, const KxPosition& to) {
    const unsigned short id = wNextID++;
    // Text comes before the check for an empty drag, so a plain click places it too.
    if (cTool == TEXT)
        return new KxTextGraphic(id, to, KxSize(60, 16), "Text");
    const KxSize drag = to.Diff(from);
    if (drag.GetWidth() == 0 && drag.GetHeight() == 0)
        return nullptr;
    // Made after the last exit without a shape, so no pen is left without an owner.
    auto* pen = new KxPen(KX_SOLID_LINE, 1, KX_BLACK, GetApp());
    // A line keeps the signed drag, which carries its direction.
    if (cTool == LINE)
        return new KxLineGraphic(id, from, drag, pen);
    // The other shapes take the rectangle between the two corners, whichever way the mouse went.
    const KxPosition corner(std::min(from.GetX(), to.GetX()), std::min(from.GetY(), to.GetY()));
    // Dragging from (100, 80) to (40, 120) gives the corner (40, 80) and a size of 60 by 40.
    const KxSize size(static_cast<short>(std::abs(drag.GetWidth())),
                      static_cast<short>(std::abs(drag.GetHeight())));
    auto* brush = new KxBrush(KxColor(KX_RED), KX_SOLID_HATCH, GetApp());
    KxDrawGraphic* shape = nullptr;
    switch (cTool) {
    case ELLIPSE:
        shape = new KxEllipseGraphic(id, corner, size, pen, brush);
        break;
    case CIRCLE:
        shape = new KxCircleGraphic(id, corner, size, pen, brush);
        break;
    case PIE: // a quarter cut out towards the top right
        // For a 60 by 40 rectangle at (40, 80) the two points are (70, 80) and (100, 100), the
        // middles of the top and right edges.
        shape = new KxPieGraphic(
            id, corner, size,
            KxPosition(static_cast<short>(corner.GetX() + size.GetWidth() / 2), corner.GetY()),
            KxPosition(static_cast<short>(corner.GetX() + size.GetWidth()),
                       static_cast<short>(corner.GetY() + size.GetHeight() / 2)),
            pen, brush);
        break;
    default:
        shape = new KxBoxGraphic(id, corner, size, pen, brush);
        break;
    }
    shape->SetFill(blFilled);
    return shape;
}

LONG SketchWindow::CharKey(KxEvent* event) {
    // toupper is undefined for negative values other than EOF, hence the step through unsigned
    // char.
    const char key = static_cast<char>(std::toupper(static_cast<unsigned char>(event->GetChar())));
    if (key == 'F')
        blFilled = !blFilled;
    else if (std::strchr("LBECPT", key))
        cTool = key;
    else
        return 0;
    RePaint(0);
    return 0;
}

LONG SketchWindow::KeyDown(KxEvent* event) {
    const unsigned short key = event->GetKeycode();
    if (key == VK_ESCAPE)
        return Close(0);
    // GetKeyState is negative while the key is down, so without Ctrl the key goes to the base
    // class.
    if (GetKeyState(VK_CONTROL) >= 0)
        return KxMainWindow::KeyDown(event);
    if (key == 'Z' && oDrawing.Undo())
        RePaint(0);
    else if (key == 'S' && !oDrawing.Save(cpPath))
        Report("Cannot save the drawing to %s.", cpPath);
    else if (key == 'O') {
        if (oDrawing.Open(cpPath))
            RePaint(0);
        else
            Report("Cannot open the drawing %s.", cpPath);
    }
    return 0;
}

// The format must hold exactly one %s, which takes detail.
void SketchWindow::Report(const char* format, const char* detail) {
    char text[256];
    KxFrmtStrN(text, sizeof text, format, detail);
    KxMsgBox box(text, nullptr, MB_OK | MB_ICONEXCLAMATION, this, GetApp());
}

LONG SketchWindow::Destroyed(KxEvent*) {
    StopApp(0);
    return 0;
}
