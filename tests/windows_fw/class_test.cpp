// Window classes: the module's class made and registered by its first window, a second instance that
// takes the class as registered, named classes, and changes that reach a registered class.
#include "probe_window.h"

namespace {

using kxtest::FrameworkTest;

// Behaves like the framework's procedure but has another address, so a test can see that the
// class's procedure was exchanged while its window goes on working.
LRESULT ForwardingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return KXWNDPROC(window, message, wParam, lParam);
}

TEST_F(FrameworkTest, TheFirstWindowRegistersTheModulesClass) {
    KxWindowClass* windowClass = app->GetWindowClass();
    ASSERT_TRUE(windowClass);
    EXPECT_EQ(frame->GetWindowClass(), windowClass);
    EXPECT_EQ(app->GetMainWindow(), frame.get());
    EXPECT_STREQ(windowClass->GetClassName(), "VEXKxModule");
    EXPECT_TRUE(windowClass->IsRegistered());
    WNDCLASS info{};
    ASSERT_TRUE(GetClassInfo(session().host_instance(), "VEXKxModule", &info));
    EXPECT_EQ(info.style, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);
    EXPECT_EQ(info.lpfnWndProc, &KXWNDPROC);
    // Windows takes a system colour index plus one as a class background, so this is the window
    // colour and no brush that somebody has to delete.
    EXPECT_EQ(info.hbrBackground, HBRUSH(WORD(COLOR_WINDOW + 1)));
    char name[32];
    GetClassName(frame->GetHandle(), name, sizeof name);
    EXPECT_STREQ(name, "VEXKxModule");

    // Further windows share it and do not take the main window's place.
    KxChildWindow child(1, frame.get(), app.get());
    // The child has not been created at this point: a window takes its class when the object is
    // constructed.
    EXPECT_EQ(child.GetWindowClass(), windowClass);
    EXPECT_EQ(app->GetMainWindow(), frame.get());
}

TEST_F(FrameworkTest, ASecondInstanceUsesTheClassOfTheFirst) {
    // The same value serves as the instance and as the previous one. A previous instance that is
    // not zero makes this application a later one, which expects the class to be there already.
    KxApplication second(session().host_instance().value(), session().host_instance().value(), "", SW_SHOW,
                         _KxGetDS());
    {
        // The inner block ends the window's life before the application's, so that the check after
        // it can see the main window being cleared.
        KxMainWindow window(&second);
        KxWindowClass* windowClass = second.GetWindowClass();
        ASSERT_TRUE(windowClass);
        EXPECT_NE(windowClass, app->GetWindowClass());
        // The 1 is a mark and no atom. A class that registers itself, as in the next test, answers
        // with the atom that Register returned.
        EXPECT_EQ(windowClass->IsRegistered(), 1) << "marked, not registered again";
        EXPECT_TRUE(window.Create("Second"));
        EXPECT_EQ(second.GetMainWindow(), &window);
        delete windowClass; // it unregisters the class name of the instance, as the first one would
    }
    EXPECT_EQ(second.GetMainWindow(), nullptr) << "a destroyed window is no longer the main window";
}

TEST_F(FrameworkTest, NamedClassesRegisterAndUnregister) {
    KxWindowClass named("Named", app.get());
    EXPECT_STREQ(named.GetClassName(), "Named");
    // Unregistering before Register has run answers 0 and does no harm to the registration that
    // follows.
    EXPECT_EQ(named.Unregister(), 0);
    const ATOM atom = named.Register();
    EXPECT_TRUE(atom);
    EXPECT_EQ(named.IsRegistered(), atom);
    // The style below is still the default one: without a window the call fails and leaves the
    // object's own copy of the style alone too.
    EXPECT_EQ(named.SetFlags(CS_DBLCLKS, 0), 0) << "no window recorded: the class is not reached";
    EXPECT_EQ(named.GetStyle(), CS_VREDRAW | CS_HREDRAW);

    KxMainWindow window(app.get());
    // The class has to be exchanged before Create, which looks it up by name.
    window.SetWindowClass(&named);
    ASSERT_TRUE(window.Create("Of a named class"));
    // Windows changes a registered class through one of its windows. Once this window is recorded,
    // the setters below reach the class itself, and the checks read it back with GetClassWord and
    // GetClassLong.
    named.SetWindow(&window);
    named.SetFlags(CS_DBLCLKS, 1);
    EXPECT_EQ(GetClassWord(window.GetHandle(), GCW_STYLE), CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);
    KxBrush brush(KxColor(KX_RED), KX_SOLID_HATCH, app.get());
    named.SetBackground(&brush);
    EXPECT_EQ(GetClassWord(window.GetHandle(), GCW_HBRBACKGROUND), brush.GetHandle());
    // The brush is a local of this test, so the class lets go of it before it is destroyed.
    named.SetBackground(nullptr);

    // The procedure and the menu name reach the registered class too.
    const LONG framework_procedure = GetClassLong(window.GetHandle(), GCL_WNDPROC);
    // The setter returns the procedure it replaced, as a LONG like the one read from the class
    // just before.
    EXPECT_EQ(named.SetWndProc(&ForwardingProc), framework_procedure);
    EXPECT_EQ(GetClassProc(window.GetHandle()), &ForwardingProc);
    EXPECT_EQ(named.GetWndProc(), &ForwardingProc);
    named.SetWndProc(&KXWNDPROC);
    EXPECT_EQ(GetClassProc(window.GetHandle()), &KXWNDPROC);
    named.SetMenuResID(KxResID(7, app.get()));
    // A menu named by number is a name whose high word is 0 and whose low word is the number, here
    // 7.
    EXPECT_EQ(GetClassLong(window.GetHandle(), GCL_MENUNAME), MAKELONG(7, 0));
    // Windows does not unregister a class that still has windows, so the window must go first.
    window.Destroy();
    EXPECT_EQ(named.Unregister(), 1);
    EXPECT_EQ(named.IsRegistered(), 0);

    const std::string longName(100, 'x');
    KxWindowClass cut(longName.c_str(), app.get());
    // Longer names are cut without an error: of the 100 characters given, 79 remain.
    EXPECT_EQ(std::string(cut.GetClassName()), std::string(79, 'x'));
}

// Each kind of window reports a failed creation in a box of its own, titled with its class. The
// pop-up and the child have a valid parent, so the unregistered class is the one thing wrong.
TEST_F(FrameworkTest, CreationWithAClassThatIsNotRegisteredFails) {
    KxWindowClass missing("Missing", app.get());
    KxMainWindow main(app.get());
    main.SetWindowClass(&missing);
    EXPECT_EQ(main.Create("main"), 0);
    KxPopUpWindow popUp(frame.get(), app.get());
    popUp.SetWindowClass(&missing);
    EXPECT_EQ(popUp.Create("pop-up"), 0);
    KxChildWindow child(3, frame.get(), app.get());
    child.SetWindowClass(&missing);
    EXPECT_EQ(child.Create("child"), 0);
    EXPECT_FALSE(main.GetHandle());
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], (std::pair<std::string, std::string>{"KxMainWindow", "Error creating main window."}));
    EXPECT_EQ(shown[1],
              (std::pair<std::string, std::string>{"KxPopUpWindow", "Error creating pop up window."}));
    EXPECT_EQ(shown[2],
              (std::pair<std::string, std::string>{"KxChildWindow", "Error creating child window."}));
}

} // namespace
