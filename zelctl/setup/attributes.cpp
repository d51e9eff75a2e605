/*
 * Lets callers leave drawing values for a window that are collected once. create_attributes
 * attaches a global memory block to the window as a property, and free_attributes detaches it. The
 * CPSET functions and CPACKCTLCOLOR write words into the block; take_overrides and
 * CPGETACKCTLCOLOR read words and zero them. They all reach it through with_block, so without a
 * block a write returns FALSE and a read gives empty values.
 */
#include "setup/attributes.h"

#include <kx/zelctl/cpexports.h>

namespace zel {
namespace {

constexpr const char* property = "ATTR";

// Six 16-bit words, as the block is laid out.
struct AttributeBlock {
    WORD bitmap;
    WORD font;
    WORD colour_low;
    WORD colour_high;
    WORD brush;
    WORD acknowledged;
};

// Runs the change on the window's block; false without one.
template <class Change> bool with_block(HWND window, Change change) {
    HGLOBAL block(GetProp(window, property).value());
    auto* words = block ? static_cast<AttributeBlock*>(GlobalLock(block)) : nullptr;
    if (!words)
        return false;
    change(*words);
    GlobalUnlock(block);
    return true;
}

// Copies the word before clearing it, so a second take with no store in between yields a value
// made from 0.
template <class Value> Value take(WORD& word) {
    Value value(word);
    word = 0;
    return value;
}

} // namespace

void create_attributes(HWND window) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(AttributeBlock));
    if (!block)
        return;
    SetProp(window, property, HANDLE(block.value()));
    CPREGISTERDEFAULTS();
}

void free_attributes(HWND window) {
    // Detaching first leaves no property naming freed memory, and a second call finds nothing, so
    // the defaults are released only once.
    HGLOBAL block(RemoveProp(window, property).value());
    if (!block)
        return;
    GlobalFree(block);
    CPRELEASEDEFAULTS();
}

Overrides take_overrides(HWND window) {
    Overrides taken{HBITMAP(), HFONT(), CP_NO_COLOR, HBRUSH()};
    with_block(window, [&](AttributeBlock& words) {
        taken.bitmap = take<HBITMAP>(words.bitmap);
        taken.font = take<HFONT>(words.font);
        taken.text_colour = MAKELONG(take<WORD>(words.colour_low), take<WORD>(words.colour_high));
        taken.brush = take<HBRUSH>(words.brush);
    });
    return taken;
}

} // namespace zel

using zel::AttributeBlock;
using zel::with_block;

BOOL CPSETCTLFONT(HWND window, HFONT font, DWORD textColor) {
    return with_block(window, [&](AttributeBlock& words) {
        words.font = font.value();
        // The colour is split in two: 0x00FF8040 is stored as 0x8040 and 0x00FF, and
        // take_overrides joins the halves again.
        words.colour_low = LOWORD(textColor);
        words.colour_high = HIWORD(textColor);
    });
}

BOOL CPSETCTLBITMAP(HWND window, HBITMAP bitmap) {
    return with_block(window, [&](AttributeBlock& words) { words.bitmap = bitmap.value(); });
}

BOOL CPSETCTLBRUSH(HWND window, HBRUSH brush) {
    return with_block(window, [&](AttributeBlock& words) { words.brush = brush.value(); });
}

BOOL CPACKCTLCOLOR(HWND window) {
    return with_block(window, [](AttributeBlock& words) { words.acknowledged = 1; });
}

BOOL CPGETACKCTLCOLOR(HWND window) {
    BOOL acknowledged = FALSE;
    with_block(window, [&](AttributeBlock& words) { acknowledged = zel::take<WORD>(words.acknowledged); });
    return acknowledged;
}
