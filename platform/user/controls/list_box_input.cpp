/*
 * Turns keys, characters and mouse events into changes of a ListBox. Keys and characters go to the
 * owner first through ask_owner, and whatever item results reaches go_to, which clamps it and lets
 * the kind of selection decide between choose and move_caret. For the mouse, button_down starts a
 * drag by setting tracking and the capture, mouse_moved acts only while tracking is set, and
 * button_up ends both.
 */
#include "user/controls/list_box_input.h"

#include <algorithm>
#include <optional>

namespace kx::platform::list {
namespace {

bool held(int key) {
    return GetKeyState(key) < 0;
}

// A combo box's list may answer some keys itself (WM_VKEYTOITEM, WM_CHARTOITEM): -2 done,
// -1 go on, else the item to go to.
int ask_owner(ListBox& box, UINT message, WPARAM code) {
    if (!(box.style & LBS_WANTKEYBOARDINPUT))
        return -1;
    HWND owner = box.combo ? GetParent(box.combo) : GetParent(box.window);
    // The answer is cut to a signed 16-bit value, so 0xFFFE reads as -2.
    return static_cast<SHORT>(
        SendMessage(owner, message, code, MAKELPARAM(box.window.value(), WORD(box.caret))));
}

// The target may lie outside the list, such as -1 for VK_UP on item 0; go_to clamps it. Keys that
// move nothing give nullopt.
std::optional<int> target_of_key(const ListBox& box, WPARAM key) {
    int rows = box.multi_column() ? box.rows_per_column() : 1;
    // A page is one row short of the view, so one row stays in sight; the minimum of 1 keeps the
    // key working in a very low box.
    int page = box.multi_column() ? box.rows_per_column() : std::max(1, box.visible_rows() - 1);
    switch (key) {
    case VK_UP:
        return box.caret - 1;
    case VK_DOWN:
        return box.caret + 1;
    case VK_LEFT:
        return box.caret - rows;
    case VK_RIGHT:
        return box.caret + rows;
    case VK_PRIOR:
        return box.caret - page;
    case VK_NEXT:
        return box.caret + page;
    case VK_HOME:
        return 0;
    case VK_END:
        return box.count() - 1;
    }
    return std::nullopt;
}

void go_to(ListBox& box, int index) {
    // The list must not be empty here, because clamp needs its upper bound not below 0. Callers
    // check count() first.
    index = std::clamp(index, 0, box.count() - 1);
    switch (box.selection_kind()) {
    case Selection::single:
        box.choose(index, false, false, true);
        break;
    case Selection::multiple:
        box.move_caret(index, true);
        break;
    case Selection::extended:
        // Control alone moves the caret and leaves the selection as it is.
        if (held(VK_CONTROL) && !held(VK_SHIFT))
            box.move_caret(index, true);
        else
            box.choose(index, held(VK_SHIFT), false, true);
        break;
    }
}

} // namespace

void key_down(ListBox& box, WPARAM key) {
    int answer = ask_owner(box, WM_VKEYTOITEM, key);
    if (answer == -2 || box.count() == 0)
        return;
    if (answer >= 0) {
        go_to(box, answer);
        return;
    }
    if (key == VK_SPACE && box.selection_kind() != Selection::single) {
        box.choose(box.caret, false, true, true);
        return;
    }
    if (auto target = target_of_key(box, key))
        go_to(box, *target);
}

// A character goes to the next item that starts with it, round the end of the list.
void character(ListBox& box, WPARAM c) {
    int answer = ask_owner(box, WM_CHARTOITEM, c);
    if (answer == -2 || box.count() == 0 || !box.has_strings())
        return;
    if (answer >= 0) {
        go_to(box, answer);
        return;
    }
    if (c < ' ' || c > 0xFF)
        return;
    char typed = static_cast<char>(c);
    // The search starts after the caret, so typing the same letter again walks through the items
    // that start with it.
    int found = box.find(box.caret, std::string_view(&typed, 1), false);
    if (found >= 0)
        go_to(box, found);
}

void button_down(ListBox& box, POINT p, WPARAM keys) {
    if (GetFocus() != box.window && !box.combo)
        SetFocus(box.window);
    int index = box.item_at(p);
    box.tracking = true;
    // Capture is taken even when the press hits no item, so a drag that starts below the last item
    // can still reach one.
    SetCapture(box.window);
    if (index < 0)
        return;
    bool shift = keys & MK_SHIFT, control = keys & MK_CONTROL;
    switch (box.selection_kind()) {
    case Selection::single:
        box.choose(index, false, false, true);
        break;
    case Selection::multiple:
        box.choose(index, false, true, true);
        break;
    case Selection::extended:
        box.choose(index, shift, control, true);
        break;
    }
}

void mouse_moved(ListBox& box, POINT p) {
    if (!box.tracking || box.selection_kind() == Selection::multiple || box.count() == 0)
        return;
    RECT client;
    GetClientRect(box.window, &client);
    if (!box.multi_column() && p.y < 0)
        box.scroll_to(box.top - 1);
    else if (!box.multi_column() && p.y >= client.bottom)
        box.scroll_to(box.top + 1);
    // A pointer outside counts as being at the nearest edge: with a client height of 100, y = 130
    // scrolls one row and then picks the item at y = 99.
    int index = box.item_at(POINT{std::clamp(p.x, 0, std::max(0, int(client.right) - 1)),
                                  std::clamp(p.y, 0, std::max(0, int(client.bottom) - 1))});
    if (index < 0)
        index = box.count() - 1;
    // Movement within one item stops here, which spares the parent repeated notifications. A
    // single-selection box goes on if the caret item is not yet the selected one.
    if (index == box.caret && (box.selection_kind() != Selection::single || box.current == index))
        return;
    box.choose(index, box.selection_kind() == Selection::extended, false, true);
}

void button_up(ListBox& box) {
    if (!box.tracking)
        return;
    box.tracking = false;
    if (GetCapture() == box.window)
        ReleaseCapture();
}

} // namespace kx::platform::list
