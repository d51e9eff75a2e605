/*
 * Translates an X key symbol into a Windows virtual key. Letters, digits, keypad digits and
 * function keys are runs of consecutive values on both sides and are computed by offset; the rest
 * is looked up in a table. It keeps no state, and the caller must already have chosen between a
 * key's symbols.
 */
#include "display/x11/x11_keys.h"

#include <win/user.h>

#include <X11/keysym.h>

namespace kx::platform {

namespace {

struct KeyName {
    KeySym symbol;
    WORD vk;
};

// Left and right modifiers share one virtual key, and Meta counts as Alt. Each symbol stands here
// once, so the order of the entries does not matter.
constexpr KeyName named_keys[] = {
    {XK_BackSpace, VK_BACK},
    {XK_Tab, VK_TAB},
    {XK_ISO_Left_Tab, VK_TAB},
    {XK_Return, VK_RETURN},
    {XK_Escape, VK_ESCAPE},
    {XK_space, VK_SPACE},
    {XK_Pause, VK_PAUSE},
    {XK_Print, VK_SNAPSHOT},
    {XK_Caps_Lock, VK_CAPITAL},
    {XK_Num_Lock, VK_NUMLOCK},
    {XK_Scroll_Lock, VK_SCROLL},
    {XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, VK_SHIFT},
    {XK_Control_L, VK_CONTROL},
    {XK_Control_R, VK_CONTROL},
    {XK_Alt_L, VK_MENU},
    {XK_Alt_R, VK_MENU},
    {XK_Meta_L, VK_MENU},
    {XK_Meta_R, VK_MENU},
    {XK_Home, VK_HOME},
    {XK_End, VK_END},
    {XK_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},
    {XK_Left, VK_LEFT},
    {XK_Up, VK_UP},
    {XK_Right, VK_RIGHT},
    {XK_Down, VK_DOWN},
    {XK_Insert, VK_INSERT},
    {XK_Delete, VK_DELETE},
    // The keypad, without Num Lock
    {XK_KP_Home, VK_HOME},
    {XK_KP_End, VK_END},
    {XK_KP_Prior, VK_PRIOR},
    {XK_KP_Next, VK_NEXT},
    {XK_KP_Left, VK_LEFT},
    {XK_KP_Up, VK_UP},
    {XK_KP_Right, VK_RIGHT},
    {XK_KP_Down, VK_DOWN},
    {XK_KP_Begin, VK_CLEAR},
    {XK_KP_Insert, VK_INSERT},
    {XK_KP_Delete, VK_DELETE},
    // ... and the keys that Num Lock does not change
    {XK_KP_Enter, VK_RETURN},
    {XK_KP_Multiply, VK_MULTIPLY},
    {XK_KP_Add, VK_ADD},
    {XK_KP_Subtract, VK_SUBTRACT},
    {XK_KP_Decimal, VK_DECIMAL},
    {XK_KP_Divide, VK_DIVIDE},
    // The punctuation of the US layout
    {XK_semicolon, 0xBA},
    {XK_equal, 0xBB},
    {XK_comma, 0xBC},
    {XK_minus, 0xBD},
    {XK_period, 0xBE},
    {XK_slash, 0xBF},
    {XK_grave, 0xC0},
    {XK_bracketleft, 0xDB},
    {XK_backslash, 0xDC},
    {XK_bracketright, 0xDD},
    {XK_apostrophe, 0xDE},
};

} // namespace

WORD virtual_key_of(KeySym symbol) {
    // Virtual keys of letters are the capitals' ASCII codes: XK_c is 2 past XK_a and gives 'A' + 2
    // = 'C'. Capital symbols give the same keys.
    if (symbol >= XK_a && symbol <= XK_z)
        return WORD('A' + (symbol - XK_a));
    if (symbol >= XK_A && symbol <= XK_Z)
        return WORD('A' + (symbol - XK_A));
    if (symbol >= XK_0 && symbol <= XK_9)
        return WORD('0' + (symbol - XK_0));
    // These are the symbols that take_key picks while Num Lock is on; XK_KP_7 gives VK_NUMPAD0 +
    // 7.
    if (symbol >= XK_KP_0 && symbol <= XK_KP_9)
        return WORD(VK_NUMPAD0 + (symbol - XK_KP_0));
    if (symbol >= XK_F1 && symbol <= XK_F12)
        return WORD(VK_F1 + (symbol - XK_F1));
    for (const KeyName& key : named_keys)
        if (key.symbol == symbol)
            return key.vk;
    // take_key pushes no event for 0.
    return 0;
}

} // namespace kx::platform
