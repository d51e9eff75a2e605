// Owner-drawn items: measuring, drawing, comparing and deleting the items of owner-drawn controls,
// each by the control's own object.
#include <kx/core/app/kxwindow.h>

#include "app/kxdataseg.h"
#include <kx/core/app/kxevent.h>
#include <kx/core/app/kxmenu.h>
#include <kx/core/app/kxwinref.h>

namespace {

// The event's LPARAM is the address of Windows' own record, valid while the message is being
// handled. Record must be the structure that belongs to the message, as nothing checks it.
template <class Record> Record* ItemRecord(const KxEvent* event) {
    return reinterpret_cast<Record*>(event->GetLParam());
}

void* ItemData(LPARAM data) {
    return reinterpret_cast<void*>(data);
}

// A button's item is its control identifier; any other control's, the item's identifier.
int ItemNumber(UINT controlType, UINT controlID, UINT itemID) {
    return static_cast<int>(controlType == ODT_BUTTON ? controlID : itemID);
}

} // namespace

// Null means that no object can take the item, either for want of a menu object or its owner
// window, or because no object is found for the control; the callers test for it.
KxWindow* KxWindow::ItemOwner(UINT controlType, UINT controlID) const {
    // A menu's items belong to the owner window that the window's menu object records.
    if (controlType == ODT_MENU)
        return opMenu ? opMenu->GetOwnerWin() : nullptr;
    return ChildControl(controlID);
}

KxWindow* KxWindow::ChildControl(UINT controlID) const {
    return KxFindWindow(GetDlgItem(hWnd, static_cast<int>(controlID)));
}

LONG KxWindow::MeasureItemEvent(KxEvent* event) {
    auto* record = ItemRecord<MEASUREITEMSTRUCT>(event);
    KxWindow* owner = ItemOwner(record->CtlType, record->CtlID);
    if (!owner)
        return 0;
    // Starts from the sizes already in the record, so an owner that changes nothing leaves them as
    // they were.
    KxSize size(static_cast<short>(record->itemWidth), static_cast<short>(record->itemHeight));
    // A measure record carries no DC, so a device DC is borrowed for the owner to measure text
    // with.
    const HDC hdc = GetDeviceDC();
    owner->SetDC(hdc);
    owner->InitializeDC();
    {
        KxDataSegScope scope(opApp);
        owner->ItemSize(&size, ItemNumber(record->CtlType, record->CtlID, record->itemID),
                        ItemData(record->itemData));
    }
    // The reset comes while the owner still has the DC, and the owner lets go of it before the
    // release, so it is not left holding a released DC.
    owner->ResetDC();
    owner->SetDC(HDC());
    ReleaseDeviceDC(hdc);
    // Windows reads the answer from the record itself, so the sizes must be stored there before
    // returning.
    record->itemWidth = static_cast<UINT>(size.GetWidth());
    record->itemHeight = static_cast<UINT>(size.GetHeight());
    return 0;
}

LONG KxWindow::DrawItemEvent(KxEvent* event) {
    auto* record = ItemRecord<DRAWITEMSTRUCT>(event);
    KxWindow* owner = ItemOwner(record->CtlType, record->CtlID);
    if (!owner)
        return Call(&KxWindow::OtherEvent, event);
    KxRectangle rectangle(static_cast<short>(record->rcItem.left), static_cast<short>(record->rcItem.top),
                          static_cast<short>(record->rcItem.right),
                          static_cast<short>(record->rcItem.bottom));
    // This DC comes with the record and is only lent to the owner: it is taken away again after
    // drawing but not released here.
    owner->SetDC(record->hDC);
    owner->InitializeDC();
    {
        KxDataSegScope scope(opApp);
        owner->ItemDraw(static_cast<unsigned short>(record->itemAction),
                        static_cast<unsigned short>(record->itemState), rectangle,
                        ItemNumber(record->CtlType, record->CtlID, record->itemID),
                        ItemData(record->itemData));
    }
    owner->ResetDC();
    owner->SetDC(HDC());
    return 0;
}

LONG KxWindow::DeleteItemEvent(KxEvent* event) {
    // Unlike measuring and drawing, this looks the control up directly and needs no DC, since the
    // item is only being given up.
    const auto* record = ItemRecord<DELETEITEMSTRUCT>(event);
    KxWindow* control = ChildControl(record->CtlID);
    if (!control)
        return Call(&KxWindow::OtherEvent, event);
    KxDataSegScope scope(opApp);
    control->ItemDelete(static_cast<int>(record->itemID), ItemData(record->itemData));
    return 0;
}

LONG KxWindow::CompareItemEvent(KxEvent* event) {
    const auto* record = ItemRecord<COMPAREITEMSTRUCT>(event);
    if (KxWindow* control = ChildControl(record->CtlID)) {
        // Declared outside the block so that the scope has ended before OtherEvent may be called.
        int result;
        {
            KxDataSegScope scope(opApp);
            result = control->ItemCompare(static_cast<int>(record->itemID1), ItemData(record->itemData1),
                                          static_cast<int>(record->itemID2), ItemData(record->itemData2));
        }
        // Only -1, 0 and 1 order two items. The default's 2, like a missing control, ends in the
        // call to OtherEvent below.
        if (-1 <= result && result <= 1)
            return result;
    }
    return Call(&KxWindow::OtherEvent, event);
}
