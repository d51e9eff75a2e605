// The EDIT class: its messages, with the Windows 3.x numbers, packing and answers.
#include "user/controls/control_failure.h"
#include "user/controls/control_procedures.h"
#include "user/controls/control_states.h"
#include "user/controls/control_support.h"
#include "user/controls/edit_input.h"
#include "user/text_copy.h"

#include <algorithm>
#include <cstring>

namespace kx::platform {
namespace {

using edit::EditControl;

// The SHORT casts keep the sign of each word. While the mouse is captured it can be left of or
// above the window, and an x of 0xFFFB must arrive as -5, not as 65531.
POINT point_of(LPARAM lParam) {
    return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

// An offset packed in a word: 0xFFFF stands for "none" or "the end", as the message says.
constexpr WORD none = 0xFFFF;

// WM_GETTEXT and WM_GETTEXTLENGTH both read the text through here, so the length a caller is told
// and the text it then copies agree on whether soft breaks are included.
std::string text_shown_to_caller(EditControl& e) {
    std::string_view t = e.text();
    return e.format_lines && e.multi_line() ? edit::with_soft_breaks(t, e.lines) : std::string(t);
}

// Multi-line edits want every key, except that in a dialog Return goes to the default button
// unless ES_WANTRETURN, and Tab and Escape go to the dialog.
LRESULT dialog_code(const EditControl& e, const MSG* msg) {
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    // A single-line edit makes no claim to all keys, so Return, Tab and Escape stay with the
    // dialog whatever the message is.
    if (!e.multi_line())
        return code;
    // msg is null when the question is not about a particular key; passes is then false and a
    // multi-line edit claims every key.
    bool passes = msg && msg->message == WM_KEYDOWN &&
                  ((msg->wParam == VK_RETURN && !(e.style & ES_WANTRETURN)) || msg->wParam == VK_TAB ||
                   msg->wParam == VK_ESCAPE);
    return passes ? code : code | DLGC_WANTALLKEYS;
}

// The flag is set first, so that update_caret and the parent's handler for EN_SETFOCUS already
// find the control focused.
void focus_gained(EditControl& e) {
    e.focused = true;
    CreateCaret(e.window, HBITMAP(), 1, e.line_height);
    // CreateCaret leaves the new caret hidden. It is brought up to date before ShowCaret, so that
    // it does not appear in a stale place.
    e.update_caret();
    ShowCaret(e.window);
    e.invalidate();
    e.notify(EN_SETFOCUS);
}

void focus_lost(EditControl& e) {
    // Losing the focus ends a mouse action through the same call as WM_LBUTTONUP and
    // WM_CANCELMODE, here while the control still counts as focused.
    edit::button_up(e);
    e.focused = false;
    // The caret is shared by the windows of a message queue. It must be gone before EN_KILLFOCUS,
    // because the parent may run code of its own there.
    DestroyCaret();
    e.invalidate();
    e.notify(EN_KILLFOCUS);
}

void scroll_by_bar(EditControl& e, bool vertical, WPARAM code, int pos) {
    e.notify(vertical ? EN_VSCROLL : EN_HSCROLL);
    int last = int(e.lines.size()) - 1;
    ScrollSteps steps =
        vertical ? ScrollSteps{e.top_line, 1, e.visible_lines(), last, pos * last / 100}
                 : ScrollSteps{e.x_offset, e.ave_char_width, std::max(1, e.format.right - e.format.left),
                               e.x_offset, pos * e.ave_char_width};
    // A code that yields no target leaves the scroll position alone, though the notification has
    // gone out by then.
    auto target = scroll_target(code, steps);
    if (target && vertical)
        e.set_scroll(*target, e.x_offset);
    else if (target)
        e.set_scroll(e.top_line, *target);
}

// EM_LINELENGTH of 0xFFFF: the characters of the selection's lines that are not selected.
int unselected_on_selected_lines(EditControl& e) {
    // With the single line "hello world" and characters 3 to 5 selected, 3 characters precede the
    // selection and 11 - 5 = 6 follow it, so the answer is 9.
    const edit::Line& first = e.lines[std::size_t(edit::line_of(e.lines, e.selection.start()))];
    const edit::Line& last = e.lines[std::size_t(edit::line_of(e.lines, e.selection.end()))];
    // A selection can end between the CR and LF, beyond the line's own characters; the max keeps
    // that from counting as a negative number.
    return (e.selection.start() - first.start) + std::max(0, last.start + last.length - e.selection.end());
}

// The caller puts the buffer's size in its first word, which the text then overwrites, so the size
// has to be read first. No terminator is added and the count returned is the only sign of where
// the text ends: a size of 4 for the line "hello" copies "hell" and returns 4.
LRESULT get_line(EditControl& e, WPARAM line, LPARAM lParam) {
    auto* buffer = reinterpret_cast<char*>(lParam);
    if (!buffer)
        return 0;
    WORD size;
    std::memcpy(&size, buffer, sizeof size);
    // A single-line edit ignores the line number and answers with its one line.
    std::size_t index = e.multi_line() ? line : 0;
    if (index >= e.lines.size())
        return 0;
    const edit::Line& l = e.lines[index];
    std::size_t count = std::min<std::size_t>(size, std::size_t(l.length));
    std::memcpy(buffer, e.text().data() + l.start, count);
    return static_cast<LRESULT>(count);
}

// A null pointer or a count of zero empties the list, which brings back the default stops. Stops
// become pixels when a font is measured, so the same font is set again to make new ones take
// effect.
void set_tab_stops(EditControl& e, WPARAM count, LPARAM lParam) {
    const int* stops = reinterpret_cast<const int*>(lParam);
    e.tab_stops.assign(stops && count ? stops : nullptr, stops && count ? stops + count : nullptr);
    e.set_font(e.font);
    e.invalidate();
}

// The undo record, the selection and the scroll position all refer to the old text and would point
// at unrelated places in the new one. They are cleared after the block is adopted and before
// relayout works on its text.
void set_handle(EditControl& e, HLOCAL block) {
    e.store_formatted = false;
    e.store.adopt(block);
    e.undo.reset();
    e.modified = false;
    e.selection = edit::Selection{};
    e.top_line = 0;
    e.x_offset = 0;
    e.relayout();
    e.invalidate();
    e.update_caret();
}

// The caller reads the block directly, so with EM_FMTLINES on the soft breaks have to be written
// into the store itself. store_formatted keeps a second call from adding them again. When the heap
// has no room for them, the flag stays false and the block goes out with the text as it was.
HLOCAL get_handle(EditControl& e) {
    if (e.format_lines && e.multi_line() && !e.store_formatted) {
        std::string formatted = edit::with_soft_breaks(e.text(), e.lines);
        if (e.store.assign(formatted))
            e.store_formatted = true;
    }
    // Read after the assignment, since growing the block may give it another handle.
    return e.store.handle();
}

// The style is held twice, in the state for this code and in the window for those who ask with
// GetWindowLong, and both must change together.
void set_style_bit(EditControl& e, DWORD bit, bool on) {
    e.style = on ? (e.style | bit) : (e.style & ~bit);
    SetWindowLong(e.window, GWL_STYLE, static_cast<LONG>(e.style));
}

// A number in the edit range that has no case here is answered with 0 and does not reach
// DefWindowProc.
LRESULT edit_message(EditControl& e, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case EM_GETSEL:
        // The low word is the smaller offset, whichever way the selection was made.
        return MAKELONG(WORD(e.selection.start()), WORD(e.selection.end()));
    case EM_SETSEL: {
        WORD start = LOWORD(lParam), end = HIWORD(lParam);
        int length = e.store.size();
        // A start of 0xFFFF drops the selection and leaves the caret where it is. An end of 0xFFFF
        // means the end of the text, so 0 and 0xFFFF select everything.
        if (start == none)
            e.select(e.selection.caret, e.selection.caret, wParam == 0);
        else
            e.select(start, end == none ? length : end, wParam == 0);
        return TRUE;
    }
    case EM_GETRECT:
        if (auto* r = reinterpret_cast<RECT*>(lParam))
            *r = e.format;
        return 0;
    case EM_SETRECT:
    case EM_SETRECTNP:
        if (auto* r = reinterpret_cast<const RECT*>(lParam); r && e.multi_line()) {
            e.format = *r;
            // Marks the rectangle as the caller's, so that WM_SIZE does not replace it with the
            // default one.
            e.format_given = true;
            e.relayout();
            e.update_caret();
            // This is the one difference between the two messages: EM_SETRECTNP lays the text out
            // again but asks for no repaint.
            if (message == EM_SETRECT)
                e.invalidate();
        }
        return 0;
    case EM_SCROLL:
        if (!e.multi_line())
            return FALSE;
        switch (wParam) {
        case SB_LINEUP:
            e.scroll_lines(-1, 0);
            break;
        case SB_LINEDOWN:
            e.scroll_lines(1, 0);
            break;
        case SB_PAGEUP:
            e.scroll_lines(-e.visible_lines(), 0);
            break;
        case SB_PAGEDOWN:
            e.scroll_lines(e.visible_lines(), 0);
            break;
        }
        return TRUE;
    case EM_LINESCROLL:
        if (!e.multi_line())
            return FALSE;
        // The low word counts lines and the high word columns, both signed so that negative values
        // scroll back. A column is one average character width.
        e.scroll_lines(static_cast<SHORT>(LOWORD(lParam)),
                       static_cast<SHORT>(HIWORD(lParam)) * e.ave_char_width);
        return TRUE;
    case EM_GETMODIFY:
        return e.modified;
    case EM_SETMODIFY:
        e.modified = wParam != 0;
        return 0;
    case EM_GETLINECOUNT:
        return static_cast<LRESULT>(e.lines.size());
    case EM_LINEINDEX: {
        // A wParam of 0xFFFF asks for the line with the caret. A line past the last is answered
        // with -1.
        std::size_t line = wParam == none ? std::size_t(edit::line_of(e.lines, e.selection.caret)) : wParam;
        return line < e.lines.size() ? e.lines[line].start : -1;
    }
    case EM_SETHANDLE:
        set_handle(e, HLOCAL(wParam));
        return 0;
    case EM_GETHANDLE:
        return get_handle(e).value();
    case EM_GETTHUMB: {
        int last = int(e.lines.size()) - 1;
        return last > 0 ? e.top_line * 100 / last : 0;
    }
    case EM_LINELENGTH: {
        if (wParam == none)
            return unselected_on_selected_lines(e);
        // An offset beyond the text is taken as its end, so the answer is then the length of the
        // last line.
        const edit::Line& l =
            e.lines[std::size_t(edit::line_of(e.lines, std::min<int>(wParam, e.store.size())))];
        return l.length;
    }
    case EM_REPLACESEL: {
        auto* text = reinterpret_cast<LPCSTR>(lParam);
        // A null pointer counts as empty text, which deletes the selection.
        e.replace_selection(text ? text : "", true);
        return 0;
    }
    case EM_SETFONT:
        return SendMessage(e.window, WM_SETFONT, wParam, lParam);
    case EM_GETLINE:
        return get_line(e, wParam, lParam);
    case EM_LIMITTEXT:
        // Zero sets the limit to 0xFFFF, the same number at which TextStore stops growing its
        // block.
        e.limit = wParam ? int(wParam) : 0xFFFF;
        return 0;
    case EM_CANUNDO:
        return e.undo.has_value();
    case EM_UNDO:
        return e.do_undo();
    case EM_FMTLINES:
        if (!e.multi_line())
            return FALSE;
        e.format_lines = wParam != 0;
        return e.format_lines;
    case EM_LINEFROMCHAR:
        // Here 0xFFFF means the line where the selection starts, while EM_LINEINDEX takes the line
        // with the caret.
        return edit::line_of(e.lines,
                             wParam == none ? e.selection.start() : std::min<int>(wParam, e.store.size()));
    case EM_SETWORDBREAK:
    case EM_SETWORDBREAKPROC:
        // A null procedure brings back the built-in delimiters. Either way lines may now break
        // elsewhere, hence the new layout.
        e.word_break = reinterpret_cast<edit::WordBreakProc>(lParam);
        e.relayout();
        e.invalidate();
        return 0;
    case EM_GETWORDBREAKPROC:
        return reinterpret_cast<LRESULT>(e.word_break);
    case EM_SETTABSTOPS:
        if (!e.multi_line())
            return FALSE;
        set_tab_stops(e, wParam, lParam);
        return TRUE;
    case EM_SETPASSWORDCHAR:
        if (e.multi_line())
            return FALSE;
        e.password = static_cast<char>(wParam);
        // A password character of zero turns password display off, so the style bit follows the
        // character.
        set_style_bit(e, ES_PASSWORD, e.password != 0);
        e.relayout();
        e.invalidate();
        e.update_caret();
        return TRUE;
    case EM_EMPTYUNDOBUFFER:
        e.undo.reset();
        return 0;
    case EM_GETFIRSTVISIBLELINE:
        // With one line there is no line number to give, so a single-line edit answers with the
        // offset of the character at its left edge.
        return e.multi_line() ? e.top_line : e.offset_at(POINT{e.format.left, e.format.top});
    case EM_SETREADONLY:
        set_style_bit(e, ES_READONLY, wParam != 0);
        e.invalidate();
        return TRUE;
    case EM_GETPASSWORDCHAR:
        // The cast to BYTE keeps characters above 127 from being widened to negative results.
        return static_cast<BYTE>(e.password);
    }
    return 0;
}

// The state lives from WM_NCCREATE to WM_NCDESTROY; a message outside that span finds none and
// goes to DefWindowProc. Messages in the edit range go to edit_message, the rest are handled
// below.
LRESULT handle_edit(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        EditControl& e = make_state<EditControl>(window, *reinterpret_cast<const CREATESTRUCT*>(lParam));
        // Without a block for the text the answer is 0, which makes the creation of the window
        // fail.
        return e.store.valid();
    }
    EditControl* found = edit::edit_of(window);
    if (!found)
        return DefWindowProc(window, message, wParam, lParam);
    EditControl& e = *found;
    if (message >= EM_GETSEL && message <= EM_GETPASSWORDCHAR)
        return edit_message(e, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        // The reference e is dead after this line. The break leads to DefWindowProc, which needs
        // just the window.
        drop_state<EditControl>(window);
        break;
    case WM_CREATE:
    case WM_SIZE:
        // The rectangle comes first, then the lines that wrap to it, then the scroll position that
        // depends on those lines. A rectangle set by the caller survives resizing.
        if (!e.format_given)
            e.reset_format();
        e.relayout();
        e.scroll_to_caret();
        e.invalidate();
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(window, &ps);
        e.paint(hdc, ps.rcPaint);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        // Nonzero tells Windows that the background is dealt with, so it is not erased separately
        // before WM_PAINT.
        return 1;
    case WM_SETFOCUS:
        focus_gained(e);
        return 0;
    case WM_KILLFOCUS:
        focus_lost(e);
        return 0;
    case WM_KEYDOWN:
        edit::key_down(e, wParam);
        return 0;
    case WM_CHAR:
        edit::character(e, wParam);
        return 0;
    case WM_LBUTTONDOWN:
        edit::button_down(e, point_of(lParam), (wParam & MK_SHIFT) != 0);
        return 0;
    case WM_MOUSEMOVE:
        edit::mouse_moved(e, point_of(lParam));
        return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
        edit::button_up(e);
        return 0;
    case WM_LBUTTONDBLCLK:
        edit::double_click(e, point_of(lParam));
        return 0;
    case WM_GETDLGCODE:
        return dialog_code(e, reinterpret_cast<const MSG*>(lParam));
    case WM_SETTEXT: {
        auto* text = reinterpret_cast<LPCSTR>(lParam);
        return e.set_text(text ? text : "");
    }
    case WM_GETTEXT:
        return copy_text(text_shown_to_caller(e), reinterpret_cast<LPSTR>(lParam), wParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(text_shown_to_caller(e).size());
    case WM_SETFONT:
        e.set_font(HFONT(wParam));
        e.update_caret();
        if (LOWORD(lParam))
            e.invalidate();
        return 0;
    case WM_GETFONT:
        return e.font.value();
    case WM_CUT:
        e.cut();
        return 0;
    case WM_COPY:
        e.copy();
        return 0;
    case WM_PASTE:
        e.paste();
        return 0;
    case WM_CLEAR:
        e.clear();
        return 0;
    case WM_UNDO:
        return e.do_undo();
    case WM_ENABLE:
        e.invalidate();
        return 0;
    case WM_SETREDRAW:
        e.redraw = wParam != 0;
        e.invalidate();
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        // In the 3.x packing the scroll code fills wParam and the thumb position is the low word
        // of lParam.
        scroll_by_bar(e, message == WM_VSCROLL, wParam, static_cast<SHORT>(LOWORD(lParam)));
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

// The parent is told, and the message gets the answer of a procedure that failed.
LRESULT answer_failure(HWND window, UINT message) {
    // The state can be absent here, for instance when the failure came while it was being created;
    // then no one is notified.
    if (EditControl* edit = edit::edit_of(window))
        edit->notify(EN_ERRSPACE);
    return message_failure(message);
}

} // namespace

LRESULT edit_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return handle_or_answer(handle_edit, answer_failure, window, message, wParam, lParam);
}

} // namespace kx::platform
