// Window lists: children, task and system windows as Windows enumerates them, with keys, covers for
// foreign windows, filters and operations over all of them.
#include "probe_window.h"

#include <kxhost_input.h>

#include <algorithm>

namespace {

using kxtest::FrameworkTest;
using kxtest::Probe;

// Gives the frame three children: two with objects, identifiers 1 and 2, and one made directly
// through Windows that the library has no object for.
class ListTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        for (unsigned short id : {1, 2}) {
            auto child = std::make_unique<Probe<KxChildWindow>>(id, frame.get(), app.get());
            child->SetWindowRect(KxRectangle(0, 0, 20, 20));
            // Only the first child gets a title, so a list keyed by titles can be seen to leave
            // the second one out.
            ASSERT_TRUE(child->Create(id == 1 ? "one" : ""));
            children.push_back(std::move(child));
        }
        WNDCLASS wc{};
        // The default procedure serves the class directly, so none of the library's code runs for
        // messages to this window.
        wc.lpfnWndProc = &DefWindowProc;
        wc.hInstance = session().host_instance();
        wc.lpszClassName = "Foreign";
        ASSERT_TRUE(RegisterClass(&wc));
        // For a child window the menu argument carries the identifier, here 3.
        foreign = CreateWindow("Foreign", "foreign", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, frame->GetHandle(),
                               HMENU(WORD(3)), wc.hInstance, nullptr);
        ASSERT_TRUE(foreign);
    }

    void TearDown() override {
        // The children hold a pointer to the frame as their parent and must go before the base
        // class destroys it.
        children.clear();
        FrameworkTest::TearDown();
    }

    std::vector<std::unique_ptr<Probe<KxChildWindow>>> children;
    HWND foreign;
};

TEST_F(ListTest, ChildListsKeyTheirWindowsAndCoverForeignOnes) {
    // The third argument fills the list at once. The fourth keeps it to windows that have objects,
    // which is why identifier 3 is not found.
    KxWindowList own(frame.get(), KX_KEY_ID, 1, 1);
    ASSERT_EQ(own.GetCnt(), 2);
    EXPECT_EQ(own.Find(KxNumKey(1)), children[0].get());
    EXPECT_EQ(own.Find(KxNumKey(2)), children[1].get());
    EXPECT_EQ(own.Find(KxNumKey(3)), nullptr);

    {
        // With 0 as the last argument the foreign window is listed too, through a cover object
        // made for it. The block ends the list, so the checks after it also see what its
        // destruction does to the windows.
        KxWindowList all(frame.get(), KX_KEY_HANDLE, 1, 0);
        ASSERT_EQ(all.GetCnt(), 3);
        auto* cover = static_cast<KxWindow*>(all.Find(KxNumKey(foreign.value())));
        ASSERT_TRUE(cover);
        EXPECT_EQ(cover->GetType(), KX_TYPE_WINDOWCOVER);
        EXPECT_EQ(cover->GetHandle(), foreign);
        EXPECT_EQ(KxFindWindow(foreign), nullptr) << "covers are not installed";
        EXPECT_TRUE(all.Delete(KxNumKey(foreign.value())));
        EXPECT_EQ(all.GetCnt(), 2);
    }
    EXPECT_TRUE(IsWindow(foreign)) << "destroying a cover leaves its window alone";
    EXPECT_TRUE(IsWindow(children[0]->GetHandle()));

    KxWindowList titled(frame.get(), KX_KEY_TITLE, 1, 0);
    ASSERT_EQ(titled.GetCnt(), 2) << "the untitled child is left out";
    ASSERT_TRUE(titled.Home());
    // The entries are not in alphabetical order: "one" comes before "foreign".
    EXPECT_STREQ(static_cast<const char*>(titled.GetCrntKey()), "one");
    ASSERT_TRUE(titled.Next());
    EXPECT_STREQ(static_cast<const char*>(titled.GetCrntKey()), "foreign");
    EXPECT_TRUE(boxes().empty());
}

// The base constructor is told not to fill the list, because a virtual call made from it would not
// reach this Filter. Whoever creates the list must call FillList afterwards.
class SecondOnly : public KxWindowList {
public:
    SecondOnly(KxWindow* parent) : KxWindowList(parent, KX_KEY_ID, 0, 1) {}
    int Filter(KxWindow* window) override { return window->GetID() == 2; }
};

TEST_F(ListTest, FiltersChooseAndCloseAllAsksEveryWindow) {
    SecondOnly second(frame.get());
    EXPECT_EQ(second.GetCnt(), 0) << "not filled";
    second.FillList();
    ASSERT_EQ(second.GetCnt(), 1);
    EXPECT_EQ(second.Find(KxNumKey(2)), children[1].get());

    // The first child refuses and the second keeps its default answer of 1, so one list shows both
    // outcomes. No queue is run before the checks, so CloseAll must close at once.
    children[0]->queryEnd = 0;
    KxWindowList own(frame.get(), KX_KEY_HANDLE, 1, 1);
    own.CloseAll();
    EXPECT_EQ(children[0]->seen.back().handler, "QueryEnd");
    EXPECT_TRUE(IsWindow(children[0]->GetHandle()));
    EXPECT_FALSE(IsWindow(children[1]->GetHandle()));
    EXPECT_EQ(children[1]->seen.back().handler, "Destroyed");

    // Posting goes through the queue; windows that no longer exist are passed over.
    own.SendEventToAll(KxEvent(frame.get(), WM_USER + 1, 0, 0, nullptr), 0);
    kxhost::settle();
    const auto received = children[0]->handlers();
    EXPECT_NE(std::find(received.begin(), received.end(), "UserEvt"), received.end());
}

TEST_F(ListTest, TopLevelListsHoldTheTasksOrAllWindows) {
    // A list made from the application covers the top-level windows of its task, and one made
    // without an owner those of the whole system, so the second can only be as large or larger.
    KxWindowList task(app.get(), KX_KEY_HANDLE, 1, 1);
    EXPECT_EQ(task.Find(KxNumKey(frame->GetHandle().value())), frame.get());
    EXPECT_EQ(task.Find(KxNumKey(children[0]->GetHandle().value())), nullptr) << "top-level windows only";
    KxWindowList system(KX_KEY_HANDLE, 1, 0);
    EXPECT_GE(system.GetCnt(), task.GetCnt());
    EXPECT_EQ(system.Find(KxNumKey(frame->GetHandle().value())), frame.get());
}

// Fills a list of the test's application from a task of its own.
KxApplication* listed_app;
// WinMain has a fixed signature, so the application and the handles found pass between the test
// and the program through these globals.
std::vector<HWND> listed;
// Walks the list with Home and Next until one of them answers 0, and turns each key back from a
// number into a handle.
int PASCAL ListingMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    KxWindowList list(listed_app, KX_KEY_HANDLE, 1, 0);
    for (int more = list.Home(); more; more = list.Next())
        listed.push_back(HWND(static_cast<WORD>(KxKeyNum(list.GetCrntKey()))));
    return 0;
}

TEST_F(ListTest, AnApplicationsListHoldsItsOwnTasksWindowsWhoeverFillsIt) {
    listed_app = app.get();
    session().register_program({.name = "LISTING", .win_main = &ListingMain, .imports = {"KXCORE"}});
    const HINSTANCE program = session().start("LISTING");
    ASSERT_TRUE(program);
    // The program has to end before its results are read. The list was filled while another task
    // was current, so finding the frame shows that the application given decides, not the running
    // task.
    session().run_until_exit(program);
    EXPECT_NE(std::find(listed.begin(), listed.end(), frame->GetHandle()), listed.end());
}

TEST_F(ListTest, DestroyingAWindowUnbindsTheForeignChildrenItTookOver) {
    KxWindowCover taken(foreign, frame.get(), 1, app.get());
    // Installs the cover by hand and sets the flag to match, so that the foreign window counts as
    // bound to an object.
    ASSERT_TRUE(KxInstallWindow(foreign, &taken));
    taken.SetFlags(KX_WIN_INSTALLED, 1);
    const HWND handle = frame->GetHandle();
    frame->Destroy();
    EXPECT_FALSE(IsWindow(handle));
    // The foreign window goes down with its parent, and its own procedure tells the library
    // nothing, so the parent must unbind it. An entry left behind would point to a local object
    // that ends with the test.
    EXPECT_FALSE(taken.GetFlags() & KX_WIN_INSTALLED) << "it never sees its own destroy message";
}

} // namespace

namespace {

TEST_F(ListTest, DisplayShowsOneLinePerWindowInAPopUpUntilUnDisplay) {
    KxWindowList own(frame.get(), KX_KEY_ID, 1, 1);
    KxWindow* shown = own.DisplayWindow("Windows");
    ASSERT_TRUE(shown);
    EXPECT_EQ(own.DisplayWindow("Again"), shown) << "one pop-up at a time";
    // The handle is copied now, so the check after UnDisplay does not need the object.
    const HWND popup = shown->GetHandle();
    HWND list = GetDlgItem(popup, 1234);
    ASSERT_TRUE(list);
    ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 2);
    // LB_GETTEXT takes no buffer size, so the buffer must be large enough for the whole line.
    char line[80];
    SendMessage(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(line));
    char expected[80];
    // The handle is shown as at least four hexadecimal digits: 2A would give "002A:
    // (KxChildWindow) one".
    KxFrmtStrN(expected, sizeof expected, "%04X:  (KxChildWindow) one", children[0]->GetHandle().value());
    EXPECT_STREQ(line, expected);
    RECT client, box;
    GetClientRect(popup, &client);
    GetClientRect(list, &box);
    EXPECT_GT(box.right, client.right / 2) << "the list box fills the pop-up";

    EXPECT_EQ(own.UnDisplay(), 1);
    EXPECT_FALSE(IsWindow(popup));
    // With no pop-up left there is nothing to take down, and the answer is 0.
    EXPECT_EQ(own.UnDisplay(), 0);
}

} // namespace
