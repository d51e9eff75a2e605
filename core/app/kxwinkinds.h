// The ready-made window kinds: the application's main window, child and pop-up windows, and covers
// for windows the framework did not create.
#pragma once

#include <kx/core/app/kxwindow.h>
#include <kx/core/export.h>

// An overlapped window at the Windows default place; destroying it ends the application's loop.
class KXCORE_API KxMainWindow : public KxWindow {
public:
    explicit KxMainWindow(KxApplication* app);
    ~KxMainWindow() override;

    LONG Destroyed(KxEvent* event) override;
    // Creates the window and, unless its style makes it visible, shows it with the show command.
    int Create(const char* title) override;

protected:
    unsigned short eShowCmd;
};

// A visible child of a parent window; its identifier is the Windows control identifier.
class KXCORE_API KxChildWindow : public KxWindow {
public:
    KxChildWindow(unsigned short id, KxWindow* parent, KxApplication* app);
    ~KxChildWindow() override;

    int Create(const char* title) override;
    // Sends the framework's control message with a notification code to the parent; its answer.
    LONG SendControlMsg(unsigned short code);
};

// A visible pop-up with caption and system menu, owned by the parent window when there is one.
class KXCORE_API KxPopUpWindow : public KxWindow {
public:
    KxPopUpWindow(KxWindow* parent, KxApplication* app);
    ~KxPopUpWindow() override;

    int Create(const char* title) override;
};

// A window the framework did not create. No window properties name the cover, so KxFindWindow never
// finds it; destroying the cover leaves the window alone unless it was taken over.
class KXCORE_API KxWindowCover : public KxWindow {
public:
    KxWindowCover(HWND handle, KxWindow* parent, int taken, KxApplication* app);
    explicit KxWindowCover(KxApplication* app);
    ~KxWindowCover() override;
};
