/*
 * Paints a dialog's background and, over it, the items that have no window of their own. An item
 * is converted to pixels and given its brush, font, bitmap and text colour the first time it is
 * painted; the visitor gets the locked record itself, so these results stay in the chain. While
 * `mapped` is set, later paints use the stored handles without asking the dialog again. The
 * queries change the DC's text colour along the way, and the entry function puts it back at the
 * end.
 */
#include "dialogs/dialog_paint.h"

#include "dialogs/dialog_chains.h"
#include "dialogs/windowless_items.h"
#include "paint/borders.h"
#include "paint/canvas_paint.h"
#include "paint/paint_protocol.h"
#include "paint/static_text.h"

#include <kx/zelctl/cpexports.h>

namespace zel {
namespace {

RECT rect_of(const WindowlessItem& item) {
    return RECT{item.left, item.top, item.right, item.bottom};
}

void store_rect(WindowlessItem& item, const RECT& r) {
    item.left = static_cast<SHORT>(r.left);
    item.top = static_cast<SHORT>(r.top);
    item.right = static_cast<SHORT>(r.right);
    item.bottom = static_cast<SHORT>(r.bottom);
}

// Overwrites the rectangle in place, so it may run only once per item: a second run would scale
// pixels as if they were dialog units. `mapped` guards against that.
void map_item(HWND dialog, WindowlessItem& item) {
    RECT r = rect_of(item);
    MapDialogRect(dialog, &r);
    store_rect(item, r);
}

// ----- Canvases ----------------------------------------------------------------------------------

void fix_canvas(HWND dialog, HDC hdc, WindowlessItem& item) {
    map_item(dialog, item);
    // A line has no fill, so the dialog is not asked and the brush stays 0 as in the new record.
    if (!canvas_is_line(item.style)) {
        const Painter painter{dialog,       dialog, CPCTLCOLOR_CANVAS, CPDEF_CANVAS_BRUSH,
                              std::nullopt, false,  CPKIND_CANVAS};
        // The id goes out as the low word of CPM_QUERYATTR, which lets the dialog tell one item
        // from another although all are asked for under its own window.
        item.brush = query_paint_tools(hdc, painter, item.id).brush.value();
    }
    item.mapped = 1;
}

void paint_canvas_item(HWND dialog, HDC hdc, WindowlessItem& item) {
    if (!item.mapped)
        fix_canvas(dialog, hdc, item);
    const HBRUSH brush(item.brush);
    if (brush)
        align_brush(hdc, brush, dialog, dialog);
    paint_canvas(hdc, rect_of(item), item.style, brush);
}

// ----- Statics -----------------------------------------------------------------------------------

bool is_icon(const WindowlessItem& item) {
    return (item.style & STATIC_KIND_MASK) == STATIC_ICON;
}

void fix_static(HWND dialog, HDC hdc, WindowlessItem& item) {
    map_item(dialog, item);
    const Painter painter{dialog, dialog,       CTLCOLOR_STATIC, CPDEF_STATIC_BRUSH, CPDEF_STATIC_TEXT,
                          true,   CPKIND_STATIC};
    const PaintTools tools = query_paint_tools(hdc, painter, item.id);
    item.text_colour = tools.text_colour;
    item.brush = tools.brush.value();
    item.bitmap = tools.bitmap ? tools.bitmap.value() : WORD(CPGETDEFAULT(CPDEF_STATIC_PICTURE));
    item.font = tools.font.value();
    // Without an override the text takes the dialog's own font; an icon draws no text and keeps 0.
    if (!tools.font && !is_icon(item))
        item.font = LOWORD(SendMessage(dialog, WM_GETFONT, 0, 0));
    // An icon ignores the size in the template. With a system icon width of 32, a left edge of 10
    // gives a right edge of 42.
    if (is_icon(item)) {
        item.right = static_cast<SHORT>(item.left + GetSystemMetrics(SM_CXICON));
        item.bottom = static_cast<SHORT>(item.top + GetSystemMetrics(SM_CYICON));
        item.bitmap = 0;
    }
    item.mapped = 1;
}

void paint_bitmap_static(HDC hdc, const WindowlessItem& item) {
    const HBITMAP picture(item.bitmap);
    BITMAP info{};
    // GetObject answers 0 for a handle that is no longer a bitmap, and then nothing is drawn.
    if (!picture || !GetObject(picture, sizeof info, &info))
        return;
    HDC memory = CreateCompatibleDC(hdc);
    const HGDIOBJ previous = SelectObject(memory, picture);
    POINT size{info.bmWidth, info.bmHeight};
    // The bitmap's size is in pixels, while BitBlt takes logical units of the target DC. The
    // item's own right and bottom play no part: the picture is neither stretched nor cut to them.
    DPtoLP(hdc, &size, 1);
    BitBlt(hdc, item.left, item.top, size.x, size.y, memory, 0, 0, SRCCOPY);
    // The bitmap must be out of the memory DC before that is deleted, since it is used again at
    // the next paint.
    SelectObject(memory, previous);
    DeleteDC(memory);
}

// The icon its text names, from the dialog's instance; 0xFF and a number name it by number.
HICON named_icon(HWND dialog, const char* text) {
    const HINSTANCE instance(GetWindowWord(dialog, GWW_HINSTANCE));
    const auto* bytes = reinterpret_cast<const BYTE*>(text);
    // The bytes FF 64 00 give 0x0064, icon number 100. The zero byte inside is no problem, because
    // the text was copied by size and not as a string.
    if (bytes[0] == 0xFF)
        return LoadIcon(instance, MAKEINTRESOURCE(WORD(bytes[1] | bytes[2] << 8)));
    return LoadIcon(instance, text);
}

void paint_icon_static(HWND dialog, HDC hdc, const WindowlessItem& item, const char* text) {
    const HICON icon = text ? named_icon(dialog, text) : HICON();
    if (!icon)
        return;
    const RECT r = rect_of(item);
    FillRect(hdc, &r, HBRUSH(item.brush));
    DrawIcon(hdc, item.left, item.top, icon);
}

void paint_text_static(HDC hdc, const WindowlessItem& item, const char* text) {
    // Transparent, so that the letters do not cover the fill with boxes in the background colour.
    const int previous_mode = SetBkMode(hdc, TRANSPARENT);
    const HGDIOBJ previous_font = item.font ? SelectObject(hdc, HFONT(item.font)) : HGDIOBJ();
    const RECT r = rect_of(item);
    FillRect(hdc, &r, HBRUSH(item.brush));
    draw_static_frame(hdc, r, item.style);
    // An item with no text still gets its fill and frame.
    if (text)
        draw_static_text(hdc, r, text, item.style, item.text_colour);
    if (previous_font)
        SelectObject(hdc, previous_font);
    SetBkMode(hdc, previous_mode);
}

void paint_static_item(HWND dialog, HDC hdc, WindowlessItem& item) {
    if (!item.mapped)
        fix_static(dialog, hdc, item);
    if (HBRUSH brush(item.brush); brush)
        align_brush(hdc, brush, dialog, dialog);
    const HGLOBAL text_block(item.text);
    // The lock is held until the drawing is over, because the painters use the pointer directly.
    const char* text = text_block ? static_cast<const char*>(GlobalLock(text_block)) : nullptr;
    switch (item.style & STATIC_KIND_MASK) {
    case STATIC_BITMAP:
        paint_bitmap_static(hdc, item);
        break;
    case STATIC_ICON:
        paint_icon_static(dialog, hdc, item, text);
        break;
    default:
        paint_text_static(hdc, item, text);
        break;
    }
    if (text)
        GlobalUnlock(text_block);
}

} // namespace

void paint_dialog_background(HWND dialog, HDC hdc) {
    const Painter painter{dialog,       dialog, CTLCOLOR_DLG, CPDEF_DIALOG_BRUSH,
                          std::nullopt, false,  CPKIND_DIALOG};
    // Taken before the first query, which may already change it.
    const COLORREF text_colour = GetTextColor(hdc);
    const HBRUSH brush = query_paint_tools(hdc, painter, 0).brush;
    RECT client;
    GetClientRect(dialog, &client);
    // With no brush the fill is skipped, but the border and the items are still drawn.
    if (brush) {
        align_brush(hdc, brush, dialog, dialog);
        const HGDIOBJ previous = SelectObject(hdc, brush);
        PatBlt(hdc, 0, 0, client.right, client.bottom, PATCOPY);
        SelectObject(hdc, previous);
    }
    draw_3d_border(hdc, client, 2, Relief::raised);
    // Canvases come before statics, so a text lying on a canvas is not covered by its fill.
    // Answering false keeps the walk going to the end of the chain.
    for_each_item(chain_of(dialog, ITEM_CANVAS), [&](WindowlessItem& item) {
        paint_canvas_item(dialog, hdc, item);
        return false;
    });
    for_each_item(chain_of(dialog, ITEM_STATIC), [&](WindowlessItem& item) {
        paint_static_item(dialog, hdc, item);
        return false;
    });
    SetTextColor(hdc, text_colour);
}

} // namespace zel
