// Making dialogs: the order of messages while a dialog is made and ended, dialog units, dialog
// classes, and what DefDlgProc does with the dialog procedure's answers.
#include "dialog_fixture.h"

namespace dlgtest {
namespace {

class CreationTest : public DialogTest {};

// The messages of the order that matters, with who received them.
const std::vector<UINT> order_messages{WM_NCCREATE,  WM_CREATE,   WM_SETFONT,    WM_INITDIALOG, WM_SETFOCUS,
                                       WM_KILLFOCUS, WM_ACTIVATE, WM_SHOWWINDOW, WM_COMMAND,    WM_DESTROY,
                                       WM_NCDESTROY, WM_ENABLE,   WM_ENTERIDLE,  WM_USER};

std::vector<std::pair<Source, UINT>> order_of(const std::vector<Traced>& from) {
    std::vector<std::pair<Source, UINT>> result;
    for (const Traced& t : from)
        if (t.source == Source::caller ||
            std::find(order_messages.begin(), order_messages.end(), t.message) != order_messages.end())
            result.emplace_back(t.source, t.message);
    return result;
}

TEST_F(CreationTest, ADialogIsMadeAndEndedInTheWindowsOrder) {
    dialog_answer = [](HWND window, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_COMMAND && wParam == IDC_FIRST)
            EndDialog(window, 42);
        return message == WM_INITDIALOG ? std::optional<LRESULT>(TRUE) : std::nullopt;
    };
    trace.clear();
    open_dialog_box("TRACE", 77);
    ASSERT_TRUE(dialog);
    using enum Source;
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
    EXPECT_EQ(init->lParam, 77);
    EXPECT_FALSE(result) << "still running";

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
    EXPECT_EQ(result, 42);
}

} // namespace
} // namespace dlgtest
