// The sketch program's window: shapes drawn by dragging with the left button, removed with the right
// one, chosen and saved from the keyboard.
#pragma once

#include "drawing.h"

#include <kxextra.h>

class SketchWindow : public KxMainWindow {
public:
    // The kinds of shape the left button draws.
    enum Tool : char { LINE = 'L', BOX = 'B', ELLIPSE = 'E', CIRCLE = 'C', PIE = 'P', TEXT = 'T' };

    SketchWindow(KxApplication* app, const char* path);

    Drawing& GetDrawing() { return oDrawing; }

    LONG Paint(KxEvent* event) override;
    LONG MouseDown(KxEvent* event) override;
    LONG MouseUp(KxEvent* event) override;
    // L, B, E, C, P and T choose the tool, F switches filling on and off.
    LONG CharKey(KxEvent* event) override;
    // Ctrl+Z undoes, Ctrl+S saves, Ctrl+O opens the file again, Escape closes.
    LONG KeyDown(KxEvent* event) override;
    LONG Destroyed(KxEvent* event) override;

private:
    // A new shape of the current tool from one corner to the other, with a pen and brush of its own.
    KxGraphicObject* MakeShape(const KxPosition& from, const KxPosition& to);
    void Report(const char* format, const char* detail);

    Drawing oDrawing;
    const char* cpPath;
    char cTool = BOX;
    bool blFilled = false;
    bool blDragging = false;
    KxPosition oStart;
    unsigned short wNextID = 1;
};
