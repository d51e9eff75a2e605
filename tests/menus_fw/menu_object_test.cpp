// KxMenu and KxAccelTable: building menus, the state of their items, and finding items.
#include "probe_window.h"

namespace {

using MenuObjectTest = kxtest::FrameworkTest;

// A failed load is reported in a message box and leaves an object with a null handle. Such an
// object can still be called: Append just returns 0.
TEST_F(MenuObjectTest, AMenuResourceOrAMessage) {
    KxMenu menu(Named("Main"), app.get());
    ASSERT_TRUE(menu.GetMenuHandle());
    EXPECT_EQ(menu.GetNumItems(), 2);
    KxMenu missing(Named("Missing"), app.get());
    EXPECT_FALSE(missing.GetMenuHandle());
    EXPECT_EQ(boxes().back(),
              (std::pair<std::string, std::string>{"KxMenu", "Unable to load menu Missing."}));
    EXPECT_EQ(missing.Append(1, "x"), 0) << "Windows fails what an empty object asks";
}

// A break is kept until the next item is added and is then used up: 200 and 150 get one, 300 does
// not. The argument 1 gives a column with a bar, 0 one without.
TEST_F(MenuObjectTest, ABreakStartsANewColumnForTheNextItemOnly) {
    KxMenu menu(app.get());
    menu.Append(100, "First");
    EXPECT_EQ(menu.AppendBreak(1), 1);
    EXPECT_TRUE(menu.Append(200, "Next"));
    menu.Append(300, "After");
    menu.InsertBreak(0);
    menu.Insert(150, "Between", 1);
    const HMENU h = menu.GetMenuHandle();
    EXPECT_EQ(GetMenuState(h, 200, MF_BYCOMMAND), UINT(MF_MENUBARBREAK));
    EXPECT_EQ(GetMenuState(h, 300, MF_BYCOMMAND), UINT(MF_ENABLED));
    EXPECT_EQ(GetMenuState(h, 150, MF_BYCOMMAND), UINT(MF_MENUBREAK));
    // Inserting at position 1 puts 150 between First and Next.
    EXPECT_EQ(menu.GetItemID(1), 150);
}

// SetExclCheck clears the whole range before it checks one item. The result is the earlier state
// of that item, so it is unchecked for 12 although 10 was checked.
TEST_F(MenuObjectTest, ExclusiveChecks) {
    KxMenu menu(app.get());
    for (unsigned short id = 10; id <= 14; ++id)
        menu.Append(id, "item");
    menu.SetCheck(10, 1);
    EXPECT_EQ(menu.SetExclCheck(10, 14, 12), MF_UNCHECKED) << "the result of checking 12";
    for (unsigned short id = 10; id <= 14; ++id)
        EXPECT_EQ(menu.IsChecked(id), id == 12) << id;
    // 20 lies outside 10 to 14, so the range is cleared and nothing in it is checked.
    EXPECT_EQ(menu.SetExclCheck(10, 14, 20), 1);
    for (unsigned short id = 10; id <= 14; ++id)
        EXPECT_EQ(menu.IsChecked(id), 0) << id;
    EXPECT_EQ(menu.IsChecked(99), 0) << "a missing item is not checked";
}

// Enable and Disable return the state before the call, so the order matters: the results run
// through enabled, disabled, then disabled and grayed. The two flags stand for disabled and
// grayed, in that order. Enable with 0 for the first leaves the item disabled, as the next line
// shows.
TEST_F(MenuObjectTest, DisabledAndGrayedAreSeparateStates) {
    KxMenu menu(app.get());
    menu.Append(7, "Seven");
    EXPECT_EQ(menu.Enable(7, 0, 1), MF_ENABLED);
    EXPECT_EQ(menu.IsEnabled(7, 1, 0), 0) << "disabled";
    EXPECT_EQ(menu.IsEnabled(7, 0, 1), 1) << "but not grayed";
    EXPECT_EQ(menu.Disable(7, 1, 1), MF_DISABLED);
    EXPECT_EQ(menu.IsEnabled(7, 1, 1), 0);
    EXPECT_EQ(menu.Enable(7, 1, 1), MF_DISABLED | MF_GRAYED);
    EXPECT_EQ(menu.IsEnabled(7, 1, 1), 1);
    // A missing item gives -1 here, but plain 0 from IsEnabled.
    EXPECT_EQ(menu.Enable(99, 1, 1), -1);
    EXPECT_EQ(menu.IsEnabled(99, 1, 1), 0);
}

// The last argument chooses between positions (0) and identifiers (1), both in what FindItem
// returns and in what GetItemString takes.
TEST_F(MenuObjectTest, ItemsAreFoundByTheirExactText) {
    KxMenu menu(Named("Main"), app.get());
    EXPECT_EQ(menu.FindItem("&File", 0), 0);
    EXPECT_EQ(menu.FindItem("File", 0), -1) << "the ampersand counts";
    EXPECT_EQ(menu.FindItem("&Go", 1), 200);
    EXPECT_EQ(menu.FindItem("&File", 1), -1) << "a pop-up has no identifier";
    char text[132];
    // Open sits inside the File pop-up, so a search by identifier goes into pop-ups. The length 5
    // counts the ampersand but not the final zero.
    EXPECT_EQ(menu.GetItemString(102, text, sizeof text, 1), 5);
    EXPECT_STREQ(text, "&Open");
    EXPECT_EQ(menu.GetItemString(1, text, sizeof text, 0), 3);
    EXPECT_STREQ(text, "&Go");
}

// Ownership depends on how the object was made. One made from a parent menu and a position only
// refers to the pop-up, one made from a bare handle takes it over and destroys it.
TEST_F(MenuObjectTest, APopUpOfAMenuIsNeverDestroyedByItsObject) {
    KxMenu menu(Named("Main"), app.get());
    HMENU inner;
    {
        KxMenu file(&menu, 0, app.get());
        inner = file.GetMenuHandle();
        ASSERT_TRUE(IsMenu(inner));
        EXPECT_TRUE(file.Append(103, "&Close"));
    }
    EXPECT_TRUE(IsMenu(inner));
    // The item added through the object stays in the menu after the object has gone.
    EXPECT_EQ(GetMenuItemCount(inner), 3);
    {
        KxMenu taken(CreatePopupMenu(), app.get());
        inner = taken.GetMenuHandle();
    }
    EXPECT_FALSE(IsMenu(inner)) << "a handle given to an object is the object's";
}

// Goes through the kinds of item a bar can hold. The states are read before Modify turns the
// bitmap at position 1 into the text item 5, and deleting the pop-up leaves two of three items.
TEST_F(MenuObjectTest, PopUpsBitmapsAndOwnerDrawnItems) {
    KxMenu bar(app.get());
    KxMenu popup(app.get());
    popup.Append(1, "One");
    ASSERT_TRUE(bar.Append("&Pop", &popup));
    EXPECT_EQ(GetSubMenu(bar.GetMenuHandle(), 0), popup.GetMenuHandle());
    KxBitmap picture(KxSize(8, 8), 1, 1, nullptr, app.get());
    EXPECT_TRUE(bar.Append(2, &picture));
    int data = 0;
    EXPECT_TRUE(bar.AppendCustom(3, &data));
    // The last argument is the new identifier: item 3 becomes item 4 and stays owner-drawn.
    EXPECT_TRUE(bar.ModifyCustom(3, &data, 4));
    EXPECT_EQ(GetMenuState(bar.GetMenuHandle(), 2, MF_BYCOMMAND), UINT(MF_BITMAP));
    EXPECT_EQ(GetMenuState(bar.GetMenuHandle(), 4, MF_BYCOMMAND), UINT(MF_OWNERDRAW));
    EXPECT_TRUE(bar.Modify(1, 5, "&Five")) << "by position";
    EXPECT_EQ(bar.GetItemID(1), 5);
    EXPECT_TRUE(bar.Delete(&popup));
    EXPECT_EQ(bar.GetNumItems(), 2);
}

TEST_F(MenuObjectTest, AMistypedArgumentIsReportedAndGivesNothing) {
    KxMenu bar(app.get());
    // The answer is queued before the call, because the call itself brings up the message box.
    session().queue_message_box_answers({IDNO});
    // The cast picks the overload that takes a pop-up.
    EXPECT_EQ(bar.Append("&Pop", static_cast<KxMenu*>(nullptr)), 0);
    ASSERT_FALSE(boxes().empty());
    EXPECT_NE(boxes().back().second.find("Null pointer:  opSubMenu"), std::string::npos);
    EXPECT_EQ(bar.GetNumItems(), 0);
}

// Accelerator tables follow the same rule as menus: a null handle and a message when the resource
// is not found.
TEST_F(MenuObjectTest, AnAcceleratorTableFromItsResource) {
    KxAccelTable table(Named("Keys"), app.get());
    EXPECT_TRUE(table.GetAccelHandle());
    KxAccelTable missing(Named("Nothing"), app.get());
    EXPECT_FALSE(missing.GetAccelHandle());
    EXPECT_EQ(boxes().back(), (std::pair<std::string, std::string>{
                                  "KxAccelTable", "Unable to load accelerator table Nothing."}));
}

} // namespace
