// The list box's messages.
#include <kx/core/app/kxlistbox.h>

#include <kx/core/object/kxrectangle.h>

#include <cstdarg>
#include <vector>

KxListBox::KxListBox(KxResID& id, KxDialog* dialog, KxApplication* app)
    : KxControlWindow(id, dialog, KX_TYPE_LISTBOX, app) {}

KxListBox::KxListBox(unsigned short id, KxWindow* parent, const KxPosition& position, const KxSize& size,
                     DWORD style, KxApplication* app)
    : KxControlWindow((style ? style : DWORD(WS_BORDER)) | WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY,
                      id, parent, position, size, KX_TYPE_LISTBOX, app) {
    // The window is made in the body, once the base constructor has received the style, parent,
    // position and size.
    Create("");
}

KxListBox::~KxListBox() = default;

// Doesn't test the handle itself, so callers run HandleCheck first; the private helpers below rely
// on their callers for that too.
LRESULT KxListBox::Send(UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessage(hWnd, message, wParam, lParam);
}

bool KxListBox::IsMultipleSel() {
    return GetStyle() & LBS_MULTIPLESEL;
}

// Takes an untyped pointer because an owner-drawn box without strings stores the pointer value
// itself. In a sorted box the returned index is where the item landed, not necessarily the end.
// When memory runs out Windows answers LB_ERRSPACE (-2), which is returned without a message, so
// callers should test for a negative result rather than for -1.
int KxListBox::Append(const void* item) {
    if (!HandleCheck())
        return -1;
    const LRESULT index = Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    if (index == LB_ERR) {
        DispObjectMsg("List box error.");
        return -1;
    }
    return static_cast<int>(index);
}

// Unlike Append, LB_INSERTSTRING doesn't sort, and an index of -1 puts the text at the end.
int KxListBox::Insert(const char* text, int index) {
    if (!HandleCheck())
        return 0;
    const LRESULT answer = Send(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    if (answer == LB_ERR)
        DispObjectMsg("List box error.");
    // Testing the sign also turns LB_ERRSPACE into 0, not just LB_ERR.
    return answer >= 0 ? 1 : 0;
}

int KxListBox::Delete(int index) {
    if (!HandleCheck())
        return 0;
    // With three items -1 becomes 2. In an empty box it stays -1, which the list box refuses, so
    // the result is 0.
    if (index == -1)
        index = static_cast<int>(Send(LB_GETCOUNT)) - 1;
    return Send(LB_DELETESTRING, static_cast<WPARAM>(index)) == LB_ERR ? 0 : 1;
}

int KxListBox::DeleteAll() {
    if (!HandleCheck())
        return 0;
    Send(LB_RESETCONTENT);
    return 1;
}

int KxListBox::GetCount() {
    return HandleCheck() ? static_cast<int>(Send(LB_GETCOUNT)) : -1;
}

int KxListBox::GetCrntInd() {
    return HandleCheck() ? static_cast<int>(Send(LB_GETCURSEL)) : -1;
}

// An index of -1 clears the selection, but Windows answers LB_ERR for it as well, so the result is
// 0 even then.
int KxListBox::GoTo(int index) {
    if (!HandleCheck())
        return 0;
    return Send(LB_SETCURSEL, static_cast<WPARAM>(index)) == LB_ERR ? 0 : 1;
}

// LB_GETTEXT is told no size, so the buffer must have room for the text and its null. The answer
// is the text's length, so a selected item with empty text gives 0, just as no selection does.
int KxListBox::GetCrntItem(char* buffer) {
    if (!HandleCheck())
        return 0;
    const LRESULT selected = Send(LB_GETCURSEL);
    if (selected < 0)
        return 0;
    return Send(LB_GETTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(buffer)) > 0 ? 1 : 0;
}

// For a box without strings LB_GETTEXT copies the stored pointer-sized value into the variable.
// The box must therefore hold values: a string would be copied over the variable instead.
void* KxListBox::GetCrntItem() {
    if (!HandleCheck())
        return nullptr;
    const LRESULT selected = Send(LB_GETCURSEL);
    LPARAM value = 0;
    if (selected < 0 ||
        Send(LB_GETTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(&value)) <= 0)
        return nullptr;
    return reinterpret_cast<void*>(value);
}

int KxListBox::GetItem(int index, char* buffer) {
    if (!HandleCheck())
        return 0;
    // Compares with LB_ERR, so an empty text counts as success here, unlike in GetCrntItem. The
    // buffer must again fit the whole text; GetItemLen gives its length without the null.
    return Send(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)) == LB_ERR ? 0 : 1;
}

int KxListBox::GetItemLen(int index) {
    return HandleCheck() ? static_cast<int>(Send(LB_GETTEXTLEN, static_cast<WPARAM>(index))) : -1;
}

void* KxListBox::GetItemData(int index) {
    if (!HandleCheck())
        return nullptr;
    const LRESULT data = Send(LB_GETITEMDATA, static_cast<WPARAM>(index));
    // Null stands both for a failure and for an item whose data is null, so the two can't be told
    // apart by the result.
    return data == LB_ERR ? nullptr : reinterpret_cast<void*>(data);
}

int KxListBox::SetItemData(int index, void* data) {
    if (!HandleCheck())
        return 0;
    return Send(LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(data)) == LB_ERR ? 0 : 1;
}

int KxListBox::GetSelectedCount() {
    if (!HandleCheck() || !IsMultipleSel())
        return -1;
    return static_cast<int>(Send(LB_GETSELCOUNT));
}

// Gives the number of indexes written, which is at most the capacity; the array must have room for
// that many ints. A single-selection box gives -1.
int KxListBox::GetSelectedInds(int* indexes, unsigned short capacity) {
    if (!HandleCheck() || !IsMultipleSel())
        return -1;
    return static_cast<int>(Send(LB_GETSELITEMS, capacity, reinterpret_cast<LPARAM>(indexes)));
}

int KxListBox::SelectItem(int index, int on) {
    if (!HandleCheck() || !IsMultipleSel())
        return 0;
    // This message takes the state in wParam and the index in lParam, the reverse of what the
    // other calls suggest. An index of -1 applies the state to the whole list.
    return Send(LB_SETSEL, static_cast<WPARAM>(on), index) == LB_ERR ? 0 : 1;
}

int KxListBox::SelectRange(int first, int last, int on) {
    if (!HandleCheck() || !IsMultipleSel())
        return 0;
    // Both ends are included and travel as 16-bit words: items 2 to 5 are packed as 0x00050002.
    const LPARAM range = MAKELPARAM(static_cast<WORD>(first), static_cast<WORD>(last));
    return Send(LB_SELITEMRANGE, static_cast<WPARAM>(on), range) == LB_ERR ? 0 : 1;
}

int KxListBox::IsSelected(int index) {
    if (!HandleCheck())
        return 0;
    // The comparison with zero makes LB_ERR, which is negative, read as not selected.
    return Send(LB_GETSEL, static_cast<WPARAM>(index)) > 0 ? 1 : 0;
}

int KxListBox::GetTopIndex() {
    return HandleCheck() ? static_cast<int>(Send(LB_GETTOPINDEX)) : -1;
}

int KxListBox::SetTopIndex(int index) {
    if (!HandleCheck())
        return 0;
    Send(LB_SETTOPINDEX, static_cast<WPARAM>(index));
    return 1;
}

int KxListBox::GetItemRect(int index, KxRectangle* rectangle) {
    if (!HandleCheck() || !rectangle)
        return 0;
    RECT r{};
    // The rectangle is in client coordinates. The caller's object is written only after success,
    // so it keeps its old value when the index is bad.
    if (Send(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)) == LB_ERR)
        return 0;
    *rectangle = KxRectangle(static_cast<short>(r.left), static_cast<short>(r.top),
                             static_cast<short>(r.right), static_cast<short>(r.bottom));
    return 1;
}

int KxListBox::GetHorizExtent() {
    return HandleCheck() ? static_cast<int>(Send(LB_GETHORIZONTALEXTENT)) : -1;
}

int KxListBox::SetHorizExtent(int width) {
    if (!HandleCheck())
        return 0;
    Send(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(width));
    return 1;
}

int KxListBox::SetColumnWidth(int width) {
    if (!HandleCheck())
        return 0;
    Send(LB_SETCOLUMNWIDTH, static_cast<WPARAM>(width));
    // Asks for a repaint so that the items are drawn with the new width.
    RePaint(0);
    return 1;
}

// The count is taken as an unsigned int: the last named argument before the stops must not be one
// that is promoted.
int KxListBox::SetTabStops(unsigned count, ...) {
    if (!HandleCheck())
        return 0;
    // Windows honours tab stops only in a box made with this style, so the call is refused with a
    // message.
    if (!(GetStyle() & LBS_USETABSTOPS)) {
        DispObjectMsg("SetTabStops:  List box %d needs\nKX_LISTBOX_STYLE_TABS (LBS_USETABSTOPS) style.",
                      wWndID);
        return 0;
    }
    // The same 16-bit count sizes the vector, drives the reading and goes into the message, so the
    // three agree.
    const auto stop_count = static_cast<unsigned short>(count);
    std::vector<int> stops(stop_count);
    va_list args;
    va_start(args, count);
    // Each stop has to be passed as an int, and there must be as many as the count says; a missing
    // or wider argument makes the reading undefined.
    for (int& stop : stops)
        stop = va_arg(args, int);
    va_end(args);
    return static_cast<int>(Send(LB_SETTABSTOPS, stop_count, reinterpret_cast<LPARAM>(stops.data())));
}

bool KxListBox::SelectFound(int index) {
    if (IsMultipleSel())
        return Send(LB_SETSEL, TRUE, index) != LB_ERR;
    return Send(LB_SETCURSEL, static_cast<WPARAM>(index)) != LB_ERR;
}

int KxListBox::Find(const void* value, int start, int select, int byData) {
    if (!HandleCheck())
        return -1;
    // A text search matches the beginning of an item without regard to case, and a start of -1
    // searches from the top. The result is the item's index even when selecting, whereas a
    // selecting search by data gives 1 or 0.
    if (!byData)
        return static_cast<int>(Send(select ? LB_SELECTSTRING : LB_FINDSTRING, static_cast<WPARAM>(start),
                                     reinterpret_cast<LPARAM>(value)));
    const int count = static_cast<int>(Send(LB_GETCOUNT));
    // With 5 items and a start of 3 the order is 4, 0, 1, 2, 3; a start of -1 gives 0 to 4. In an
    // empty box the loop body doesn't run, so there is no division by zero.
    for (int step = 1; step <= count; ++step) {
        const int index = (start + step) % count;
        // The remainder keeps the sign of a negative start: from -3 the first steps give -2 and
        // -1, which are no items.
        if (index < 0)
            continue;
        if (Send(LB_GETITEMDATA, static_cast<WPARAM>(index)) != reinterpret_cast<LPARAM>(value))
            continue;
        if (!select)
            return index;
        return SelectFound(index) ? 1 : 0;
    }
    return -1;
}
