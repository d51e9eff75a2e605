// Owner-drawn items: the parent's messages reach the control's own item handlers, with the control's
// context for drawing and measuring, and the Windows default answers what the control leaves open.
#include "probe_window.h"

#include <kxhost_input.h>

namespace {

using kxtest::FrameworkTest;

// Keeps the arguments and the device context each handler was given, so the test can compare them
// after the message has been sent. The starting values of -1 and null show a handler that was
// never called.
class OwnerDrawn : public KxChildWindow {
public:
    using KxChildWindow::KxChildWindow;

    // Widens the size it is given and replaces the height, which shows that the record's values
    // come in and the changed ones go back: 30 x 12 becomes 40 x 17.
    int ItemSize(KxSize* size, int item, void* data) override {
        sizedItem = item;
        sizedData = data;
        // The context has to be noted here, because the control has it only while the handler
        // runs.
        dcWhileSizing = GetDC();
        *size = KxSize(static_cast<short>(size->GetWidth() + 10), 17);
        return 0;
    }
    int ItemDraw(unsigned short action, unsigned short state, KxRectangle& rectangle, int item,
                 void* data) override {
        drawn = {action, state, item, data, GetDC()};
        drawnRect = rectangle;
        return 0;
    }
    // An answer of 2 is no comparison result and leaves the decision to the Windows default. The
    // difference of the items is used otherwise.
    int ItemCompare(int item1, void*, int item2, void*) override { return compareAnswer ? item1 - item2 : 2; }
    int ItemDelete(int item, void* data) override {
        deletedItem = item;
        deletedData = data;
        return 0;
    }

    struct Drawn {
        unsigned short action, state;
        int item;
        void* data;
        HDC hdc;
    } drawn{};
    KxRectangle drawnRect;
    int sizedItem = -1;
    void* sizedData = nullptr;
    HDC dcWhileSizing;
    bool compareAnswer = true;
    int deletedItem = -1;
    void* deletedData = nullptr;
};

TEST_F(FrameworkTest, OwnerDrawnItemsGoToTheControlsHandlers) {
    // The identifier 21 is repeated in the records below and leads the parent to this object. The
    // list is local, so it ends before TearDown destroys its parent.
    OwnerDrawn list(21, frame.get(), app.get());
    ASSERT_TRUE(list.Create(""));
    const HWND owner = frame->GetHandle();
    int payload = 0;
    const auto data = reinterpret_cast<LPARAM>(&payload);

    MEASUREITEMSTRUCT measure{ODT_LISTBOX, 21, 4, 30, 12, data};
    // The messages are sent to the parent, as Windows sends them for owner-drawn controls, and the
    // parent passes them on.
    SendMessage(owner, WM_MEASUREITEM, 21, reinterpret_cast<LPARAM>(&measure));
    EXPECT_EQ(list.sizedItem, 4);
    EXPECT_EQ(list.sizedData, &payload);
    EXPECT_TRUE(list.dcWhileSizing);
    EXPECT_FALSE(list.GetDC()) << "the control forgets the context afterwards";
    EXPECT_EQ(measure.itemWidth, 40u);
    EXPECT_EQ(measure.itemHeight, 17u);

    const HDC hdc = GetDC(list.GetHandle());
    // The record carries item 9, but for a button the handler must be given the control's
    // identifier, 21.
    DRAWITEMSTRUCT draw{ODT_BUTTON,     21,  9, ODA_DRAWENTIRE, ODS_FOCUS, list.GetHandle(), hdc,
                        {1, 2, 30, 14}, data};
    EXPECT_EQ(SendMessage(owner, WM_DRAWITEM, 21, reinterpret_cast<LPARAM>(&draw)), 0);
    // The context can be released here, as the check below compares only the value of the handle.
    ReleaseDC(list.GetHandle(), hdc);
    EXPECT_EQ(list.drawn.item, 21) << "a button's item is its identifier";
    EXPECT_EQ(list.drawn.action, ODA_DRAWENTIRE);
    EXPECT_EQ(list.drawn.state, ODS_FOCUS);
    EXPECT_EQ(list.drawn.data, &payload);
    EXPECT_EQ(list.drawn.hdc, hdc) << "drawn in the record's context";
    EXPECT_TRUE(list.drawnRect == KxRectangle(1, 2, 30, 14));

    // Items 5 and 4 are compared, so the handler answers 5 - 4 = 1 and the parent returns that
    // unchanged.
    COMPAREITEMSTRUCT compare{ODT_LISTBOX, 21, list.GetHandle(), 5, 0, 4, 0};
    EXPECT_EQ(SendMessage(owner, WM_COMPAREITEM, 21, reinterpret_cast<LPARAM>(&compare)), 1);
    list.compareAnswer = false;
    EXPECT_EQ(SendMessage(owner, WM_COMPAREITEM, 21, reinterpret_cast<LPARAM>(&compare)), 0)
        << "the Windows default answers";

    DELETEITEMSTRUCT remove{ODT_LISTBOX, 21, 3, list.GetHandle(), data};
    SendMessage(owner, WM_DELETEITEM, 21, reinterpret_cast<LPARAM>(&remove));
    EXPECT_EQ(list.deletedItem, 3);
    EXPECT_EQ(list.deletedData, &payload);

    // Items of controls without objects, and of menus without menu objects, are left to Windows.
    DELETEITEMSTRUCT unknown{ODT_LISTBOX, 99, 3, HWND(), 0};
    EXPECT_EQ(SendMessage(owner, WM_DELETEITEM, 99, reinterpret_cast<LPARAM>(&unknown)), 0);
    // The height of 12 must come back as it was sent, since no menu object answers for the item.
    MEASUREITEMSTRUCT menu{ODT_MENU, 0, 7, 30, 12, 0};
    SendMessage(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&menu));
    EXPECT_EQ(menu.itemHeight, 12u);
    EXPECT_EQ(list.deletedItem, 3);
    EXPECT_TRUE(boxes().empty());
}

} // namespace
