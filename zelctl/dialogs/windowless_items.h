// The windowless items of a dialog: one movable global block per item, chained from the first,
// which also knows the last for appending. A dialog keeps its canvases and its statics in two
// chains, as its properties "FPCANVAS" and "FPSTATIC".
#pragma once

#include <windows.h>

#include <functional>

namespace zel {

enum : WORD { ITEM_CANVAS = 1, ITEM_STATIC = 2 };

struct WindowlessItem {
    WORD kind;
    SHORT left, top, right, bottom; // dialog units until the first paint maps them to pixels
    WORD mapped;                    // the rectangle is in pixels and the tools are fixed
    DWORD style;
    WORD id;
    WORD text; // global block of the text (statics); 0 when empty
    WORD bitmap;
    WORD brush;
    WORD font;
    DWORD text_colour;
    WORD last; // first record only
    WORD next;
};

// Appends a copy of the item to the chain whose first record is `first` (0 for an empty chain).
// False when no block can be had; the chain is then unchanged.
bool append_item(HGLOBAL& first, const WindowlessItem& item);
// Frees every record and its text.
void free_chain(HGLOBAL first);
// Each record in chain order, locked while the visitor runs; a visitor answering true stops the walk.
void for_each_item(HGLOBAL first, const std::function<bool(WindowlessItem&)>& visit);

// A copy of a text in a global block; 0 for an empty text. The text is `size` bytes and gets a zero.
HGLOBAL copy_text(const BYTE* text, std::size_t size);

} // namespace zel
