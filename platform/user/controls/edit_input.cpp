/*
 * Turns the keys, characters and mouse events of an edit window into calls on its EditControl.
 * Caret keys end in move_to, which decides whether the selection grows and whether the column
 * aimed at survives. Deletions first select what is to go and then replace it with nothing,
 * sharing undo, layout and notifications with typing. A press or double click sets `dragging` and
 * captures the mouse, moves extend the selection while it is set, and the release ends both.
 */
#include "user/controls/edit_input.h"

#include <algorithm>

namespace kx::platform::edit {
namespace {

bool held(int key) {
    // The high bit means down, which makes the value negative. GetKeyState answers for the moment
    // of the message being handled, not for the keyboard as it is now.
    return GetKeyState(key) < 0;
}

// Moves the caret, extending the selection with Shift held.
void move_to(EditControl& edit, int offset, bool keep_goal = false) {
    int goal = edit.goal_x;
    if (held(VK_SHIFT))
        edit.select(edit.selection.anchor, offset);
    else
        edit.select(offset, offset);
    // Any other movement forgets the goal, so the next Up or Down takes a fresh one from the
    // caret.
    edit.goal_x = keep_goal ? goal : -1;
}

// Up and Down keep aiming at the x where they started.
void move_lines(EditControl& edit, int count) {
    if (!edit.multi_line()) {
        std::string_view t = edit.text();
        move_to(edit,
                count < 0 ? previous_offset(t, edit.selection.caret) : next_offset(t, edit.selection.caret));
        return;
    }
    POINT at = edit.position_of(edit.selection.caret);
    // Passing through a short line moves the caret left, but the goal stays, so a longer line
    // further on gets the old column back.
    if (edit.goal_x < 0)
        edit.goal_x = at.x;
    int line = std::clamp(line_of(edit.lines, edit.selection.caret) + count, 0, int(edit.lines.size()) - 1);
    int row = line - edit.top_line;
    // Scrolls just enough to show the line: with 5 visible, row 7 scrolls by 3 and lands in the
    // last row, while row -1 scrolls by -1.
    if (row < 0 || row >= edit.visible_lines())
        edit.scroll_lines(row < 0 ? row : row - edit.visible_lines() + 1, 0);
    // Uses the top line as it stands after the scroll; a row worked out earlier would point at the
    // wrong line.
    POINT target{edit.goal_x, edit.format.top + (line - edit.top_line) * edit.line_height};
    move_to(edit, edit.offset_at(target), true);
}

void delete_forward(EditControl& edit) {
    if (edit.selection.empty()) {
        int next = next_offset(edit.text(), edit.selection.caret);
        // At the end of the text there is nothing to delete, so no change is made and the parent
        // hears nothing.
        if (next == edit.selection.caret)
            return;
        edit.selection = Selection{edit.selection.caret, next};
    }
    edit.replace_selection("", true);
}

void delete_backward(EditControl& edit) {
    if (edit.selection.empty()) {
        int previous = previous_offset(edit.text(), edit.selection.caret);
        if (previous == edit.selection.caret)
            return;
        edit.selection = Selection{previous, edit.selection.caret};
    }
    edit.replace_selection("", true);
}

// Keys and characters that would change the text of a read-only edit only beep.
bool refuse_change(const EditControl& edit) {
    if (edit.read_only())
        MessageBeep(0);
    return edit.read_only();
}

} // namespace

void key_down(EditControl& edit, WPARAM key) {
    if (!edit.multi_line() && (key == VK_UP || key == VK_DOWN))
        key = key == VK_UP ? VK_LEFT : VK_RIGHT; // one line: Up and Down are Left and Right
    std::string_view t = edit.text();
    // A reference to the live selection, so its values change with any move; the targets below are
    // worked out before move_to is entered.
    const Selection& s = edit.selection;
    bool control = held(VK_CONTROL);
    bool shift = held(VK_SHIFT);
    int line = line_of(edit.lines, s.caret);
    const Line& l = edit.lines[std::size_t(line)];
    switch (key) {
    case VK_LEFT:
        if (control)
            move_to(edit, word_left(t, s.caret, edit.word_break));
        else
            move_to(edit, !shift && !s.empty() ? s.start() : previous_offset(t, s.caret));
        break;
    case VK_RIGHT:
        if (control)
            move_to(edit, word_right(t, s.caret, edit.word_break));
        else
            move_to(edit, !shift && !s.empty() ? s.end() : next_offset(t, s.caret));
        break;
    case VK_UP:
        move_lines(edit, -1);
        break;
    case VK_DOWN:
        move_lines(edit, 1);
        break;
    case VK_PRIOR:
    case VK_NEXT:
        if (edit.multi_line())
            move_lines(edit, key == VK_PRIOR ? -edit.visible_lines() : edit.visible_lines());
        break;
    case VK_HOME:
        move_to(edit, control ? 0 : l.start);
        break;
    case VK_END:
        move_to(edit, control ? int(t.size()) : l.start + l.length);
        break;
    case VK_DELETE:
        // Comes before the read-only test because cut() does its own, and would otherwise beep
        // twice.
        if (shift)
            edit.cut();
        else if (refuse_change(edit))
            break;
        else if (control) {
            // With nothing selected this reaches as far as the End key would go on the caret's
            // line.
            edit.selection = Selection{s.caret, s.empty() ? l.start + l.length : s.end()};
            edit.replace_selection("", true);
        } else
            delete_forward(edit);
        break;
    case VK_INSERT:
        if (control)
            edit.copy();
        else if (shift)
            edit.paste();
        break;
    }
}

void character(EditControl& edit, WPARAM c) {
    switch (c) {
    case 0x03: // Control+C
        edit.copy();
        return;
    case 0x16: // Control+V
        edit.paste();
        return;
    case 0x18: // Control+X
        edit.cut();
        return;
    case 0x1A: // Control+Z
        edit.do_undo();
        return;
    case '\b':
        if (!refuse_change(edit))
            delete_backward(edit);
        return;
    case '\r':
    case '\n':
        if (edit.multi_line() && !refuse_change(edit))
            edit.replace_selection("\r\n", true);
        return;
    case '\t':
        if (edit.multi_line() && !refuse_change(edit))
            edit.replace_selection("\t", true, true);
        return;
    }
    // The refusal is tested last, so a read-only edit beeps only for characters it would otherwise
    // have inserted.
    if (c < 0x20 || c == 0x7F || c > 0xFF || refuse_change(edit))
        return;
    char typed = static_cast<char>(c);
    edit.replace_selection(std::string_view(&typed, 1), true, true);
}

void button_down(EditControl& edit, POINT p, bool extend) {
    // The focus is taken first, since select() moves the caret only in an edit marked as focused.
    if (GetFocus() != edit.window)
        SetFocus(edit.window);
    int at = edit.offset_at(p);
    edit.select(extend ? edit.selection.anchor : at, at);
    edit.goal_x = -1;
    edit.dragging = true;
    // With the capture, moves and the release still arrive when the pointer leaves the window.
    SetCapture(edit.window);
}

void mouse_moved(EditControl& edit, POINT p) {
    if (!edit.dragging)
        return;
    // Each move above or below the rectangle scrolls one line, before the offset is looked up, so
    // the selection follows the newly shown text. Sideways scrolling comes from select().
    if (edit.multi_line()) {
        if (p.y < edit.format.top)
            edit.scroll_lines(-1, 0);
        else if (p.y >= edit.format.bottom)
            edit.scroll_lines(1, 0);
    }
    edit.select(edit.selection.anchor, edit.offset_at(p));
}

void button_up(EditControl& edit) {
    if (!edit.dragging)
        return;
    // Cleared before the release, because ReleaseCapture sends WM_CAPTURECHANGED to the window.
    // The check keeps it from ending a capture that another window has taken meanwhile.
    edit.dragging = false;
    if (GetCapture() == edit.window)
        ReleaseCapture();
}

void double_click(EditControl& edit, POINT p) {
    auto [start, end] = word_around(edit.text(), edit.offset_at(p), edit.word_break);
    // The start of the word becomes the anchor, so dragging on extends from there character by
    // character.
    edit.select(start, end);
    edit.dragging = true;
    SetCapture(edit.window);
}

} // namespace kx::platform::edit
