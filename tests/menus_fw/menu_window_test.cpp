// Menus on framework windows: attaching them, what goes at destruction, commands from menus and
// accelerators, the system menu's own items and owner-drawn items.
#include "probe_window.h"

#include <kxhost_input.h>

namespace {

// A menu object that tells when it goes.
class TrackedMenu : public KxMenu {
public:
    // The flag belongs to the test and must outlive the menu, since the destructor writes to it.
    TrackedMenu(KxModule* module, bool* gone) : KxMenu(module), gone_(gone) {}
    ~TrackedMenu() override { *gone_ = true; }

private:
    bool* gone_;
};

// What one menu event carried, copied out because the event itself is only looked at during the
// call.
struct Command {
    unsigned short id;
    void* menu;
    // 1 for a choice from a menu, 0 for an accelerator.
    int fromMenu;
};

// Records each command and each menu opening, then passes the event on, so the framework's own
// handling still takes place.
class CommandWindow : public kxtest::Probe<KxMainWindow> {
public:
    using Probe::Probe;
    std::vector<Command> commands;
    std::vector<void*> inits;
    LONG MenuCommand(KxEvent* e) override {
        commands.push_back({e->GetMenuID(), e->GetParam(), e->IsMenuItem()});
        return KxMainWindow::MenuCommand(e);
    }
    LONG MenuInit(KxEvent* e) override {
        inits.push_back(e->GetMenu());
        return KxMainWindow::MenuInit(e);
    }
};

// The window that measures and draws a menu's owner-drawn items.
class ItemOwner : public KxWindowCover {
public:
    using KxWindowCover::KxWindowCover;
    std::vector<int> sized;
    std::vector<int> drawn;
    // Gives every item the same size, 55 by 11, which the test looks for in the measure structure.
    int ItemSize(KxSize* size, int item, void*) override {
        sized.push_back(item);
        *size = KxSize(55, 11);
        return 1;
    }
    // Only notes the item; nothing is painted.
    int ItemDraw(unsigned short, unsigned short, KxRectangle&, int item, void*) override {
        drawn.push_back(item);
        return 1;
    }
};

using MenuWindowTest = kxtest::FrameworkTest;

// The window gets a menu from its class first, which has no KxMenu object. The first SetMenu
// therefore returns null and destroys that menu, while later calls return the object they replace
// and leave its menu alone.
TEST_F(MenuWindowTest, TheFirstMenuObjectReplacesTheClassMenu) {
    KxWindowClass withMenu("Menued", app.get());
    withMenu.SetMenuResID(Named("Main"));
    ASSERT_TRUE(withMenu.Register());
    kxtest::Probe<KxMainWindow> window(app.get());
    window.SetWindowClass(&withMenu);
    ASSERT_TRUE(window.Create("Menued"));
    const HMENU fromClass = GetMenu(window.GetHandle());
    ASSERT_TRUE(IsMenu(fromClass));

    KxMenu first(app.get());
    KxMenu second(app.get());
    EXPECT_EQ(window.SetMenu(&first), nullptr);
    EXPECT_FALSE(IsMenu(fromClass)) << "the class's menu goes";
    EXPECT_EQ(GetMenu(window.GetHandle()), first.GetMenuHandle());
    EXPECT_EQ(window.SetMenu(&second), &first);
    EXPECT_TRUE(IsMenu(first.GetMenuHandle())) << "a menu object's menu stays";
    // Taken off before Destroy, because a window deletes the menu object still attached to it, and
    // these two are local variables.
    EXPECT_EQ(window.SetMenu(nullptr), &second);
    EXPECT_FALSE(GetMenu(window.GetHandle()));
    window.Destroy();
}

// A window deletes the menu attached at its destruction, so that one is made with new. The other
// may be a local variable, because the second SetMenu has already detached it.
TEST_F(MenuWindowTest, AMenuStillAttachedGoesWithItsWindow) {
    bool attachedGone = false;
    bool detachedGone = false;
    auto* attached = new TrackedMenu(app.get(), &attachedGone);
    TrackedMenu detached(app.get(), &detachedGone);
    frame->SetMenu(&detached);
    frame->SetMenu(attached);
    const HMENU handle = attached->GetMenuHandle();
    frame->Destroy();
    EXPECT_TRUE(attachedGone);
    EXPECT_FALSE(IsMenu(handle));
    EXPECT_EQ(frame->GetMenu(), nullptr);
    EXPECT_FALSE(detachedGone);
    EXPECT_TRUE(IsMenu(detached.GetMenuHandle()));
}

// F5 is turned into command 101 by the table, while 102 is posted as a menu would send it, with a
// zero lParam. Both reach MenuCommand with the same kind of event and differ only in IsMenuItem.
TEST_F(MenuWindowTest, AcceleratorsReachMenuCommandMarkedAsSuch) {
    CommandWindow window(app.get());
    window.SetWindowRect(KxRectangle(20, 20, 420, 320));
    KxMenu menu(Named("Main"), app.get());
    window.SetMenu(&menu);
    ASSERT_TRUE(window.Create("Commands"));
    KxAccelTable table(Named("Keys"), app.get());
    app->SetAccel(&window, &table);
    PostMessage(window.GetHandle(), WM_KEYDOWN, VK_F5, 0);
    PostMessage(window.GetHandle(), WM_COMMAND, 102, 0);
    // One call for each of the two posted messages.
    app->DoEvent(nullptr);
    app->DoEvent(nullptr);
    ASSERT_EQ(window.commands.size(), 2u);
    EXPECT_EQ(window.commands[0].id, 101);
    EXPECT_EQ(window.commands[0].menu, &menu);
    EXPECT_EQ(window.commands[0].fromMenu, 0) << "from the accelerator";
    EXPECT_EQ(window.commands[1].fromMenu, 1);
    // Both entries belong to the accelerator, for which Windows sends the two messages before the
    // command. The posted WM_COMMAND adds none.
    EXPECT_EQ(window.inits, (std::vector<void*>{&menu, &menu})) << "WM_INITMENU and WM_INITMENUPOPUP first";
    // The table and the menu are local, so the application and the window let go of them before
    // they are destroyed.
    app->SetAccel(nullptr, nullptr);
    window.SetMenu(nullptr);
    window.Destroy();
}

// The KxSystemMenu object only refers to the window's system menu, so the item added through it
// remains after the object has gone.
TEST_F(MenuWindowTest, TheSystemMenusOwnItemsReachMenuCommand) {
    const HMENU system = GetSystemMenu(frame->GetHandle(), FALSE);
    {
        KxSystemMenu menu(frame.get(), app.get());
        EXPECT_EQ(menu.GetType(), KX_TYPE_SYSTEMMENU);
        EXPECT_EQ(menu.GetMenuHandle(), system);
        menu.AppendSep();
        menu.Append(154, "&Preferences...");
    }
    EXPECT_TRUE(IsMenu(system)) << "the system menu stays with its window";
    EXPECT_EQ(GetMenuItemID(system, GetMenuItemCount(system) - 1), 154);
    SendMessage(frame->GetHandle(), WM_SYSCOMMAND, 154, 0);
    SendMessage(frame->GetHandle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    auto handlers = frame->handlers();
    // Two system commands were sent, and SC_MINIMIZE is not among the MenuCommand calls: it
    // minimises the window instead.
    EXPECT_EQ(std::count(handlers.begin(), handlers.end(), "MenuCommand"), 1) << "only the added item";
    EXPECT_EQ(frame->seen.at(0).wParam, 154);
    EXPECT_TRUE(IsIconic(frame->GetHandle())) << "system commands take the default";
}

// The window that receives the messages passes them to the owner set on its menu. The same measure
// message is sent twice, once before and once after the owner is set, so the owner alone makes the
// difference.
TEST_F(MenuWindowTest, OwnerDrawnItemsGoToTheMenusOwnerWindow) {
    KxMenu menu(app.get());
    frame->SetMenu(&menu);
    // Width and height start at 0, so a value left at 0 shows that nobody answered.
    MEASUREITEMSTRUCT measure{ODT_MENU, 0, 33, 0, 0, 0};
    DRAWITEMSTRUCT draw{ODT_MENU, 0, 33, ODA_DRAWENTIRE, 0, HWND(), GetDC(HWND()), {0, 0, 10, 10}, 0};
    SendMessage(frame->GetHandle(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
    EXPECT_EQ(measure.itemWidth, 0u) << "no owner: nothing";
    ItemOwner owner(app.get());
    menu.SetOwnerWin(&owner);
    SendMessage(frame->GetHandle(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
    SendMessage(frame->GetHandle(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
    // The screen DC was taken only for the draw structure and is released as soon as the message
    // has been handled.
    ReleaseDC(HWND(), draw.hDC);
    EXPECT_EQ(owner.sized, std::vector<int>{33});
    EXPECT_EQ(owner.drawn, std::vector<int>{33});
    EXPECT_EQ(measure.itemWidth, 55u);
    EXPECT_EQ(measure.itemHeight, 11u);
    // Detached because the menu is a local variable and the frame would delete it when destroyed.
    frame->SetMenu(nullptr);
}

} // namespace
