// The handlers' defaults: most hand the event to the Windows default processing.
#include <kx/core/app/kxwindow.h>

#include "app/kxdataseg.h"
#include <kx/core/app/kxevent.h>
#include <kx/core/object/kxdiag.h>

namespace {

// Notification codes of the controls, as ControlDispatch reads them.
enum : short {
    // The values overlap between kinds of control, so a code alone does not name its sender. The
    // underlying type is short so that the negative codes match the cast in ControlDispatch.
    list_out_of_memory = -2,
    combo_out_of_memory = -1,
    button_clicked = 0,
    list_selection = 1,
    list_double_click = 2,
    combo_set_focus = 3,
    // One value with two meanings: a list box gaining the focus and a combo box losing it. Both
    // lead to ControlFocus.
    focus_changed = 4,
    double_click_or_combo_edit = 5,
    edit_set_focus = 256,
    edit_kill_focus = 512,
    edit_change = 768,
    edit_out_of_memory = 1280,
};

} // namespace

// An event for another window is answered with 0 and goes no further, so an object does not run
// Windows' default processing on a handle that is not its own.
LONG KxWindow::DefaultEvent(KxEvent* event) {
    if (event->GetWindow() != this)
        return 0;
    return static_cast<LONG>(
        DefWindowProc(event->GetHandle(), event->GetMsg(), event->GetWParam(), event->GetLParam()));
}

// Sorts a control's notification to the handler for its code. A recognised code is answered with 1
// whatever the handler returned; for an unknown code OtherEvent's own result goes back to the
// caller.
LONG KxWindow::ControlDispatch(KxEvent* event) {
    // The cast restores the sign of a 16-bit code: 0xFFFE becomes -2 and matches
    // list_out_of_memory.
    switch (static_cast<short>(event->GetSubType())) {
    case list_out_of_memory:
        KxDispMsg("List box control out of memory.");
        break;
    case combo_out_of_memory:
        KxDispMsg("Combo box control out of memory.");
        break;
    case button_clicked:
        ButtonSnglClk(event);
        break;
    case list_selection:
        ListBoxSnglClk(event);
        break;
    case list_double_click:
        ListBoxDblClk(event);
        break;
    case combo_set_focus:
    case focus_changed:
    case edit_set_focus:
    case edit_kill_focus:
        ControlFocus(event);
        break;
    case double_click_or_combo_edit: {
        // The event's parameter must be null or point to a KxWindow, as the cast is unchecked. The
        // control's type settles what code 5 means; without a control it counts as a button's
        // double click.
        const auto* control = static_cast<const KxWindow*>(event->GetParam());
        if (control && control->GetType() == KX_TYPE_COMBOBOX)
            EditChange(event);
        else
            ButtonDblClk(event);
        break;
    }
    case edit_change:
        EditChange(event);
        break;
    case edit_out_of_memory:
        KxDispMsg("Edit control out of memory.");
        break;
    default:
        return OtherEvent(event);
    }
    return 1;
}

// The second press of a double click is treated as one more MouseDown, with the application's
// scope held until that handler returns.
LONG KxWindow::MouseDblClk(KxEvent* event) {
    KxDataSegScope scope(opApp);
    return MouseDown(event);
}

int KxWindow::Initialize() {
    return 0;
}

LONG KxWindow::QueryEnd(KxEvent*) {
    return 1;
}

// The answer 2 lies outside the range -1 to 1 that CompareItemEvent accepts, so it means "not
// compared" and the event moves on to OtherEvent.
int KxWindow::ItemCompare(int, void*, int, void*) {
    return 2;
}

// Handlers that do nothing.
LONG KxWindow::Paint(KxEvent*) {
    return 0;
}
LONG KxWindow::Focus(KxEvent*) {
    return 0;
}
LONG KxWindow::ReSize(KxEvent*) {
    return 0;
}
LONG KxWindow::MenuCommand(KxEvent*) {
    return 0;
}
int KxWindow::GetMinMaxSizes(KxSize&, KxSize&) {
    return 0;
}
// Leaving the size untouched keeps the measures Windows proposed, since MeasureItemEvent fills the
// size from the record and writes it back whatever this returns.
int KxWindow::ItemSize(KxSize*, int, void*) {
    return 0;
}
int KxWindow::ItemDraw(unsigned short, unsigned short, KxRectangle&, int, void*) {
    return 0;
}
// Nothing is freed here, so a control whose item data owns memory has to release it in its own
// version.
int KxWindow::ItemDelete(int, void*) {
    return 0;
}

// Handlers that leave the event to the default processing.
LONG KxWindow::Activation(KxEvent* event) {
    return DefaultEvent(event);
}
LONG KxWindow::ButtonSnglClk(KxEvent* event) {
    return DefaultEvent(event);
}
LONG KxWindow::ButtonDblClk(KxEvent* event) {
    return DefaultEvent(event);
}
LONG KxWindow::CharKey(KxEvent* event) {
    return DefaultEvent(event);
}
// Receives gains and losses of focus alike; a handler that must tell them apart has to look at the
// event's subtype.
LONG KxWindow::ControlFocus(KxEvent* event) {
    return DefaultEvent(event);
}
LONG KxWindow::CustomControl(KxEvent* event) {
    return DefaultEvent(event);
}
LONG KxWindow::Destroyed(KxEvent* event) {
    return DefaultEvent(event);
}
LONG KxWindow::EditChange(KxEvent* event) {
    return DefaultEvent(event);
}
LONG KxWindow::HorizScroll(KxEvent* event) {
    return DefaultEvent(event);
}
LONG KxWindow::KeyDown(KxEvent* event) {
    return DefaultEvent(event);
}
LONG KxWindow::KeyUp(KxEvent* event) {
    return DefaultEvent(event);
}
LONG KxWindow::ListBoxDblClk(KxEvent* event) {
    return DefaultEvent(event);
}
LONG KxWindow::ListBoxSnglClk(KxEvent* event) {
    return DefaultEvent(event);
}
LONG KxWindow::MenuInit(KxEvent* event) {
    return DefaultEvent(event);
}
LONG KxWindow::MenuSelect(KxEvent* event) {
    return DefaultEvent(event);
}
LONG KxWindow::MouseDown(KxEvent* event) {
    return DefaultEvent(event);
}
LONG KxWindow::MouseUp(KxEvent* event) {
    return DefaultEvent(event);
}
LONG KxWindow::MouseMove(KxEvent* event) {
    return DefaultEvent(event);
}
LONG KxWindow::MouseDrag(KxEvent* event) {
    return DefaultEvent(event);
}
LONG KxWindow::Move(KxEvent* event) {
    return DefaultEvent(event);
}
// The last stop for codes ControlDispatch does not know, for drawing and deleting without an owner
// object, and for comparisons left undecided.
LONG KxWindow::OtherEvent(KxEvent* event) {
    return DefaultEvent(event);
}
LONG KxWindow::TimerEvent(KxEvent* event) {
    return DefaultEvent(event);
}
LONG KxWindow::UserEvt(KxEvent* event) {
    return DefaultEvent(event);
}
LONG KxWindow::VertScroll(KxEvent* event) {
    return DefaultEvent(event);
}
