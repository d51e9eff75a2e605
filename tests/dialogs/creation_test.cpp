// Making dialogs: the order of messages while a dialog is made and ended, dialog units, dialog
// classes, and what DefDlgProc does with the dialog procedure's answers.
#include "dialog_fixture.h"
#include "template_bytes.h"

namespace dlgtest {
namespace {

class CreationTest : public DialogTest {};

// The messages of the order that matters, with who received them.
const std::vector<UINT> order_messages{WM_NCCREATE,  WM_CREATE,   WM_SETFONT,    WM_INITDIALOG, WM_SETFOCUS,
                                       WM_KILLFOCUS, WM_ACTIVATE, WM_SHOWWINDOW, WM_COMMAND,    WM_DESTROY,
                                       WM_NCDESTROY, WM_ENABLE,   WM_ENTERIDLE,  WM_USER};

// Reduces a trace to sender and message, in the order received, so that messages outside the list,
// such as painting, cannot upset a comparison. Entries from the caller are kept whatever their
// number, because the mark for DialogBox returning is message 0.
std::vector<std::pair<Source, UINT>> order_of(const std::vector<Traced>& from) {
    std::vector<std::pair<Source, UINT>> result;
    for (const Traced& t : from)
        if (t.source == Source::caller ||
            std::find(order_messages.begin(), order_messages.end(), t.message) != order_messages.end())
            result.emplace_back(t.source, t.message);
    return result;
}

// Checks two complete sequences, opening and ending. In both, a message to the dialog reaches its
// class procedure first and then, through DefDlgProc, the dialog procedure.
TEST_F(CreationTest, ADialogIsMadeAndEndedInTheWindowsOrder) {
    dialog_answer = [](HWND window, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_COMMAND && wParam == IDC_FIRST)
            EndDialog(window, 42);
        // TRUE for WM_INITDIALOG leaves it to the dialog manager to set the focus, which is why
        // the first control receives WM_SETFOCUS below.
        return message == WM_INITDIALOG ? std::optional<LRESULT>(TRUE) : std::nullopt;
    };
    // Anything the fixture caused earlier would otherwise stand before the expected messages.
    trace.clear();
    open_dialog_box("TRACE", 77);
    ASSERT_TRUE(dialog);
    using enum Source;
    // The template has two controls, so the group of four control messages appears twice.
    // WM_NCCREATE and WM_CREATE reach only the class procedure.
    const std::vector<std::pair<Source, UINT>> made{
        {owner_window, WM_USER}, // the program calls DialogBoxParam
        // The dialog window, its class's WM_CREATE before any message to the dialog procedure.
        {dialog_class, WM_NCCREATE},
        {dialog_class, WM_CREATE},
        // Its controls in template order, each told the font.
        {control, WM_NCCREATE},
        {control, WM_CREATE},
        {control, WM_SHOWWINDOW},
        {control, WM_SETFONT},
        {control, WM_NCCREATE},
        {control, WM_CREATE},
        {control, WM_SHOWWINDOW},
        {control, WM_SETFONT},
        // Then the dialog procedure: the font, the initialisation, the first tab stop's focus.
        {dialog_class, WM_SETFONT},
        {dialog_procedure, WM_SETFONT},
        {dialog_class, WM_INITDIALOG},
        {dialog_procedure, WM_INITDIALOG},
        {owner_window, WM_KILLFOCUS},
        {control, WM_SETFOCUS},
        // The modal loop: the owner disabled, the dialog shown once the queue is idle, then idle.
        {owner_window, WM_ENABLE},
        {dialog_class, WM_SHOWWINDOW},
        {dialog_procedure, WM_SHOWWINDOW},
        {owner_window, WM_ACTIVATE},
        {dialog_class, WM_ACTIVATE},
        {dialog_procedure, WM_ACTIVATE},
        {owner_window, WM_ENTERIDLE}};
    EXPECT_EQ(order_of(trace), made);
    auto init = std::find_if(trace.begin(), trace.end(), [](const Traced& t) {
        return t.source == dialog_procedure && t.message == WM_INITDIALOG;
    });
    ASSERT_NE(init, trace.end());
    EXPECT_EQ(HWND(init->wParam), item(IDC_FIRST)) << "wParam: the control that takes the focus";
    // The 77 given to open_dialog_box arrives unchanged as the parameter of WM_INITDIALOG.
    EXPECT_EQ(init->lParam, 77);
    EXPECT_FALSE(result) << "still running";

    // The second list has to begin with the command alone. Like the opening, work handed to
    // in_program first shows as WM_USER at the owner.
    trace.clear();
    in_program([this] { SendMessage(dialog, WM_COMMAND, IDC_FIRST, 0); });
    const std::vector<std::pair<Source, UINT>> ended{
        {owner_window, WM_USER},          {dialog_class, WM_COMMAND},
        {dialog_procedure, WM_COMMAND}, // EndDialog inside
        {owner_window, WM_ENABLE}, // the owner enabled again before the dialog goes, so that it is activated
        {dialog_class, WM_ACTIVATE},      {dialog_procedure, WM_ACTIVATE},
        {owner_window, WM_ACTIVATE},      {control, WM_KILLFOCUS},
        {owner_window, WM_SETFOCUS},      {dialog_class, WM_DESTROY},
        {dialog_procedure, WM_DESTROY},   {control, WM_DESTROY},
        {control, WM_NCDESTROY},          {control, WM_DESTROY},
        {control, WM_NCDESTROY},          {dialog_class, WM_NCDESTROY},
        {dialog_procedure, WM_NCDESTROY}, {caller, 0}, // DialogBox returns after the dialog is gone
    };
    EXPECT_EQ(order_of(trace), ended);
    // The value given to EndDialog is what the modal call returns, and it is there only once the
    // dialog has ended.
    EXPECT_EQ(result, 42);
}

// Measures a font on the screen; a null font stands for the system font. The former font is
// selected again before the DC is released, so that the measured one does not stay selected in it.
TEXTMETRIC metrics_of(HFONT font) {
    HDC screen = GetDC(HWND());
    HGDIOBJ previous = SelectObject(screen, font ? HGDIOBJ(font) : GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(screen, &tm);
    SelectObject(screen, previous);
    ReleaseDC(HWND(), screen);
    return tm;
}

// A control's rectangle in its dialog's client coordinates.
RECT rect_in_parent(HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    // GetWindowRect answers in screen coordinates and ScreenToClient converts one point at a time,
    // so the rectangle is taken apart into two corners and put together again.
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    for (POINT& p : corners)
        ScreenToClient(GetParent(control), &p);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// A horizontal unit is a quarter of the font's average character width and a vertical one an
// eighth of its height. The same checks run for a dialog without a font of its own, which uses the
// system font, and for one whose template names a font.
TEST_F(CreationTest, DialogUnitsComeFromTheDialogsFont) {
    LONG system_units = GetDialogBaseUnits();
    TEXTMETRIC system = metrics_of(HFONT());
    // The low word holds the width and the high word the height.
    EXPECT_EQ(system_units, MAKELONG(system.tmAveCharWidth, system.tmHeight));

    struct Case {
        const char* name;
        bool has_font;
    };
    for (Case c : {Case{"PLAIN", false}, Case{"KEYS", true}}) {
        SCOPED_TRACE(c.name);
        open_dialog(c.name);
        ASSERT_TRUE(dialog);
        // The handle is in the low word of the result. It is null for the dialog that has no font.
        auto font = HFONT(static_cast<WORD>(SendMessage(dialog, WM_GETFONT, 0, 0)));
        EXPECT_EQ(bool(font), c.has_font);
        TEXTMETRIC tm = metrics_of(font);
        if (c.has_font) {
            EXPECT_EQ(tm.tmWeight, FW_BOLD) << "Windows 3.x dialog fonts are bold";
        }
        int x = tm.tmAveCharWidth, y = tm.tmHeight;
        // The values 4 and 8 give exactly one character's width and height, and 1 and 2 test the
        // scaling of parts. With a font of 8 by 16, the rectangle 1, 2, 4, 8 would become 2, 4, 8,
        // 16.
        RECT units{1, 2, 4, 8};
        ASSERT_TRUE(MapDialogRect(dialog, &units));
        EXPECT_EQ(units.right, x);
        EXPECT_EQ(units.bottom, y);
        EXPECT_EQ(units.left, MulDiv(1, x, 4));
        EXPECT_EQ(units.top, MulDiv(2, y, 8));
        HWND first = GetWindow(dialog, GW_CHILD);
        if (!c.has_font) {
            // 32 units across are eight character widths and 8 units down are one character
            // height, so both position and size can be checked without rounding.
            RECT button = rect_in_parent(first); // 4, 8, 32 x 8 dialog units
            EXPECT_EQ(button.left, x);
            EXPECT_EQ(button.top, y);
            EXPECT_EQ(button.right - button.left, 8 * x);
            EXPECT_EQ(button.bottom - button.top, y);
        } else {
            EXPECT_EQ(HFONT(static_cast<WORD>(SendMessage(first, WM_GETFONT, 0, 0))), font)
                << "the controls were told the font";
            RECT client;
            GetClientRect(dialog, &client);
            EXPECT_EQ(client.right, MulDiv(200, x, 4)) << "the template gives the client area";
            EXPECT_EQ(client.bottom, MulDiv(120, y, 8));
            POINT origin{0, 0}, owner_origin{0, 0};
            ClientToScreen(dialog, &origin);
            ClientToScreen(owner, &owner_origin);
            RECT window;
            GetWindowRect(dialog, &window);
            // Subtracting the frame on the left means that the dialog's client area, not its outer
            // edge, starts 10 units from the left of the owner's client area.
            EXPECT_EQ(window.left - owner_origin.x, MulDiv(10, x, 4) - (origin.x - window.left))
                << "placed from the owner's client area";
        }
        in_program([this] { DestroyWindow(dialog); });
    }
    RECT r{0, 0, 4, 8};
    EXPECT_FALSE(MapDialogRect(owner, &r)) << "no dialog";
}

// A dialog of a class that the template names, from a window procedure of the host's.
std::vector<std::pair<HWND, UINT>> shared_log;
// Records each message before passing it on, so an entry in shared_log proves that the dialog was
// made from a class with this procedure.
LRESULT CALLBACK shared_dialog_class(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    shared_log.emplace_back(window, message);
    return DefDlgProc(window, message, wParam, lParam);
}

TEST_F(CreationTest, ATemplatesClassIsTheInstancesOwnElseAGlobalOneOfAnotherModule) {
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = &shared_dialog_class;
    // A dialog's class has to reserve these bytes, where the dialog manager keeps its data. The
    // last case below names a class without them, and no dialog is made.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hInstance = session().host_instance();
    wc.lpszClassName = "SharedDialog";
    ASSERT_TRUE(RegisterClass(&wc));
    // This class shares a name with the program's own but has the logging procedure. If the lookup
    // chose it, shared_log would fill up in the "tracedialog" case.
    wc.lpszClassName = "TraceDialog"; // the program's own class of that name comes first
    ASSERT_TRUE(RegisterClass(&wc));

    struct Case {
        const char* class_name;
        const char* made; // the class of the dialog; null: none is made
    };
    // Upper and lower case do not matter when the class is looked up, but GetClassName gives the
    // name as it was registered.
    const Case cases[] = {{"sharedDIALOG", "SharedDialog"},
                          {"tracedialog", "TraceDialog"},
                          {"", "#32770"},
                          {"NoSuchClass", nullptr},
                          {"TraceControl", nullptr}}; // no DLGWINDOWEXTRA bytes
    for (const Case& c : cases) {
        SCOPED_TRACE(c.class_name);
        shared_log.clear();
        TemplateBytes t;
        t.class_name = c.class_name;
        // Held in a local variable so that the template stays in memory while the program side
        // reads it.
        Bytes bytes = t.bytes();
        in_program([&] { dialog = CreateDialogIndirect(program, bytes.data(), owner, &dialog_procedure); });
        if (!c.made) {
            EXPECT_FALSE(dialog);
            continue;
        }
        ASSERT_TRUE(dialog);
        char name[32];
        GetClassName(dialog, name, sizeof name);
        EXPECT_STREQ(name, c.made);
        // The log must have entries for "SharedDialog" and must be empty for the others, which
        // tells the two classes named "TraceDialog" apart.
        EXPECT_EQ(shared_log.empty(), std::string(c.made) != "SharedDialog");
        in_program([this] { DestroyWindow(dialog); });
    }
}

// The dialog procedure can answer in two ways. For most messages TRUE only means handled, and the
// result is read from DWL_MSGRESULT; for a few, such as WM_CTLCOLOR, the returned value is itself
// the result.
TEST_F(CreationTest, DefDlgProcHonoursTheDialogProceduresAnswers) {
    static HBRUSH red;
    red = CreateSolidBrush(RGB(255, 0, 0));
    dialog_answer = [](HWND window, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        switch (message) {
        case WM_CTLCOLOR:
            // Returning 0 for other types means no answer, so DefDlgProc falls back to its default
            // brush.
            return HIWORD(lParam) == CTLCOLOR_DLG ? red.value() : 0; // a brush is the answer
        case WM_QUERYENDSESSION:
            return TRUE; // handled: DWL_MSGRESULT (0) answers, refusing
        case WM_USER + 7:
            // The result has to be stored before returning TRUE, since DefDlgProc reads it after
            // the procedure returns.
            SetWindowLong(window, DWL_MSGRESULT, 1234);
            return TRUE;
        }
        return std::nullopt;
    };
    open_dialog("PLAIN");
    ASSERT_TRUE(dialog);
    in_program([this] { ShowWindow(dialog, SW_SHOW); });
    LRESULT colour = 0, custom = 0, end_session = 0, user = 0;
    // The messages are sent from the program's side and their results kept in locals, so that the
    // checks can follow outside.
    in_program([&] {
        HDC hdc = GetDC(dialog);
        colour = SendMessage(dialog, WM_CTLCOLOR, hdc.value(), MAKELPARAM(dialog.value(), CTLCOLOR_DLG));
        // The procedure answers only for CTLCOLOR_DLG, so this type takes the path to the default
        // brush.
        custom = SendMessage(dialog, WM_CTLCOLOR, hdc.value(), MAKELPARAM(dialog.value(), 103));
        ReleaseDC(dialog, hdc);
        end_session = SendMessage(dialog, WM_QUERYENDSESSION, 0, 0);
        user = SendMessage(dialog, WM_USER + 7, 0, 0);
    });
    EXPECT_EQ(colour, red.value());
    EXPECT_NE(custom, 0) << "a type of its own gets the default brush";
    EXPECT_EQ(end_session, 0);
    EXPECT_EQ(user, 1234);
    RECT client;
    GetClientRect(dialog, &client);
    // The right and bottom edges lie outside the client area, so its last pixel is one less each
    // way. It is then converted, because pixel() is given screen coordinates.
    POINT corner{client.right - 1, client.bottom - 1};
    ClientToScreen(dialog, &corner);
    EXPECT_EQ(pixel(corner.x, corner.y), RGB(255, 0, 0)) << "the background erased with the answer";

    // With no answer function the same question gets the default result, TRUE, instead of the 0
    // from DWL_MSGRESULT above.
    dialog_answer = nullptr;
    in_program([&] { end_session = SendMessage(dialog, WM_QUERYENDSESSION, 0, 0); });
    EXPECT_EQ(end_session, TRUE) << "not handled: the default agrees";
    // The dialog is destroyed before the brush that painted its background is deleted.
    in_program([this] { DestroyWindow(dialog); });
    DeleteObject(red);
}

} // namespace
} // namespace dlgtest
