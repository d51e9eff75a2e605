/*
 * Keeps the session's key state and translates between virtual keys, scan codes and characters.
 * character_of_key depends on the down and toggle bits in `keys`, while key_of_character works the
 * other way without looking at any state. Both read the same digit and punctuation tables, so a
 * change to a table affects both directions. Among the API functions at the end, GetAsyncKeyState
 * alone uses `async`, and reading it there also changes it.
 */
#include "entry_points.h"
#include "kernel/session.h"
#include "user/keyboard_state.h"
#include "user/keyboard_translation.h"

#include <win/user.h>

#include <cstring>

namespace kx::platform {

KeyboardState& keyboard_state() {
    return session_local<KeyboardState>();
}

BYTE scan_code_of(WORD vk) {
    static const char letters[] = "\x1E\x30\x2E\x20\x12\x21\x22\x23\x17\x24\x25\x26\x32\x31\x18\x19\x10\x13"
                                  "\x1F\x14\x16\x2F\x11\x2D\x15\x2C";
    // Letters need a table because their scan codes do not follow the alphabet.
    if (vk >= 'A' && vk <= 'Z')
        return static_cast<BYTE>(letters[vk - 'A']);
    // The digits 1 to 9 run in sequence, so '3' gives 0x04; '0' comes after '9' on the keyboard
    // and has its own entry below.
    if (vk >= '1' && vk <= '9')
        return static_cast<BYTE>(0x02 + (vk - '1'));
    // F10 ends this run at 0x44; F11 and F12 lie outside it and are in the table.
    if (vk >= VK_F1 && vk <= VK_F10)
        return static_cast<BYTE>(0x3B + (vk - VK_F1));
    struct Code {
        WORD vk;
        BYTE scan;
    };
    static const Code codes[] = {
        {'0', 0x0B},        {VK_ESCAPE, 0x01}, {VK_BACK, 0x0E}, {VK_TAB, 0x0F},   {VK_RETURN, 0x1C},
        {VK_CONTROL, 0x1D}, {VK_SHIFT, 0x2A},  {VK_MENU, 0x38}, {VK_SPACE, 0x39}, {VK_CAPITAL, 0x3A},
        {VK_F11, 0x57},     {VK_F12, 0x58},    {VK_HOME, 0x47}, {VK_UP, 0x48},    {VK_PRIOR, 0x49},
        {VK_LEFT, 0x4B},    {VK_RIGHT, 0x4D},  {VK_END, 0x4F},  {VK_DOWN, 0x50},  {VK_NEXT, 0x51},
        {VK_INSERT, 0x52},  {VK_DELETE, 0x53}, {0xBA, 0x27},    {0xBB, 0x0D},     {0xBC, 0x33},
        {0xBD, 0x0C},       {0xBE, 0x34},      {0xBF, 0x35},    {0xC0, 0x29},     {0xDB, 0x1A},
        {0xDC, 0x2B},       {0xDD, 0x1B},      {0xDE, 0x28},
    };
    for (const Code& c : codes)
        if (c.vk == vk)
            return c.scan;
    return 0;
}

bool is_extended_key(WORD vk) {
    // The range takes in the paging keys, End, Home and the four arrows, whose codes are
    // consecutive.
    return (vk >= VK_PRIOR && vk <= VK_DOWN) || vk == VK_INSERT || vk == VK_DELETE || vk == VK_DIVIDE;
}

namespace {

// Indexed by the digit: entry 2 is '@'.
const char shifted_digits[] = ")!@#$%^&*(";

struct Punctuation {
    WORD vk;
    char plain;
    char shifted;
};
const Punctuation punctuation[] = {
    {VK_SPACE, ' ', ' '},    {VK_RETURN, '\r', '\r'}, {VK_BACK, '\b', '\b'},   {VK_TAB, '\t', '\t'},
    {VK_ESCAPE, 27, 27},     {0xBA, ';', ':'},        {0xBB, '=', '+'},        {0xBC, ',', '<'},
    {0xBD, '-', '_'},        {0xBE, '.', '>'},        {0xBF, '/', '?'},        {0xC0, '`', '~'},
    {0xDB, '[', '{'},        {0xDC, '\\', '|'},       {0xDD, ']', '}'},        {0xDE, '\'', '"'},
    {VK_MULTIPLY, '*', '*'}, {VK_ADD, '+', '+'},      {VK_SUBTRACT, '-', '-'}, {VK_DECIMAL, '.', '.'},
    {VK_DIVIDE, '/', '/'},
};

} // namespace

std::optional<KeyStroke> key_of_character(char c) {
    if (c >= 'a' && c <= 'z')
        return KeyStroke{WORD(c - 'a' + 'A'), false};
    if (c >= 'A' && c <= 'Z')
        return KeyStroke{WORD(c), true};
    if (c >= '0' && c <= '9')
        return KeyStroke{WORD(c), false};
    // A newline is given as plain Return, which character_of_key turns into a carriage return when
    // Control is up.
    if (c == '\n')
        return KeyStroke{VK_RETURN, false};
    for (int digit = 0; digit < 10; ++digit)
        if (shifted_digits[digit] == c)
            return KeyStroke{WORD('0' + digit), true};
    for (const auto& p : punctuation) {
        if (p.vk >= VK_MULTIPLY && p.vk <= VK_DIVIDE)
            continue; // the main keyboard types these
        if (p.plain == c)
            return KeyStroke{p.vk, false};
        if (p.shifted == c)
            return KeyStroke{p.vk, true};
    }
    return std::nullopt;
}

std::optional<WPARAM> character_of_key(WPARAM vk) {
    const KeyboardState& state = keyboard_state();
    bool shift = state.is_down(VK_SHIFT);
    bool control = state.is_down(VK_CONTROL);
    if (control) {
        // The control characters that a US keyboard types with Control held.
        struct ControlKey {
            WPARAM vk;
            WPARAM character;
        };
        static const ControlKey control_keys[] = {
            {VK_RETURN, '\n'}, {VK_BACK, 0x7F},   {0xDB, 0x1B},    {0xDC, 0x1C},
            {0xDD, 0x1D},      {VK_ESCAPE, 0x1B}, {VK_SPACE, ' '},
        };
        // A key not listed here falls through: letters become control codes below, while digits
        // and the remaining punctuation give their usual characters.
        for (const ControlKey& c : control_keys)
            if (c.vk == vk)
                return c.character;
    }
    if (vk >= 'A' && vk <= 'Z') {
        // Control with C gives 3, whatever Shift and Caps Lock say.
        if (control)
            return WPARAM(vk - 'A' + 1);
        // Shift and Caps Lock cancel each other: with both on, the letter is lower case.
        bool upper = shift != state.is_toggled(VK_CAPITAL);
        return WPARAM(upper ? vk : vk - 'A' + 'a');
    }
    // Caps Lock plays no part for digits, only Shift does.
    if (vk >= '0' && vk <= '9')
        return WPARAM(shift ? shifted_digits[vk - '0'] : vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return WPARAM('0' + (vk - VK_NUMPAD0));
    for (const auto& p : punctuation)
        if (p.vk == vk)
            return WPARAM(static_cast<BYTE>(shift ? p.shifted : p.plain));
    // Keys that type nothing, such as the arrows and function keys, end here.
    return std::nullopt;
}

} // namespace kx::platform

using namespace kx::platform;

int kx::api::GetKeyState(int virtualKey) {
    const KeyboardState& state = keyboard_state();
    int result = state.is_toggled(virtualKey) ? 0x0001 : 0;
    // The cast through SHORT extends the sign, so a key that is down gives a negative int: -32768,
    // or -32767 when it is toggled as well.
    if (state.is_down(virtualKey))
        result |= static_cast<int>(static_cast<SHORT>(0x8000));
    return result;
}

int kx::api::GetAsyncKeyState(int virtualKey) {
    BYTE& key = keyboard_state().async[static_cast<BYTE>(virtualKey)];
    int result = (key & 0x80) ? static_cast<int>(static_cast<SHORT>(0x8000)) : 0;
    if (key & 0x01)
        result |= 1;
    // The pressed bit is reported once: asking clears it, while the down bit stays.
    key &= BYTE(~0x01);
    return result;
}

void kx::api::GetKeyboardState(BYTE* keys) {
    if (keys)
        std::memcpy(keys, keyboard_state().keys.data(), 256);
}

// The caller must supply 256 bytes. Later GetKeyState calls and character translations see the new
// state; `async` and alt_alone keep their values.
void kx::api::SetKeyboardState(const BYTE* keys) {
    if (keys)
        std::memcpy(keyboard_state().keys.data(), keys, 256);
}
