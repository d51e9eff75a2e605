// The window list shown in a pop-up window with a list box.
#include <kx/core/app/kxwinlist.h>

#include <kx/core/app/kxapplication.h>
#include <kx/core/app/kxlibrary.h>
#include <kx/core/app/kxlistbox.h>
#include <kx/core/app/kxwinkinds.h>
#include <kx/core/object/kxformat.h>

#include <memory>

namespace {

// The identifier given to the list box as a child of the pop-up.
constexpr unsigned short list_box_id = 1234;

// The pop-up: its list box fills its user area.
class KxWindowListView : public KxPopUpWindow {
public:
    // The view keeps a plain pointer to the list, which Initialize walks, so the list must still
    // exist when the window is created.
    KxWindowListView(KxWindowList* list, KxApplication* app) : KxPopUpWindow(nullptr, app), opList(list) {
        SetFlags(KX_WIN_TOP_DOWN, 1);
    }
    // Destroying the window here, while the object is still whole, lets a resulting Destroyed call
    // reach the override below; from a base destructor it no longer would.
    ~KxWindowListView() override { Destroy(); }

    int Initialize() override {
        opListBox = std::make_unique<KxListBox>(list_box_id, this, KxPosition(0, 0), GetUserSize(),
                                                WS_BORDER | WS_HSCROLL, opApp);
        // The walk uses the list's own cursor, so filling the box moves the list's current entry.
        // Without entries the box stays empty.
        if (!opList->Home())
            return 0;
        do {
            auto* window = static_cast<KxWindow*>(opList->GetCrntItem());
            char title[80] = "", line[132];
            window->GetTitle(title);
            KxFrmtStrN(line, sizeof line, "%04X:  (%s) %s", window->GetHandle().value(),
                       window->GetObjectTypeStr(), title);
            opListBox->Append(line);
        } while (opList->Next());
        return 0;
    }
    LONG ReSize(KxEvent* event) override {
        // The list box is absent before Initialize and after Destroyed, and a minimized window has
        // no useful user area to fill.
        if (opListBox && !IsMinimized())
            opListBox->SetSize(GetUserSize());
        return KxPopUpWindow::ReSize(event);
    }
    LONG Destroyed(KxEvent* event) override {
        opListBox.reset();
        return KxPopUpWindow::Destroyed(event);
    }

private:
    KxWindowList* opList;
    std::unique_ptr<KxListBox> opListBox;
};

} // namespace

// Entries without an application are passed over. This walk, too, moves the list's cursor and
// leaves it at the entry that gave the answer.
KxApplication* KxWindowList::DisplayApp() {
    if (opApp)
        return opApp;
    if (opWindow && opWindow->GetApp())
        return opWindow->GetApp();
    if (Home())
        do {
            if (KxApplication* app = static_cast<KxWindow*>(GetCrntItem())->GetApp())
                return app;
        } while (Next());
    return nullptr;
}

KxWindow* KxWindowList::DisplayWindow(const char* title) {
    if (opDispWin && opDispWin->GetHandle())
        return opDispWin;
    // An object can remain after its window has lost the handle; it is deleted here before a new
    // one is made.
    UnDisplay();
    KxApplication* app = DisplayApp();
    if (!app) {
        DispObjectMsg("No application to display the window list in.");
        return nullptr;
    }
    const KxLibraryData& library = KxLibraryState();
    auto view = std::make_unique<KxWindowListView>(this, app);
    // On a 640 by 480 screen the four values are 213, 160, 636 and 476.
    view->SetWindowRect(KxRectangle(
        static_cast<short>(library.screen_width / 3), static_cast<short>(library.screen_height / 3),
        static_cast<short>(library.screen_width - 4), static_cast<short>(library.screen_height - 4)));
    if (!view->Create(title))
        return nullptr;
    // Until here a failure destroys the view and leaves opDispWin null. From now on the list owns
    // it through the plain pointer, and UnDisplay deletes it.
    opDispWin = view.release();
    return opDispWin;
}

void KxWindowList::Display(const char* title) {
    DisplayWindow(title);
}

int KxWindowList::UnDisplay() {
    if (!opDispWin)
        return 0;
    delete opDispWin;
    opDispWin = nullptr;
    return 1;
}
