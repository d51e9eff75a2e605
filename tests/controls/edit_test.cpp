// The EDIT class, single and multi-line: typing and selecting through the input queue, the
// clipboard, undo, limits, styles, and each EM_ message answered as Windows 3.x answers it.
#include "control_test.h"

#include "golden.h"

#include <cstring>

namespace wintest {
namespace {

// Runs EDIT windows as children of the fixture's parent and compares their text, selection,
// message answers and notifications with fixed expectations. A test makes an edit with edit() or
// focused_edit(), drives it with simulated keys and mouse or direct messages, then reads it back
// through text_of(), selection_of() and notes(). Simulated input goes to the window with the
// focus, so a test that types has to focus its edit first. The notification log and the clipboard
// outlive a single step: clear_log() marks where counting starts, and a clipboard text stays until
// something replaces it.
class EditTest : public ControlTest {
protected:
    // HINSTANCE 1 is a marker for "use the session's host instance". A plain null default could
    // not serve, because null is itself a value a test passes on to CreateWindow. The rectangle is
    // in the parent's client coordinates, and the default one gives a window 200 by 20.
    HWND edit(DWORD style = 0, const char* text = "", RECT r = {10, 10, 210, 30},
              HINSTANCE instance = HINSTANCE(WORD(1))) {
        if (instance == HINSTANCE(WORD(1)))
            instance = session().host_instance();
        HWND e = CreateWindow("EDIT", text, WS_CHILD | WS_VISIBLE | WS_BORDER | style, r.left, r.top,
                              r.right - r.left, r.bottom - r.top, parent, HMENU(WORD(5)), instance, nullptr);
        // EXPECT rather than ASSERT, because an ASSERT can only return from a void function. A
        // failed creation is recorded and the null handle still goes back to the caller.
        EXPECT_TRUE(e);
        return e;
    }
    // Taking the focus sends notifications of its own, such as EN_SETFOCUS. The log is cleared
    // after settling, so notes() starts empty for the caller's input.
    HWND focused_edit(DWORD style = 0, const char* text = "", RECT r = {10, 10, 210, 30}) {
        HWND e = edit(style, text, r);
        SetFocus(e);
        kxhost::settle();
        clear_log();
        return e;
    }
    static std::string text_of(HWND e) {
        // More than the 65,536 bytes of a 16-bit segment, so a text held in one segment is not cut
        // short here.
        char buffer[70000];
        GetWindowText(e, buffer, sizeof buffer);
        return buffer;
    }
    static std::pair<int, int> selection_of(HWND e) {
        // Both ends come packed in one value, start in the low word and end in the high word:
        // 0x00030001 is read as {1, 3}. It does not tell which end holds the caret.
        LRESULT s = SendMessage(e, EM_GETSEL, 0, 0);
        return {LOWORD(s), HIWORD(s)};
    }
    static void select(HWND e, int start, int end) {
        // Windows 3.x packs both ends into lParam, unlike Win32, which splits them over wParam and
        // lParam. The zero in wParam lets the edit scroll the caret into view.
        SendMessage(e, EM_SETSEL, 0, MAKELPARAM(WORD(start), WORD(end)));
    }
    static std::string clipboard_text() {
        OpenClipboard(HWND());
        HGLOBAL block(GetClipboardData(CF_TEXT).value());
        // The block stays the clipboard's property, so it is locked, copied and unlocked but not
        // freed, and the copy is made before the clipboard closes. Without CF_TEXT data the handle
        // is null and the result is an empty string.
        std::string text = block ? static_cast<const char*>(GlobalLock(block)) : "";
        if (block)
            GlobalUnlock(block);
        CloseClipboard();
        return text;
    }
    static void put_on_clipboard(const char* text) {
        OpenClipboard(HWND());
        // The order matters: the clipboard has to be open before it can be emptied, and emptied
        // before new data goes in, or the old formats would stay beside the new text.
        EmptyClipboard();
        // One byte more than the length, for the terminating NUL: "before" takes 7.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, DWORD(std::strlen(text) + 1));
        std::strcpy(static_cast<char*>(GlobalLock(block)), text);
        // Unlocked before it is handed over. From SetClipboardData on the block belongs to the
        // clipboard, so this helper does not free it.
        GlobalUnlock(block);
        SetClipboardData(CF_TEXT, HANDLE(block.value()));
        CloseClipboard();
    }
    // Client point of the edit to the screen.
    POINT screen(HWND e, int x, int y) {
        POINT p{x, y};
        ClientToScreen(e, &p);
        return p;
    }
};

TEST_F(EditTest, TypingNotifiesEachChangeAndSetsTheModifyFlag) {
    HWND e = focused_edit();
    kxhost::type_text("Hi");
    EXPECT_EQ(text_of(e), "Hi");
    EXPECT_EQ(selection_of(e), std::make_pair(2, 2));
    // One EN_UPDATE and one EN_CHANGE for each character, in that order, so two characters give
    // four entries even though they came from one type_text call.
    EXPECT_EQ(notes(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
    EXPECT_TRUE(SendMessage(e, EM_GETMODIFY, 0, 0));
    SendMessage(e, EM_SETMODIFY, FALSE, 0);
    EXPECT_FALSE(SendMessage(e, EM_GETMODIFY, 0, 0));
    // The flag was just cleared by message, so seeing it set again proves that the keystroke did
    // it.
    kxhost::type_text("!");
    EXPECT_TRUE(SendMessage(e, EM_GETMODIFY, 0, 0));
    SetWindowText(e, "new");
    EXPECT_FALSE(SendMessage(e, EM_GETMODIFY, 0, 0)) << "setting the text clears it";
    EXPECT_FALSE(SendMessage(e, EM_CANUNDO, 0, 0));
    EXPECT_EQ(GetWindowTextLength(e), 3);
}

TEST_F(EditTest, KeysMoveAndSelect) {
    // The words start at offsets 0, 4 and 8 and the text ends at 13. The expectations below are
    // built on these numbers.
    HWND e = focused_edit(0, "one two three");
    // The steps form a chain: each begins with the caret and anchor the one before it left, so
    // adding or moving a step changes what the later ones must expect.
    struct Step {
        UINT modifier; // 0, VK_SHIFT or VK_CONTROL
        UINT key;
        std::pair<int, int> selection; // start, end
    } steps[] = {
        {0, VK_END, {13, 13}},
        {VK_CONTROL, VK_LEFT, {8, 8}},
        {0, VK_LEFT, {7, 7}},
        {VK_SHIFT, VK_HOME, {0, 7}},
        {0, VK_RIGHT, {7, 7}}, // a selection collapses to its end
        {VK_SHIFT, VK_LEFT, {6, 7}},
        {0, VK_LEFT, {6, 6}}, // ... or its start
        {VK_CONTROL, VK_RIGHT, {8, 8}},
        {VK_SHIFT, VK_END, {8, 13}},
        {0, VK_UP, {8, 8}}, // single-line: Up is Left
        {0, VK_DOWN, {9, 9}},
        {0, VK_HOME, {0, 0}},
    };
    // For example, Left leaves the caret at 7, and Shift+Home then keeps 7 as the anchor and moves
    // the caret to 0, giving {0, 7}. Later Control+Right goes from 6 inside the space-separated
    // text to 8, the start of "three".
    for (const Step& s : steps) {
        if (s.modifier)
            chord(s.modifier, s.key);
        else
            kxhost::tap_key(s.key);
        EXPECT_EQ(selection_of(e), s.selection) << "key " << s.key;
    }
    EXPECT_TRUE(notes().empty()) << "moving changes nothing";
    // The last step left the caret at 0, so this selects all 13 characters and the X takes their
    // place.
    chord(VK_SHIFT, VK_END);
    kxhost::type_text("X");
    EXPECT_EQ(text_of(e), "X") << "typing replaces the selection";
    kxhost::tap_key(VK_HOME);
    // Delete removes the X after the caret and leaves the edit empty. The backspace in the typed
    // text then takes the b away again, so only "a" remains.
    kxhost::tap_key(VK_DELETE);
    kxhost::type_text("ab\b");
    EXPECT_EQ(text_of(e), "a");
}

TEST_F(EditTest, TheMouseSetsTheCaretAndDragsASelection) {
    HWND e = focused_edit(0, "alpha beta gamma");
    HDC hdc = GetDC(e);
    // No font was set on the edit, so it draws in the system font. Measuring with another font
    // would put the clicks below beside the wrong characters.
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    int alpha = LOWORD(GetTextExtent(hdc, "alpha", 5));
    int alpha_be = LOWORD(GetTextExtent(hdc, "alpha be", 8));
    ReleaseDC(e, hdc);
    RECT format;
    // The text starts at the left of the format rectangle, not at the client edge, so each
    // measured width is added to format.left to get a click position.
    SendMessage(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    int y = (format.top + format.bottom) / 2;
    POINT at_alpha = screen(e, format.left + alpha, y);
    kxhost::click_at(at_alpha.x, at_alpha.y);
    EXPECT_EQ(selection_of(e), std::make_pair(5, 5));
    POINT at_be = screen(e, format.left + alpha_be, y);
    // The drag starts at offset 0 and ends after "alpha be", 8 characters on. It also leaves the
    // anchor at 0, which the Shift+click below relies on.
    kxhost::drag(screen(e, format.left, y), at_be);
    EXPECT_EQ(selection_of(e), std::make_pair(0, 8));
    EXPECT_EQ(GetCapture(), HWND()) << "the release lets the mouse go";
    kxhost::press_key(VK_SHIFT);
    kxhost::click_at(at_alpha.x, at_alpha.y);
    // Shift has to be down during the click and up again before the double click, which is meant
    // as a plain one.
    kxhost::release_key(VK_SHIFT);
    EXPECT_EQ(selection_of(e), std::make_pair(0, 5)) << "Shift extends from the anchor";
    // Offset 8 lies inside "beta", which runs from 6 to 10. The space after the word is not taken.
    kxhost::double_click_at(at_be.x, at_be.y);
    EXPECT_EQ(selection_of(e), std::make_pair(6, 10)) << "a double click takes the word";
}

TEST_F(EditTest, ClipboardKeysAndMessages) {
    HWND e = focused_edit(0, "copy this");
    select(e, 5, 9);
    chord(VK_CONTROL, 'C');
    EXPECT_EQ(clipboard_text(), "this");
    // Home also drops the selection. Otherwise the paste would replace "this" instead of inserting
    // at the start.
    kxhost::tap_key(VK_HOME);
    chord(VK_CONTROL, 'V');
    EXPECT_EQ(text_of(e), "thiscopy this");
    select(e, 0, 4);
    chord(VK_SHIFT, VK_DELETE); // cut
    EXPECT_EQ(text_of(e), "copy this");
    // The CR LF is what the paste below has to stop at.
    put_on_clipboard("first\r\nsecond");
    kxhost::tap_key(VK_END);
    chord(VK_SHIFT, VK_INSERT);
    EXPECT_EQ(text_of(e), "copy thisfirst") << "a single-line edit takes the first line";
    select(e, 0, 5);
    chord(VK_CONTROL, VK_INSERT);
    EXPECT_EQ(clipboard_text(), "copy ");
    // Copying left the 5 selected characters selected, so the cut works on the same range.
    SendMessage(e, WM_CUT, 0, 0);
    EXPECT_EQ(text_of(e), "thisfirst");
    select(e, 4, 9);
    // WM_CLEAR deletes without touching the clipboard. That is why the paste that follows brings
    // back "copy " from the earlier cut and not "first".
    SendMessage(e, WM_CLEAR, 0, 0);
    EXPECT_EQ(text_of(e), "this");
    SendMessage(e, WM_PASTE, 0, 0);
    EXPECT_EQ(text_of(e), "thiscopy ");
    // Only the paste is undone. The WM_CLEAR before it is out of reach, because one change is
    // remembered.
    chord(VK_CONTROL, 'Z');
    EXPECT_EQ(text_of(e), "this");
}

TEST_F(EditTest, OneLevelOfUndoThatUndoesItself) {
    HWND e = focused_edit(0, "base");
    // A new edit has its caret at 0, so without End the typing would go before "base".
    kxhost::tap_key(VK_END);
    kxhost::type_text(" more");
    EXPECT_TRUE(SendMessage(e, EM_CANUNDO, 0, 0));
    EXPECT_TRUE(SendMessage(e, EM_UNDO, 0, 0));
    EXPECT_EQ(text_of(e), "base") << "typing in a row is one change";
    // WM_UNDO and EM_UNDO work on the same buffer. The first undo stored its own reverse there, so
    // the second puts " more" back.
    EXPECT_TRUE(SendMessage(e, WM_UNDO, 0, 0));
    EXPECT_EQ(text_of(e), "base more") << "undoing the undo";
    // Replacing "base" by "top" starts a new change, which takes the place of the typing in the
    // undo buffer.
    select(e, 0, 4);
    SendMessage(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("top"));
    EXPECT_EQ(text_of(e), "top more");
    SendMessage(e, EM_UNDO, 0, 0);
    EXPECT_EQ(text_of(e), "base more");
    EXPECT_EQ(selection_of(e), std::make_pair(0, 4)) << "what came back is selected";
    // After this there is nothing to take back, and EM_UNDO reports that with FALSE.
    SendMessage(e, EM_EMPTYUNDOBUFFER, 0, 0);
    EXPECT_FALSE(SendMessage(e, EM_CANUNDO, 0, 0));
    EXPECT_FALSE(SendMessage(e, EM_UNDO, 0, 0));
}

TEST_F(EditTest, TheLimitHoldsWhatTheUserEnters) {
    HWND e = focused_edit();
    SendMessage(e, EM_LIMITTEXT, 5, 0);
    // The first five characters are accepted. The f is refused with EN_MAXTEXT, and so is the g,
    // which makes it the last notification.
    kxhost::type_text("abcdefg");
    EXPECT_EQ(text_of(e), "abcde");
    EXPECT_EQ(notes().back(), EN_MAXTEXT);
    SetWindowText(e, "longer than five");
    EXPECT_EQ(text_of(e), "longer than five") << "the limit is the user's, not the program's";
    // The limit of 5 is still in force after the text is set. With 2 characters present there is
    // room for 3, so the paste is cut to "123".
    SetWindowText(e, "ab");
    put_on_clipboard("12345");
    kxhost::tap_key(VK_END);
    SendMessage(e, WM_PASTE, 0, 0);
    EXPECT_EQ(text_of(e), "ab123") << "what fits of a paste";
}

TEST_F(EditTest, StylesChangeWhatTheUserCanDo) {
    HWND upper = focused_edit(ES_UPPERCASE);
    kxhost::type_text("MiXed");
    EXPECT_EQ(text_of(upper), "MIXED");

    // The edits of this test stay open together, so each gets its own strip of the parent.
    // focused_edit() moves the focus along, and the typing goes to the newest one.
    HWND lower = focused_edit(ES_LOWERCASE, "", {10, 40, 210, 60});
    kxhost::type_text("MiXed");
    EXPECT_EQ(text_of(lower), "mixed");

    HWND secret = focused_edit(ES_PASSWORD, "", {10, 70, 210, 90});
    EXPECT_EQ(SendMessage(secret, EM_GETPASSWORDCHAR, 0, 0), '*');
    kxhost::type_text("pw");
    EXPECT_EQ(text_of(secret), "pw");
    // A known text goes in first. If the password were copied, "before" would be gone from the
    // clipboard.
    put_on_clipboard("before");
    // An end of 0xFFFF means the end of the text, so there is a selection that WM_COPY could have
    // taken.
    SendMessage(secret, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    SendMessage(secret, WM_COPY, 0, 0);
    EXPECT_EQ(clipboard_text(), "before") << "a password is never copied";

    HWND fixed = focused_edit(ES_READONLY, "fixed", {10, 100, 210, 120});
    // A character, a backspace, Delete and a paste are tried in turn. The clipboard still holds
    // "before", so a paste that got through would show in the text.
    kxhost::type_text("x\b");
    kxhost::tap_key(VK_DELETE);
    SendMessage(fixed, WM_PASTE, 0, 0);
    EXPECT_EQ(text_of(fixed), "fixed");
    SendMessage(fixed, EM_SETSEL, 0, MAKELPARAM(0, 5));
    SendMessage(fixed, WM_COPY, 0, 0);
    EXPECT_EQ(clipboard_text(), "fixed") << "read-only text can still be copied";
    SendMessage(fixed, EM_SETREADONLY, FALSE, 0);
    // The five characters selected for the copy are still selected, so the "!" replaces them all.
    kxhost::type_text("!");
    EXPECT_EQ(text_of(fixed), "!");

    HWND narrow = focused_edit(0, "", {10, 130, 40, 150}); // no ES_AUTOHSCROLL: the width limits
    kxhost::type_text("wider than thirty pixels");
    // The window is 30 pixels wide and the typed text has 24 characters. The bound is loose
    // because the exact number depends on the widths in the font.
    EXPECT_LT(GetWindowTextLength(narrow), 8);
    EXPECT_EQ(notes().back(), EN_MAXTEXT);
}

TEST_F(EditTest, SingleLineAnswers) {
    HWND e = edit(0, "abc");
    char line[8] = {};
    // EM_GETLINE reads its limit from the first word of the buffer it is about to fill. With the
    // other bytes zero, this byte gives the little-endian word 8.
    line[0] = 8; // the buffer's size in its first word
    // The rows depend on their order, since a row that changes the edit sets up the ones after it.
    // In a text of 3 characters, the selection (9, 2) has 9 held to 3 and the ends put in order,
    // which gives 2 to 3. A start of 0xFFFF then drops the selection and leaves the caret at 2.
    // Font 0 stands for the system font.
    expect_answers(e, {
                          {"selection", EM_GETSEL, 0, 0, 0},
                          {"select", EM_SETSEL, 0, MAKELPARAM(1, 2), TRUE},
                          {"selected", EM_GETSEL, 0, 0, MAKELONG(1, 2)},
                          {"select to the end", EM_SETSEL, 0, MAKELPARAM(1, 0xFFFF), TRUE},
                          {"to the end", EM_GETSEL, 0, 0, MAKELONG(1, 3)},
                          {"beyond the end", EM_SETSEL, 0, MAKELPARAM(9, 2), TRUE},
                          {"held to the text", EM_GETSEL, 0, 0, MAKELONG(2, 3)},
                          {"deselect", EM_SETSEL, 0, MAKELPARAM(0xFFFF, 0), TRUE},
                          {"at the caret", EM_GETSEL, 0, 0, MAKELONG(2, 2)},
                          {"lines", EM_GETLINECOUNT, 0, 0, 1},
                          {"index of line 0", EM_LINEINDEX, 0, 0, 0},
                          {"index of no line", EM_LINEINDEX, 1, 0, -1},
                          {"length", EM_LINELENGTH, 0, 0, 3},
                          {"line", EM_GETLINE, 0, reinterpret_cast<LPARAM>(line), 3},
                          {"line from char", EM_LINEFROMCHAR, 2, 0, 0},
                          {"modified", EM_GETMODIFY, 0, 0, 0},
                          {"undo", EM_CANUNDO, 0, 0, 0},
                          {"line scroll", EM_LINESCROLL, 0, MAKELPARAM(1, 0), FALSE},
                          {"scroll", EM_SCROLL, SB_LINEDOWN, 0, FALSE},
                          {"format lines", EM_FMTLINES, TRUE, 0, FALSE},
                          {"tab stops", EM_SETTABSTOPS, 0, 0, FALSE},
                          {"password", EM_GETPASSWORDCHAR, 0, 0, 0},
                          {"set password", EM_SETPASSWORDCHAR, '#', 0, TRUE},
                          {"password now", EM_GETPASSWORDCHAR, 0, 0, '#'},
                          {"keys", WM_GETDLGCODE, 0, 0, DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS},
                          {"font", WM_GETFONT, 0, 0, 0},
                      });
    // Exactly 3 characters are compared, the count EM_GETLINE returned, so the check does not
    // depend on a terminating NUL.
    EXPECT_EQ(std::string(line, 3), "abc");
    // The message keeps the style bit in step with the character: '#' sets ES_PASSWORD, and 0
    // takes it away again.
    EXPECT_TRUE(GetWindowLong(e, GWL_STYLE) & ES_PASSWORD);
    SendMessage(e, EM_SETPASSWORDCHAR, 0, 0);
    EXPECT_FALSE(GetWindowLong(e, GWL_STYLE) & ES_PASSWORD);
}

TEST_F(EditTest, MultiLineLinesAndTheirAnswers) {
    HWND e = edit(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL,
                  "first\r\nsecond line\r\n\r\nlast", {10, 10, 210, 60});
    char buffer[16] = {};
    WORD size = 4;
    // The size goes in as a whole word at the front of the buffer. With room for 4, EM_GETLINE
    // gives "seco" out of "second line".
    std::memcpy(buffer, &size, sizeof size);
    SendMessage(e, EM_SETSEL, 0, MAKELPARAM(9, 16));
    expect_answers(e, {
                          {"lines", EM_GETLINECOUNT, 0, 0, 4},
                          {"index of line 1", EM_LINEINDEX, 1, 0, 7},
                          {"index of line 3", EM_LINEINDEX, 3, 0, 22},
                          {"index of the caret's line", EM_LINEINDEX, 0xFFFF, 0, 7},
                          {"index past the end", EM_LINEINDEX, 4, 0, -1},
                          {"length of line 1", EM_LINELENGTH, 8, 0, 11},
                          {"length of the empty line", EM_LINELENGTH, 20, 0, 0},
                          {"unselected on the selection's lines", EM_LINELENGTH, 0xFFFF, 0, 4},
                          {"line of a char", EM_LINEFROMCHAR, 22, 0, 3},
                          {"line of the selection", EM_LINEFROMCHAR, 0xFFFF, 0, 1},
                          {"line beyond the text", EM_LINEFROMCHAR, 500, 0, 3},
                          {"first 4 of line 1", EM_GETLINE, 1, reinterpret_cast<LPARAM>(buffer), 4},
                          {"no such line", EM_GETLINE, 9, reinterpret_cast<LPARAM>(buffer), 0},
                          {"scroll 2 down", EM_LINESCROLL, 0, MAKELPARAM(2, 0), TRUE},
                          {"first visible", EM_GETFIRSTVISIBLELINE, 0, 0, 2},
                          {"thumb", EM_GETTHUMB, 0, 0, 66},
                          {"scroll a line up", EM_SCROLL, SB_LINEUP, 0, TRUE},
                          {"one up", EM_GETFIRSTVISIBLELINE, 0, 0, 1},
                          {"scroll far", EM_LINESCROLL, 0, MAKELPARAM(WORD(-50), 0), TRUE},
                          {"at the top", EM_GETFIRSTVISIBLELINE, 0, 0, 0},
                          {"tab stops", EM_SETTABSTOPS, 0, 0, TRUE},
                          {"format lines", EM_FMTLINES, TRUE, 0, TRUE},
                      });
    EXPECT_EQ(std::string(buffer, 4), "seco");
    LRESULT keys = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    // A dialog asks WM_GETDLGCODE with the message it is about to handle in lParam. For Return, a
    // multi-line edit without ES_WANTRETURN gives up DLGC_WANTALLKEYS, though it claims all keys
    // when asked with no message.
    MSG enter{};
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    EXPECT_EQ(SendMessage(e, WM_GETDLGCODE, 0, 0), keys | DLGC_WANTALLKEYS);
    EXPECT_EQ(SendMessage(e, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&enter)), keys)
        << "in a dialog Return goes to the default button";
    SetWindowLong(e, GWL_STYLE, GetWindowLong(e, GWL_STYLE) | ES_WANTRETURN);
    HWND wants = edit(ES_MULTILINE | ES_WANTRETURN, "", {10, 70, 210, 90});
    EXPECT_EQ(SendMessage(wants, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&enter)),
              keys | DLGC_WANTALLKEYS);
}

TEST_F(EditTest, MultiLineTypingWrapsAndMovesByLines) {
    HWND e = focused_edit(ES_MULTILINE | ES_AUTOVSCROLL, "", {10, 10, 110, 110}); // wraps at the width
    kxhost::type_text("one two three four five six seven");
    // The number of wrapped lines depends on the font, so it is read from the edit and the later
    // checks are relative to it.
    int lines = int(SendMessage(e, EM_GETLINECOUNT, 0, 0));
    EXPECT_GT(lines, 2) << "the words wrap";
    EXPECT_EQ(text_of(e), "one two three four five six seven") << "wrapping adds nothing to the text";
    kxhost::tap_key(VK_RETURN);
    // Posted rather than sent, so it passes through the queue like the keys around it. It has to
    // be settled before "end" is typed, or the characters could arrive in another order.
    PostMessage(e, WM_CHAR, 10, 0); // Control+Return
    kxhost::settle();
    kxhost::type_text("end");
    // Return and the posted character 10 each add a hard break: one makes an empty line and the
    // other the line with "end".
    EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), lines + 2);
    kxhost::tap_key(VK_UP);
    kxhost::tap_key(VK_UP);
    int line = int(SendMessage(e, EM_LINEFROMCHAR, 0xFFFF, 0));
    EXPECT_EQ(line, lines - 1);
    chord(VK_CONTROL, VK_HOME);
    EXPECT_EQ(selection_of(e), std::make_pair(0, 0));
    chord(VK_CONTROL, VK_END);
    EXPECT_EQ(selection_of(e).first, GetWindowTextLength(e));

    // From here on the text handed out carries CR CR LF at each wrap, and the reported length
    // counts those three characters too.
    SendMessage(e, EM_FMTLINES, TRUE, 0);
    std::string formatted = text_of(e);
    EXPECT_NE(formatted.find("\r\r\n"), std::string::npos) << "soft breaks show";
    EXPECT_EQ(GetWindowTextLength(e), int(formatted.size()));
    SendMessage(e, EM_FMTLINES, FALSE, 0);
    EXPECT_EQ(text_of(e).find("\r\r\n"), std::string::npos);

    RECT wide{0, 0, 1000, 100};
    SendMessage(e, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&wide));
    // At 1000 pixels the sentence fits on one line. What remains are the hard breaks: the
    // sentence, the empty line and "end".
    EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 3) << "a wider format rectangle wraps less";
    RECT got;
    SendMessage(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&got));
    // The rectangle is kept as given, although the window itself is just 100 wide.
    EXPECT_EQ(got.right, 1000);
}

TEST_F(EditTest, TheTextLivesInTheLocalHandleOfTheInstance) {
    HWND e = edit(ES_MULTILINE, "in the heap");
    // The answer is a 16-bit local handle, which LocalLock turns into a pointer to the text.
    HLOCAL handle(WORD(SendMessage(e, EM_GETHANDLE, 0, 0)));
    ASSERT_TRUE(handle);
    EXPECT_STREQ(static_cast<const char*>(LocalLock(handle)), "in the heap");
    LocalUnlock(handle);

    // The edit takes its text as a movable local block, so the replacement is made the same way
    // and unlocked before it is handed over.
    HLOCAL mine = LocalAlloc(LMEM_MOVEABLE, 32);
    std::strcpy(static_cast<char*>(LocalLock(mine)), "given\r\ntext");
    LocalUnlock(mine);
    // The edit now uses this block and does not free the one it had, which is why the test frees
    // the old handle itself. The new one is left to the edit.
    SendMessage(e, EM_SETHANDLE, mine.value(), 0);
    EXPECT_EQ(text_of(e), "given\r\ntext");
    EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 2);
    EXPECT_EQ(HLOCAL(WORD(SendMessage(e, EM_GETHANDLE, 0, 0))), mine);
    LocalFree(handle); // the old block is the program's again

    SendMessage(e, EM_FMTLINES, TRUE, 0);
    // Twenty pixels is too narrow for "given" in the system font, so the text wraps inside its
    // words and has soft breaks to show.
    RECT narrow{0, 0, 20, 100};
    SendMessage(e, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&narrow));
    HLOCAL formatted(WORD(SendMessage(e, EM_GETHANDLE, 0, 0)));
    // The characters are copied out while the block is locked, so the comparison does not depend
    // on the block staying in place.
    std::string held = static_cast<const char*>(LocalLock(formatted));
    LocalUnlock(formatted);
    EXPECT_NE(held.find("\r\r\n"), std::string::npos) << "the handed-out block shows the soft breaks";
    SendMessage(e, EM_FMTLINES, FALSE, 0);
    EXPECT_EQ(text_of(e), "given\r\ntext");
}

TEST_F(EditTest, AMultiLineTextOfAlmost64KilobytesFitsAndMoreRunsOutOfSpace) {
    HWND e = edit(ES_MULTILINE | ES_AUTOVSCROLL, "", {10, 10, 210, 60}, HINSTANCE()); // a segment of its own
    std::string big(65000, 'x');
    // Puts CR LF at 80, 162, 244 and so on. It overwrites two characters instead of inserting
    // them, so the length stays 65000. That makes 792 breaks and so at least 793 lines, well above
    // the 700 asked for.
    for (std::size_t i = 80; i < big.size(); i += 82)
        big.replace(i, 2, "\r\n");
    EXPECT_TRUE(SetWindowText(e, big.c_str()));
    EXPECT_EQ(GetWindowTextLength(e), 65000);
    EXPECT_GT(SendMessage(e, EM_GETLINECOUNT, 0, 0), 700);
    clear_log();
    // 66000 characters exceed the 65,536 bytes of a segment, so the whole text is refused instead
    // of being cut.
    std::string bigger(66000, 'y');
    EXPECT_FALSE(SetWindowText(e, bigger.c_str()));
    EXPECT_EQ(notes(), std::vector<WORD>{EN_ERRSPACE});
    EXPECT_EQ(GetWindowTextLength(e), 65000) << "the text it had stays";
    // A limit of 0 lifts the user limit to its maximum, so that the refusal below is one of space.
    // The 600 characters would bring the text to 65600.
    SendMessage(e, EM_LIMITTEXT, 0, 0);
    SendMessage(e, EM_SETSEL, 0, MAKELPARAM(0, 0));
    std::string more(600, 'z');
    SendMessage(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(more.c_str()));
    EXPECT_EQ(notes().back(), EN_ERRSPACE);
}

TEST_F(EditTest, TheTextScrollsToKeepTheCaretInView) {
    HWND single = focused_edit(ES_AUTOHSCROLL, "", {10, 10, 70, 30});
    kxhost::type_text("a line much wider than the edit");
    RECT format;
    SendMessage(single, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    POINT caret;
    // The caret position and the format rectangle are both in the edit's client coordinates, so
    // they can be compared directly.
    GetCaretPos(&caret);
    EXPECT_GE(caret.x, format.left);
    EXPECT_LE(caret.x, format.right) << "scrolled along with the typing";
    kxhost::tap_key(VK_HOME);
    GetCaretPos(&caret);
    EXPECT_EQ(caret.x, format.left) << "and back";

    std::string many;
    // Twenty lines that each end in CR LF give 21, because an empty one follows the last break.
    // The last index is therefore 20, the divisor used below.
    for (int i = 0; i < 20; ++i)
        many += "line\r\n";
    HWND multi = edit(ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, many.c_str(), {10, 40, 110, 100});
    clear_log();
    SendMessage(multi, WM_VSCROLL, SB_LINEDOWN, 0);
    SendMessage(multi, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(notes(), (std::vector<WORD>{EN_VSCROLL, EN_VSCROLL}));
    int shown = int(SendMessage(multi, EM_GETFIRSTVISIBLELINE, 0, 0));
    // One line and then a page of at least one more. The exact page depends on the font height, so
    // the number is read back and not fixed.
    EXPECT_GT(shown, 1);
    EXPECT_EQ(GetScrollPos(multi, SB_VERT), shown * 100 / 20) << "the thumb in percent of the last line";
    SendMessage(multi, WM_VSCROLL, SB_THUMBPOSITION, 50);
    EXPECT_EQ(SendMessage(multi, EM_GETFIRSTVISIBLELINE, 0, 0), 10);
    SendMessage(multi, WM_HSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(notes().back(), EN_HSCROLL);
    SetFocus(multi);
    SendMessage(multi, EM_SETSEL, 0, MAKELPARAM(0, 0));
    EXPECT_EQ(SendMessage(multi, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "selecting brings the caret into view";
}

TEST_F(EditTest, FocusBringsTheCaretAndTheNotifications) {
    HWND e = edit(0, "text");
    SetFocus(e);
    EXPECT_EQ(notes(), std::vector<WORD>{EN_SETFOCUS});
    POINT caret;
    GetCaretPos(&caret);
    RECT format;
    SendMessage(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    EXPECT_EQ(caret.x, format.left);
    SetFocus(parent);
    EXPECT_EQ(notes(), (std::vector<WORD>{EN_SETFOCUS, EN_KILLFOCUS}));
    // HideCaret fails when the task owns no caret, which is how the test sees that losing the
    // focus destroyed it.
    EXPECT_FALSE(HideCaret(HWND())) << "the caret went with the focus";
}

TEST_F(EditTest, Pictures) {
    HWND single = edit(ES_AUTOHSCROLL, "Selected text", {4, 4, 124, 24});
    SetFocus(single);
    // Selects the 8 characters of "Selected", so the picture has highlighted and plain text in one
    // edit.
    SendMessage(single, EM_SETSEL, 0, MAKELPARAM(0, 8));
    edit(ES_PASSWORD, "secret", {4, 28, 124, 48});
    HWND off = edit(0, "Disabled", {4, 52, 124, 72});
    EnableWindow(off, FALSE);
    edit(ES_MULTILINE | WS_VSCROLL, "A multi-line edit whose words wrap\r\nand\ta tab", {130, 4, 250, 72});
    kxhost::settle();
    // A blinking caret could be on or off at the moment of the capture. Hiding it after everything
    // has settled keeps the picture the same from run to run.
    HideCaret(HWND());
    expect_matches_golden(kxhost::capture_rect({0, 0, 254, 76}), "edits");
}

} // namespace
} // namespace wintest
